// The root of every control wrapper of the dialog framework. A wrapper owns no
// window and no state: it holds the control's item number in a host layout and
// the dialog that owns it, and forwards each request to the host with the pair
// (the owner's layout id, the control id). A wrapper without an owner dialog
// has nowhere to forward to: its operations do nothing and its queries answer
// their defaults.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace QXFC::QXUI
{
class QXDialog;

// Passed unchanged to the host's alignment calls; the values are the host's.
enum EControlAlignMode : short
{
    eControlAlignModeResize = 0,
    eControlAlignModeShift = 1,
};

class QXControl
{
public:
    explicit QXControl(int32_t id);
    virtual ~QXControl();
    QXControl(const QXControl&) = delete;
    QXControl& operator=(const QXControl&) = delete;

    virtual int32_t GetControlID() const { return fControlID; }
    virtual void NotifyEvent() {}
    virtual void AttachControl() {}

    // Stores the owner dialog; the concrete controls create the host item first.
    bool CreateControl(QXDialog* dialog);
    QXDialog* GetOwnerDialog() const { return fOwnerDialog; }
    void SetOwnerDialog(QXDialog* dialog) { fOwnerDialog = dialog; }

    void Enable(bool enable);
    bool IsEnabled() const;
    void Show(bool show);
    bool IsVisible() const;
    void Editable(bool editable);
    void SetControlText(const TXString& text);
    void SetControlText(short listID, short index);
    void SetHelpText(const TXString& text);
    void SetHelpText(short listID, short index);
    void AlignLeftEdge(short group, EControlAlignMode mode);
    void AlignRightEdge(short group, EControlAlignMode mode);
    void AlignBottomEdge(short group, EControlAlignMode mode);
    void AlignColumnEdge(short group, EControlAlignMode mode);
    // Which edges follow the dialog's edges when a resizable dialog is resized.
    void SetEdgeBinding(bool left, bool right, bool top, bool bottom);
    void SetFocus();

protected:
    // The owner dialog's layout id; false (and no id) without an owner.
    bool GetDialogLayoutID(int32_t& dialogID) const;

private:
    const int32_t fControlID;
    QXDialog* fOwnerDialog;
};

class QXControlsContainer : public QXControl
{
public:
    explicit QXControlsContainer(int32_t id) : QXControl(id) {}

    // Makes `control` the first control of this container's group and registers
    // it, not owned, with the owner dialog. Without an owner it does nothing.
    virtual void AddFirstGroupControl(QXControl* control);
};

// A length-prefixed text for the host's numbered calls, sharing the text's buffer.
inline const unsigned char* HostText(const TXString& text)
{
    return static_cast<const unsigned char*>(text);
}
} // namespace QXFC::QXUI
