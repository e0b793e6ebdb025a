// Custom-drawn controls, tab and swap panes in the stand-in host: the item
// overridden with the module's handler gets a view in the dialog's desktop
// window; a refresh paints it at once through the handler; the scroll area is
// kept as the module sets it; draw pads are made fresh for every query.
#include "DialogRoutines.h"
#include "DrawPad.h"
#include "ResourceIcon.h"

#include "Core/RoutineTable.h"
#include "Desktop/DesktopViews.h"
#include "Desktop/DesktopWindows.h"
#include "Registry/Registry.h"

namespace StandIn
{
namespace
{
using namespace DialogRoutines;

// Turns edges into origin and size: left 10, top 10, right 110, bottom 40 give x 10, y 10, width
// 100, height 30.
Desktop::HIRect FrameOf(const ViewRect& r)
{
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
            static_cast<float>(r.bottom - r.top)};
}

// The dialog's window and port, made once; window coordinates are the dialog's content.
void EnsureWindow(DialogLayout& layout)
{
    // The window takes the dialog's place and size, while the port starts at 0,0 so drawing uses
    // content coordinates; each is made only while still missing.
    const Desktop::Rect content{layout.top, layout.left, static_cast<int16_t>(layout.top + layout.height),
                                static_cast<int16_t>(layout.left + layout.width)};
    if (layout.desktop.window == nullptr) layout.desktop.window = DesktopWindows::NewWindow(content);
    if (layout.desktop.port == nullptr)
        layout.desktop.port = DesktopViews::NewPort({0, 0, layout.height, layout.width});
}

// Returns the item's view as a word, or 0 when the dialog or item is unknown; a repeat call
// replaces the handler and moves the existing view instead of making another.
intptr_t OverrideControl(intptr_t dialog, intptr_t item, CustomControlHandlerProc handler)
{
    DialogLayout* layout = Layout(dialog);
    DialogItem* it = Item(dialog, item);
    if (layout == nullptr || it == nullptr) return 0;
    EnsureWindow(*layout);
    CustomItemState& custom = it->custom;
    // An item never placed gets a rectangle from 10,10 sized by its height and width, each at
    // least 1.
    if (custom.frame.IsEmpty())
        custom.frame = {10, 10, static_cast<int16_t>(10 + std::max<int16_t>(it->height, 1)),
                        static_cast<int16_t>(10 + std::max<int16_t>(it->width, 1))};
    custom.handler = handler;
    if (custom.view == nullptr)
        custom.view = DesktopViews::NewView(layout->desktop.window, FrameOf(custom.frame));
    else
        DesktopViews::SetViewFrame(custom.view, FrameOf(custom.frame));
    return reinterpret_cast<intptr_t>(custom.view);
}

Boolean GetComponentRect(intptr_t dialog, intptr_t item, int16_t* left, int16_t* top, int16_t* right,
                         int16_t* bottom)
{
    const DialogItem* it = Item(dialog, item);
    if (it == nullptr) return false;
    WriteOut<int16_t>(left, it->custom.frame.left);
    WriteOut<int16_t>(top, it->custom.frame.top);
    WriteOut<int16_t>(right, it->custom.frame.right);
    WriteOut<int16_t>(bottom, it->custom.frame.bottom);
    return true;
}

// The area arrives pointer-wide; a value beyond 32 bits is pinned, not cut.
int32_t Pin32(intptr_t value)
{
    // Example: 5000000000 becomes 2147483647, and a large negative value becomes the 32-bit
    // minimum.
    return static_cast<int32_t>(std::clamp<intptr_t>(value, INT32_MIN, INT32_MAX));
}
} // namespace

DesktopHandles::~DesktopHandles()
{
    // Each handle is disposed only if still held, so a moved-from value disposes nothing.
    if (port != nullptr) DesktopViews::DisposePort(port);
    if (window != nullptr) DesktopWindows::DisposeWindow(window);
}

DialogLayout::~DialogLayout()
{
    // Views are disposed here in the destructor body, so they go before the window, which the
    // desktop member releases afterwards.
    for (auto& [id, item] : mItems)
        if (item.custom.view != nullptr) DesktopViews::DisposeView(item.custom.view);
}

bool DialogService::SendCustomMessage(int32_t dialogID, int32_t itemID, int32_t message, void* data1,
                                      void* data2)
{
    const DialogItem* it = FindItem(dialogID, itemID);
    // False when the item is unknown or was never overridden with a handler.
    if (it == nullptr || it->custom.handler == nullptr) return false;
    it->custom.handler(message, data1, data2, dialogID, itemID);
    return true;
}

bool DialogService::PaintCustomControl(int32_t dialogID, int32_t itemID)
{
    DialogLayout* layout = Find(dialogID);
    DialogItem* it = FindItem(dialogID, itemID);
    if (layout == nullptr || it == nullptr || it->custom.handler == nullptr) return false;
    // The refresh is counted before the handler runs; the handler gets the item's frame and the
    // dialog's port in the paint record.
    ++it->custom.refreshes;
    SCustomCtrlPaintRecord paint{it->custom.frame, layout->desktop.port};
    return SendCustomMessage(dialogID, itemID, kCustomMsgPaint, &paint, nullptr);
}

void DialogService::OfferDrawPads(Registry& registry)
{
    // The factories capture this, so the service must outlive the registry's use of them; each
    // draw pad takes the next number from mDrawPads and shares the draw log.
    registry.OfferFactory(Quadrix::IID_DrawPad,
                          [this]() -> IQXUnknown* { return new RecordingDrawPad(mDrawLog, ++mDrawPads); });
    registry.OfferFactory(Quadrix::UI::IID_Icon,
                          [this]() -> IQXUnknown* { return new ResourceIcon(mDrawLog); });
}

namespace DialogRoutines
{
void InstallCustomControls(RoutineTable& r)
{
    r.Install<HXRow_OverrideControl>(&OverrideControl);
    r.Install<HXRow_RefreshItem>(
        [](intptr_t d, intptr_t i) -> Boolean
        {
            if (Item(d, i) == nullptr) return false;
            // True for any known item, even when no handler exists and nothing is painted.
            Service().PaintCustomControl(static_cast<int32_t>(d), static_cast<int32_t>(i));
            return true;
        });
    r.Install<HXRow_GetComponentRect>(&GetComponentRect);
    r.Install<HXRow_UpdateCustomControlScrollArea>(
        [](intptr_t d, intptr_t i, intptr_t width, intptr_t height, intptr_t x, intptr_t y, intptr_t step,
           int32_t f1, int32_t f2, int32_t f3)
        {
            if (DialogItem* it = Item(d, i))
                it->custom.scroll = {Pin32(width), Pin32(height), Pin32(x),
                                     Pin32(y),     Pin32(step),   {f1 != 0, f2 != 0, f3 != 0}};
        });
    r.Install<HXRow_GetCustomControlScrollArea>(
        [](intptr_t d, intptr_t i, int32_t* x, int32_t* y)
        {
            if (const DialogItem* it = Item(d, i))
            {
                // Only the scroll position is answered, not the area's size or step.
                WriteOut<int32_t>(x, it->custom.scroll.x);
                WriteOut<int32_t>(y, it->custom.scroll.y);
            }
        });
    r.Install<HXRow_GetActivePane>(
        [](intptr_t d, intptr_t i) -> intptr_t
        {
            const DialogItem* it = Item(d, i);
            // -1 when the item is unknown or no pane has been displayed.
            return it != nullptr ? it->custom.activePane : -1;
        });
    const auto display = [](intptr_t d, intptr_t i, intptr_t pane)
    {
        if (DialogItem* it = Item(d, i)) it->custom.activePane = Pin32(pane);
    };
    // Unary plus turns the captureless lambda into a plain function pointer, and one routine
    // serves both tab and swap panes.
    r.Install<HXRow_DisplayTabPane>(+display);
    r.Install<HXRow_DisplaySwapPane>(+display);
}
} // namespace DialogRoutines
} // namespace StandIn
