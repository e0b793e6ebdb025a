// The desktop platform's window event manager, as far as the module uses it: a
// dialog listens to the mouse events of its window to drive custom-drawn
// controls. Provided by the platform library libqxdesktop. The window parameter
// of an event is pointer-wide on this build (4 bytes on the old platform).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Desktop
{
using OSStatus = int32_t;
using WindowRef = struct OpaqueWindow*;
using EventRef = struct OpaqueEvent*;
using EventTargetRef = struct OpaqueEventTarget*;
using EventHandlerRef = struct OpaqueEventHandler*;
using EventHandlerCallRef = struct OpaqueEventHandlerCall*;
using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef callRef, EventRef event, void* userData);

constexpr uint32_t FourCC(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus eventNotHandledErr = -9874;
inline constexpr OSStatus eventParameterNotFoundErr = -9870;
inline constexpr OSStatus paramErr = -50;

inline constexpr uint32_t kEventClassMouse = FourCC("mous");
inline constexpr uint32_t kEventMouseDown = 1;
inline constexpr uint32_t kEventMouseUp = 2;
inline constexpr uint32_t kEventMouseMoved = 5;
inline constexpr uint32_t kEventMouseDragged = 6;
inline constexpr uint32_t kEventMouseWheelMoved = 10;

// Event parameters: the window (WindowRef), the mouse location (HIPoint, global),
// the button (16 bits), the modifier keys (32 bits), the click count (32 bits),
// the wheel axis (16 bits) and the wheel delta (32 bits).
inline constexpr uint32_t kEventParamWindowRef = FourCC("wind");
inline constexpr uint32_t kEventParamMouseLocation = FourCC("mloc");
inline constexpr uint32_t kEventParamMouseButton = FourCC("mbtn");
inline constexpr uint32_t kEventParamKeyModifiers = FourCC("kmod");
inline constexpr uint32_t kEventParamClickCount = FourCC("ccnt");
inline constexpr uint32_t kEventParamMouseWheelAxis = FourCC("mwax");
inline constexpr uint32_t kEventParamMouseWheelDelta = FourCC("mwdl");

// The region code of a window's content area.
inline constexpr uint16_t kWindowContentRgn = 33;

struct EventTypeSpec
{
    uint32_t eventClass;
    uint32_t eventKind;
};

struct HIPoint
{
    float x;
    float y;
};

struct Rect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

EventTargetRef GetWindowEventTarget(WindowRef window);
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerProcPtr handler, uint32_t typeCount,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef handler);
uint32_t GetEventClass(EventRef event);
uint32_t GetEventKind(EventRef event);
// Copies the parameter into `data` when it fits in `bufferSize` bytes.
OSStatus GetEventParameter(EventRef event, uint32_t name, std::size_t bufferSize, std::size_t* actualSize,
                           void* data);
OSStatus GetWindowBounds(WindowRef window, uint16_t regionCode, Rect* bounds);
} // namespace Desktop
