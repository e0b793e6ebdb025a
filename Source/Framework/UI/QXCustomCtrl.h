// The base of owner-drawn controls: a dialog item whose mouse handling the
// module takes over. Messages for the item arrive at CustomMacHandler, which
// turns them into calls of the virtual handlers; the default click handlers
// forward clicks to the owner dialog as ordinary control events (negated for
// double clicks) with an SDialogEventRecord as event data.
#pragma once

#include "DialogRecords.h"
#include "Framework/UI/QXControl.h"
#include "ViewGeometry.h"

#include <cstdint>

namespace QXFC::QXUI
{
struct SCustomCtrlMouseEvent
{
    int16_t x;
    int16_t y;
    bool shift;
    bool command;
    bool option;
};

struct SCustomCtrlGeneralEvent
{
    int32_t reserved1;
    int32_t message;
    void* data1;
    void* data2;
    int32_t reserved2;
};

class QXCustomCtrl : public QXControl
{
public:
    QXCustomCtrl(int32_t id, bool flag);
    ~QXCustomCtrl() override;

    void* GetOSParentHandle() const { return fOSParentHandle; }
    void* GetOSControlHandle() const { return fOSControlHandle; }
    const ViewRect& GetControlRect() const { return fControlRect; }
    short GetControlWidth() const { return static_cast<short>(fControlRect.right - fControlRect.left); }
    short GetControlHeight() const { return static_cast<short>(fControlRect.bottom - fControlRect.top); }

    // One message of the host or of the dialog's window mouse handler.
    void CustomMacHandler(int32_t message, void* data1, void* data2, int32_t dialogID, int32_t controlID);

protected:
    // Where the control's view is; set when the control is bound to its platform view.
    void SetOSHandles(void* parent, void* control);
    void SetControlRect(const ViewRect& rect) { fControlRect = rect; }

    virtual bool OnEvent(SCustomCtrlGeneralEvent&) { return false; }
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

private:
    // Hands a click to the owner dialog as a control event; nothing without an owner.
    void ForwardClick(int32_t code, const SCustomCtrlMouseEvent& e, bool doubleClick);

    int32_t fAttachedDialogID = 0;
    void* fOSParentHandle = nullptr;
    void* fOSControlHandle = nullptr;
    ViewRect fControlRect{};
    bool fFlag;
};
} // namespace QXFC::QXUI
