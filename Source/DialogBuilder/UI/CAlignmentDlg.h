// Edits one alignment of a control: its group, the edge aligned and the mode.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "Framework/UI/QXDialog.h"

namespace DialogBuilder::UI
{
class CAlignmentDlg : public QXFC::QXUI::QXDialog
{
public:
    static constexpr short kLayout = 13120;
    enum : int32_t
    {
        kGroupEdit = 5,
        kEdgePulldown = 7,
        kModePulldown = 9,
    };

    explicit CAlignmentDlg(const Controls::SAlignment& alignment);
    ~CAlignmentDlg() override = default;

    void GetData(Controls::SAlignment& alignment) const;
    bool CreateDialogLayout() override;

    // A group is a number, a $variable or a #width group.
    static bool IsValidGroup(const TXString& group);

protected:
    void OnDDXInitialize() override;
    void OnUpdateUI() override { QXDialog::OnUpdateUI(); }
    void OnSetUpEvent() override { QXDialog::OnSetUpEvent(); }
    void OnDefaultButtonEvent() override;
    void DispatchEvent(int32_t, QXFC::QXUI::QXDialogEventArgs&) override {}

private:
    TXString fGroup;
    short fEdge = 0;
    short fMode = 0;
};
} // namespace DialogBuilder::UI
