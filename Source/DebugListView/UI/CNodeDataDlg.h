// The data of one drawing object as a list of Field, Value and Type rows: a
// record format's or a record's fields, a parametric object's parameters and
// transform, or a data tag. A row's value is edited in place; a button resets
// the object. The layout is built in code.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/UI/QXButtonCtrls.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/QXListBrowserCtrl.h"
#include "QXTypes.h"

#include <cstdint>

namespace DebugListView::UI
{
class CNodeDataDlg : public QXFC::QXUI::QXDialog
{
public:
    static constexpr int32_t kListID = 3;
    static constexpr int32_t kResetID = 12605;
    // What an edit of a row changes, besides a field's index (0, 1, ...).
    enum ERowMarker : int32_t
    {
        kInformation = -1,
        kFormatVisibility = -2,
        kFirstMatrixNumber = -10, // u.x, then on down to pos.z at -21
        kLastMatrixNumber = -21,
    };

    explicit CNodeDataDlg(TQObjectHandle h);
    ~CNodeDataDlg() override;

    // The name of a field style; "Unknown" for a style without one.
    static TXString GetFieldStyleText(int32_t style);

    void OnResetButton();
    // Whether the object was reset: objects below it may have been replaced.
    bool WasReset() const { return fWasReset; }

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override {}
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    void AddItem(const TXString& field, const TXString& value, int32_t marker);
    void AddItem(const TXString& field, const TXString& value, const TXString& type, int32_t marker);
    void OnListControl(QXFC::QXUI::QXDialogEventArgs& args);
    // What became of an edited value.
    enum class EApplied
    {
        kApplied,
        kNotEditable, // the row takes no value
        kRefused,     // the field cannot hold this one
    };
    EApplied Apply(int32_t marker, const TXString& text);
    // What the object holds for the row of `marker`, as the row shows it.
    TXString ValueOf(int32_t marker) const;

    QXFC::QXUI::QXListBrowserCtrl fList{kListID};
    QXFC::QXUI::QXPushButtonCtrl fReset{kResetID};
    TQObjectHandle fHandle;
    bool fWasReset = false;
};
} // namespace DebugListView::UI
