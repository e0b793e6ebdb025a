/*
 * Keeps windows and the event handlers installed on them in one process-wide registry, and
 * delivers simulated mouse events to those handlers. A window embeds its event target, which
 * points back to it, so GetWindowEventTarget hands out a target without a separate allocation.
 * SendMouseEvent packs the event's fields as raw byte copies into a parameter map, and handlers
 * read them back through GetEventParameter. Handlers are kept in installation order and offered
 * events newest first, and disposing a window removes its handlers too.
 */
#include "DesktopWindows.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace Desktop
{
struct OpaqueEventTarget
{
    OpaqueWindow* window;
};

struct OpaqueWindow
{
    Rect content;
    OpaqueEventTarget target;
};

// One installation: the window it listens on, the callback with its user data, and a private copy
// of the event types it accepts.
struct OpaqueEventHandler
{
    OpaqueWindow* window;
    EventHandlerProcPtr proc;
    void* userData;
    std::vector<EventTypeSpec> types;
};

struct OpaqueEvent
{
    uint32_t eventClass;
    uint32_t eventKind;
    std::map<uint32_t, std::vector<uint8_t>> parameters;

    // Stores the value's raw bytes under the name, replacing any earlier value for it;
    // GetEventParameter copies them back out, so writer and reader must agree on the type.
    template <class T> void Put(uint32_t name, const T& value)
    {
        auto& bytes = parameters[name];
        bytes.resize(sizeof(T));
        std::memcpy(bytes.data(), &value, sizeof(T));
    }
};

} // namespace Desktop

namespace
{
using namespace Desktop;

struct World
{
    std::vector<std::unique_ptr<OpaqueWindow>> windows;
    std::vector<std::unique_ptr<OpaqueEventHandler>> handlers; // in installation order
};

World& TheWorld()
{
    static World world;
    return world;
}

bool IsWindow(WindowRef window)
{
    const auto& windows = TheWorld().windows;
    return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; });
}

// A handler takes an event only if one of its type specs matches both class and kind exactly, so a
// handler installed with no types takes none.
bool Handles(const OpaqueEventHandler& handler, uint32_t eventClass, uint32_t eventKind)
{
    return std::any_of(handler.types.begin(), handler.types.end(),
                       [&](const EventTypeSpec& t)
                       { return t.eventClass == eventClass && t.eventKind == eventKind; });
}
} // namespace

namespace Desktop
{
EventTargetRef GetWindowEventTarget(WindowRef window)
{
    return IsWindow(window) ? &window->target : nullptr;
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerProcPtr handler, uint32_t typeCount,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* outRef)
{
    // A zero count with null types is accepted, and the handler then matches no event.
    if (target == nullptr || !IsWindow(target->window) || handler == nullptr ||
        (typeCount > 0 && types == nullptr))
        return paramErr;
    auto installed = std::make_unique<OpaqueEventHandler>(OpaqueEventHandler{
        target->window, handler, userData, std::vector<EventTypeSpec>(types, types + typeCount)});
    // outRef is optional; the ref stays valid until RemoveEventHandler or DisposeWindow erases the
    // handler.
    if (outRef != nullptr) *outRef = installed.get();
    TheWorld().handlers.push_back(std::move(installed));
    return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handler)
{
    auto& handlers = TheWorld().handlers;
    auto found =
        std::find_if(handlers.begin(), handlers.end(), [&](const auto& h) { return h.get() == handler; });
    // An unknown or already removed ref answers paramErr.
    if (found == handlers.end()) return paramErr;
    handlers.erase(found);
    return noErr;
}

// A null event reads as class 0 and kind 0.
uint32_t GetEventClass(EventRef event)
{
    return event != nullptr ? event->eventClass : 0;
}

uint32_t GetEventKind(EventRef event)
{
    return event != nullptr ? event->eventKind : 0;
}

OSStatus GetEventParameter(EventRef event, uint32_t name, std::size_t bufferSize, std::size_t* actualSize,
                           void* data)
{
    if (event == nullptr) return paramErr;
    auto found = event->parameters.find(name);
    if (found == event->parameters.end()) return eventParameterNotFoundErr;
    const std::size_t size = found->second.size();
    // The size is reported before the buffer is checked, so a caller passing null data still
    // learns the parameter's size, though the call answers paramErr.
    if (actualSize != nullptr) *actualSize = size;
    if (data == nullptr || bufferSize < size) return paramErr;
    std::memcpy(data, found->second.data(), size);
    return noErr;
}

OSStatus GetWindowBounds(WindowRef window, uint16_t regionCode, Rect* bounds)
{
    // Only the content region is known; any other region code answers paramErr.
    if (!IsWindow(window) || regionCode != kWindowContentRgn || bounds == nullptr) return paramErr;
    *bounds = window->content;
    return noErr;
}
} // namespace Desktop

namespace StandIn::DesktopWindows
{
WindowRef NewWindow(const Rect& content)
{
    auto window = std::make_unique<OpaqueWindow>();
    window->content = content;
    window->target.window = window.get();
    WindowRef ref = window.get();
    TheWorld().windows.push_back(std::move(window));
    return ref;
}

void DisposeWindow(WindowRef window)
{
    auto& world = TheWorld();
    // Handlers go before the window, so no handler is left pointing at a destroyed window.
    std::erase_if(world.handlers, [&](const auto& h) { return h->window == window; });
    std::erase_if(world.windows, [&](const auto& w) { return w.get() == window; });
}

OSStatus SendMouseEvent(WindowRef window, const MouseEvent& mouse)
{
    if (!IsWindow(window)) return paramErr;
    OpaqueEvent event{kEventClassMouse, mouse.kind, {}};
    event.Put(kEventParamWindowRef, window);
    event.Put(kEventParamMouseLocation, HIPoint{mouse.x, mouse.y});
    event.Put(kEventParamMouseButton, mouse.button);
    event.Put(kEventParamKeyModifiers, mouse.modifiers);
    // Click count goes only with down and up, and wheel axis and delta only with a wheel event; a
    // handler asking for them on another kind gets eventParameterNotFoundErr.
    if (mouse.kind == kEventMouseDown || mouse.kind == kEventMouseUp)
        event.Put(kEventParamClickCount, mouse.clickCount);
    if (mouse.kind == kEventMouseWheelMoved)
    {
        event.Put(kEventParamMouseWheelAxis, mouse.wheelAxis);
        event.Put(kEventParamMouseWheelDelta, mouse.wheelDelta);
    }

    // A handler may remove itself (or others) while it runs: walk a snapshot.
    std::vector<OpaqueEventHandler*> chain;
    for (const auto& h : TheWorld().handlers)
        if (h->window == window && Handles(*h, kEventClassMouse, mouse.kind)) chain.push_back(h.get());
    // Reverse walk of installation order, so the newest matching handler is asked first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        const auto& handlers = TheWorld().handlers;
        const bool live =
            std::any_of(handlers.begin(), handlers.end(), [&](const auto& h) { return h.get() == *it; });
        // A handler that one called earlier in this walk removed is skipped.
        if (!live) continue;
        // Handlers get a null call ref, and the event lives on this stack frame only for the
        // length of the call.
        const OSStatus status = (*it)->proc(nullptr, &event, (*it)->userData);
        // Any status other than eventNotHandledErr, errors included, ends the walk and is returned
        // as is.
        if (status != eventNotHandledErr) return status;
    }
    return eventNotHandledErr;
}

// Counts by window address without checking that the window exists; a disposed window counts 0
// because its handlers went with it.
std::size_t HandlerCount(WindowRef window)
{
    const auto& handlers = TheWorld().handlers;
    return static_cast<std::size_t>(
        std::count_if(handlers.begin(), handlers.end(), [&](const auto& h) { return h->window == window; }));
}
} // namespace StandIn::DesktopWindows
