// The base of owner-drawn controls: a dialog item that the host creates empty
// and whose painting, mouse and keyboard handling the module takes over.
// Attaching asks the host to override the item with one static handler and
// enters the control in a process-wide registry under (layout id, control id);
// every message for the item reaches the handler, which finds the control and
// turns the message into calls of the virtual handlers. The default click
// handlers forward clicks to the owner dialog as ordinary control events
// (negated for double clicks) with an SDialogEventRecord as event data.
#pragma once

#include "CustomControlRecords.h"
#include "DialogRecords.h"
#include "Framework/UI/QXControl.h"
#include "ViewGeometry.h"

#include <cstdint>
#include <vector>

namespace QXFC::QXUI
{
class QXCustomCtrlDC;

struct SCustomCtrlMouseEvent
{
    int16_t x;
    int16_t y;
    bool shift;
    bool command;
    bool option;
};

// Keys of SCustomCtrlKeyEvent; the platform's own code rides along.
enum ECustomCtrlKey : int32_t
{
    eCustomCtrlKeyNone = 0,
    eCustomCtrlKeyShift = 1,
    eCustomCtrlKeyControl = 2,
    eCustomCtrlKeyOption = 3,
    eCustomCtrlKeySpace = 4,
    eCustomCtrlKeyReturn = 5,
    eCustomCtrlKeyEscape = 6,
    eCustomCtrlKeyDelete = 8,
    eCustomCtrlKeyHome = 10,
    eCustomCtrlKeyEnd = 11,
    eCustomCtrlKeyPageUp = 12,
    eCustomCtrlKeyPageDown = 13,
    eCustomCtrlKeyTab = 14,
    eCustomCtrlKeyLeft = 15,
    eCustomCtrlKeyRight = 16,
    eCustomCtrlKeyUp = 17,
    eCustomCtrlKeyDown = 18,
    eCustomCtrlKeyF1 = 19, // to F12 = 30
};

struct SCustomCtrlKeyEvent
{
    int32_t key;
    int32_t platformKey;
};

struct SCustomCtrlGeneralEvent
{
    int32_t reserved1;
    int32_t message;
    void* data1;
    void* data2;
    int32_t reserved2;
};

struct SCustomCtrlToolTip
{
    SCustomCtrlToolTip() = default;
    TXString text;
    ViewRect rect{};
    bool flag = false;
    int16_t value1 = -1;
    int16_t value2 = -1;
};

// The key of a platform virtual key code; 0 for a code without one.
int32_t CustomCtrlKeyOf(int16_t platformCode);

class QXCustomCtrl : public QXControl
{
public:
    QXCustomCtrl(int32_t id, bool flag);
    // Leaves the registry: no message reaches a destroyed control.
    ~QXCustomCtrl() override;

    void AttachControl() override;
    void AttachControl(int32_t dialogID);
    virtual bool CreateControl(QXDialog* dialog, unsigned short width, unsigned short height);

    void Refresh();
    void UpdateScrollArea(int width, int height, int x, int y, int lineStep, bool f1, bool f2, bool f3);
    void GetScrollArea(int& x, int& y) const;

    void* GetOSParentHandle() const { return fOSParentHandle; }
    void* GetOSControlHandle() const { return fOSControlHandle; }
    const ViewRect& GetControlRect() const { return fControlRect; }
    short GetControlWidth() const { return static_cast<short>(fControlRect.right - fControlRect.left); }
    short GetControlHeight() const { return static_cast<short>(fControlRect.bottom - fControlRect.top); }
    const ViewRect& GetPaintArea() const { return fPaintArea; }

    // The handler the host calls; finds the control in the registry.
    static void _CustomMacHandler(int32_t message, void* data1, void* data2, int32_t dialogID,
                                  int32_t controlID);
    // The control registered under the pair; null when none.
    static QXCustomCtrl* FindRegistered(int32_t dialogID, int32_t controlID);
    // One message of the host or of the dialog's window mouse handler.
    void CustomMacHandler(int32_t message, void* data1, void* data2, int32_t dialogID, int32_t controlID);

    // ---- Tooltips ----
    void EnableToolTips(bool enable) { fToolTipsEnabled = enable; }
    bool AreToolTipsEnabled() const { return fToolTipsEnabled; }
    int32_t AddToolTip(const SCustomCtrlToolTip& tip);
    void RemoveAllToolTips();
    void RemoveToolTip(unsigned long index);
    void ClearActiveTooltip();

protected:
    // Where the control's view is; set when the control is bound to its platform view.
    void SetOSHandles(void* parent, void* control);
    void SetControlRect(const ViewRect& rect) { fControlRect = rect; }
    int32_t GetDialogID() const;

    virtual void OnControlAttached() {}
    virtual bool OnEvent(SCustomCtrlGeneralEvent&) { return false; }
    virtual void OnPaint(QXCustomCtrlDC& dc) = 0;
    virtual void OnAfterPaint() {}
    virtual void OnMouseMoved(const SCustomCtrlMouseEvent&) {}
    virtual void OnMouseDown(const SCustomCtrlMouseEvent& e);
    virtual void OnMouseUp(const SCustomCtrlMouseEvent&) {}
    virtual void OnMouseClick(const SCustomCtrlMouseEvent& e);
    virtual void OnMouseDblClick(const SCustomCtrlMouseEvent& e);
    virtual void OnMouseRDown(const SCustomCtrlMouseEvent&) {}
    virtual void OnMouseRUp(const SCustomCtrlMouseEvent&) {}
    virtual void OnMouseRClick(const SCustomCtrlMouseEvent& e);
    virtual void OnMouseRDblClick(const SCustomCtrlMouseEvent& e);
    virtual void OnMouseMDown(const SCustomCtrlMouseEvent&) {}
    virtual void OnMouseMUp(const SCustomCtrlMouseEvent&) {}
    virtual void OnMouseMClick(const SCustomCtrlMouseEvent& e);
    virtual void OnMouseMDblClick(const SCustomCtrlMouseEvent& e);
    virtual void OnMouseWheel(const SCustomCtrlMouseEvent&, short, short) {}
    virtual void OnMouseEnter(const SCustomCtrlMouseEvent&) {}
    virtual void OnMouseLeave(const SCustomCtrlMouseEvent&) {}
    virtual void OnKeyDown(const SCustomCtrlKeyEvent&) {}
    virtual void OnKeyUp(const SCustomCtrlKeyEvent&) {}
    virtual void OnChar(const SCustomCtrlKeyEvent&) {}
    virtual bool OnToolTip(unsigned long, SCustomCtrlToolTip&) { return true; }

private:
    struct ToolTipDefinition
    {
        SCustomCtrlToolTip tip;
        int32_t value = 0;
        bool flag = false;
    };

    void Paint(void* data1, int32_t dialogID, int32_t controlID);
    // Hands a click to the owner dialog as a control event; nothing without an owner.
    void ForwardClick(int32_t code, const SCustomCtrlMouseEvent& e, bool doubleClick);
    void Unregister();

    int32_t fAttachedDialogID = 0;
    void* fOSParentHandle = nullptr;
    void* fOSControlHandle = nullptr;
    ViewRect fControlRect{};
    bool fFlag;
    ViewRect fPaintArea{};
    bool fToolTipsEnabled = false;
    std::vector<ToolTipDefinition> fToolTips;
    ToolTipDefinition* fActiveToolTip = nullptr;
    // The pair this control is registered under; registered is false until attached.
    bool fRegistered = false;
    int32_t fRegisteredDialogID = 0;
};
} // namespace QXFC::QXUI
