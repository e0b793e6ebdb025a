// The stand-in desktop: windows with a content rectangle, and mouse events sent
// to them through the event handlers installed with the platform's window
// event manager (Platform/Desktop/WindowEvents.h). Tests and qxhost use this
// side to play the user's mouse. Process-wide, like the platform's.
#pragma once

#include "Desktop/WindowEvents.h"

#include <cstddef>
#include <cstdint>

namespace StandIn::DesktopWindows
{
struct MouseEvent
{
    uint32_t kind = ::Desktop::kEventMouseDown;
    float x = 0; // global position
    float y = 0;
    uint16_t button = 1;
    uint32_t modifiers = 0;
    uint32_t clickCount = 1;
    uint16_t wheelAxis = 0;
    int32_t wheelDelta = 0;
};

::Desktop::WindowRef NewWindow(const ::Desktop::Rect& content);
// Removes the window and every handler installed on it.
void DisposeWindow(::Desktop::WindowRef window);
// Offers the event to the window's handlers for its kind, newest first, until
// one claims it; answers eventNotHandledErr when none does.
::Desktop::OSStatus SendMouseEvent(::Desktop::WindowRef window, const MouseEvent& event);
std::size_t HandlerCount(::Desktop::WindowRef window);
} // namespace StandIn::DesktopWindows
