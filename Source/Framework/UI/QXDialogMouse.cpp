// Mouse events of custom-drawn controls: the dialog listens to its window's
// mouse events and hands each to the custom control under the mouse.
#include "QXDialog.h"

#include "Framework/UI/QXCustomCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace QXFC::QXUI
{
namespace
{
using namespace Desktop;

// The five mouse events the window handler is installed for; WindowMouseEventHandler passes on
// exactly these five kinds and no others.
constexpr EventTypeSpec kMouseEvents[] = {{kEventClassMouse, kEventMouseWheelMoved},
                                          {kEventClassMouse, kEventMouseDown},
                                          {kEventClassMouse, kEventMouseUp},
                                          {kEventClassMouse, kEventMouseMoved},
                                          {kEventClassMouse, kEventMouseDragged}};

// Starts from T's zero value and returns whatever GetEventParameter leaves in it; the call's
// status is not looked at.
template <class T> T Parameter(EventRef event, uint32_t name)
{
    T value{};
    GetEventParameter(event, name, sizeof value, nullptr, &value);
    return value;
}

// A window-local coordinate from the platform's floating-point location,
// truncated toward zero. A location beyond the 16-bit range is pinned to it
// rather than converted out of range, which would land it anywhere.
int16_t WindowLocal(float location, int16_t origin)
{
    // The subtraction is done in double, and NaN is caught first because std::clamp lets a NaN
    // through and converting it to int16_t is undefined. For example, 40000.5 at origin 0 gives
    // 32767, and 12.9 at origin 5 gives 7.
    const double local = static_cast<double>(location) - origin;
    if (std::isnan(local)) return 0;
    return static_cast<int16_t>(std::clamp(local, double{INT16_MIN}, double{INT16_MAX}));
}

// Messages of the custom control's handler.
constexpr int32_t kWheel = 851;
constexpr int32_t kLeftDown = 852;
constexpr int32_t kButtonUp = 853;
constexpr int32_t kLeftClick = 854;
constexpr int32_t kLeftDoubleClick = 855;
constexpr int32_t kRightDown = 856;
constexpr int32_t kRightClick = 858;
constexpr int32_t kRightDoubleClick = 859;
constexpr int32_t kMiddleDown = 860;
constexpr int32_t kMiddleClick = 862;
constexpr int32_t kMiddleDoubleClick = 863;
constexpr int32_t kMoved = 864;
} // namespace

void QXDialog::InitExtendedEventSupport()
{
    // Starts with no window handler installed.
    fMouseHandlerProc = nullptr;
    fMouseHandlers.clear();
}

void QXDialog::DeinitExtendedEventSupport()
{
    // Every handler installed is removed from the platform before the list forgets it.
    for (const MouseHandler& handler : fMouseHandlers)
        RemoveEventHandler(handler.ref);
    fMouseHandlers.clear();
}

void QXDialog::InstallExtendedEventSupport(QXControl* control)
{
    // Only custom-drawn controls need the window's mouse events; any other control installs
    // nothing.
    auto* custom = dynamic_cast<QXCustomCtrl*>(control);
    if (custom == nullptr) return;
    auto* window = static_cast<WindowRef>(custom->GetOSParentHandle());
    // A second custom control in the same window needs no second handler: one
    // handler already finds whichever control is under the mouse.
    for (const MouseHandler& handler : fMouseHandlers)
        if (handler.window == window) return;
    // The dialog itself is the handler's user data. The handler is kept only when the install
    // succeeds, so a failed install is tried again for the next custom control in that window.
    fMouseHandlerProc = &QXDialog::WindowMouseEventHandler;
    EventHandlerRef ref = nullptr;
    if (InstallEventHandler(GetWindowEventTarget(window), fMouseHandlerProc, std::size(kMouseEvents),
                            kMouseEvents, this, &ref) == noErr)
        fMouseHandlers.push_back({window, ref});
}

OSStatus QXDialog::WindowMouseEventHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    // A null user data or an event of another class is passed on untouched.
    if (userData == nullptr || GetEventClass(event) != kEventClassMouse) return eventNotHandledErr;
    switch (GetEventKind(event))
    {
    case kEventMouseDown:
    case kEventMouseUp:
    case kEventMouseMoved:
    case kEventMouseDragged:
    case kEventMouseWheelMoved:
        static_cast<QXDialog*>(userData)->DeliverMouseEvent(event);
        break;
    default:
        break;
    }
    return eventNotHandledErr; // the platform's own handling goes on
}

void QXDialog::DeliverMouseEvent(EventRef event)
{
    const uint32_t kind = GetEventKind(event);
    const auto window = Parameter<WindowRef>(event, kEventParamWindowRef);
    const auto location = Parameter<HIPoint>(event, kEventParamMouseLocation);
    const auto button = Parameter<uint16_t>(event, kEventParamMouseButton);
    const auto modifiers = Parameter<uint32_t>(event, kEventParamKeyModifiers);
    // The click count is read only for down and up; moves, drags and wheel turns keep 0.
    uint32_t clicks = 0;
    if (kind == kEventMouseDown || kind == kEventMouseUp)
        clicks = Parameter<uint32_t>(event, kEventParamClickCount);

    Rect bounds{};
    GetWindowBounds(window, kWindowContentRgn, &bounds);
    // ViewPt takes the vertical first: y relative to the content's top, then x relative to its
    // left.
    const ViewPt point{WindowLocal(location.y, bounds.top), WindowLocal(location.x, bounds.left)};

    // A mouse event over no visible custom control is dropped.
    QXCustomCtrl* control = GetCustomCtrlAtPoint(point);
    if (control == nullptr) return;
    const ViewRect& rect = control->GetControlRect();
    SCustomCtrlMouseRecord record{};
    record.windowV = point.v;
    record.windowH = point.h;
    // The control-local point is the window point less the control's top-left. For example, a
    // point at v 120, h 60 over a rect at top 100, left 50 gives local v 20, h 10.
    record.localV = static_cast<int16_t>(point.v - rect.top);
    record.localH = static_cast<int16_t>(point.h - rect.left);
    // Only the low 16 bits of the modifiers fit the record.
    record.modifiers = static_cast<uint16_t>(modifiers);

    const auto deliver = [&](int32_t message)
    { control->CustomMacHandler(message, &record, nullptr, GetControlID(), control->GetControlID()); };
    switch (kind)
    {
    case kEventMouseDown:
        // Button 2 is the right button and 3 the middle; any other number counts as the left.
        deliver(button == 2 ? kRightDown : button == 3 ? kMiddleDown : kLeftDown);
        break;
    case kEventMouseUp:
        // A mouse up yields two messages in order: button up, then a click, or a double click when
        // the click count is above 1.
        deliver(kButtonUp);
        if (button == 2)
            deliver(clicks > 1 ? kRightDoubleClick : kRightClick);
        else if (button == 3)
            deliver(clicks > 1 ? kMiddleDoubleClick : kMiddleClick);
        else
            deliver(clicks > 1 ? kLeftDoubleClick : kLeftClick);
        break;
    case kEventMouseWheelMoved:
    {
        const auto axis = Parameter<uint16_t>(event, kEventParamMouseWheelAxis);
        const auto delta = Parameter<int32_t>(event, kEventParamMouseWheelDelta);
        record.wheelDelta = delta;
        record.wheelAxisNotZero = axis != 0;
        record.localV = PinToInt16(delta);
        record.localH = axis != 0;
        deliver(kWheel);
        break;
    }
    default:
        // Moves and drags both arrive here and reach the control as the same kMoved message.
        deliver(kMoved);
        break;
    }
}

QXCustomCtrl* QXDialog::GetCustomCtrlAtPoint(const ViewPt& point) const
{
    // Answers the first visible custom control in fControls order whose rect holds the point, so
    // of two overlapping controls the one registered earlier wins.
    for (const RegistryEntry& entry : fControls)
    {
        auto* custom = dynamic_cast<QXCustomCtrl*>(entry.control);
        if (custom != nullptr && custom->IsVisible() && custom->GetControlRect().PtInRect(point))
            return custom;
    }
    return nullptr;
}
} // namespace QXFC::QXUI
