// Edits what every dialog builder control has: its ID, name, label, help text,
// offsets, edge bindings and alignments. Works on copies; GetData writes them
// into a record after OK.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "Framework/UI/QXDialog.h"

#include <vector>

namespace DialogBuilder::Controls
{
class CCommonControl;
}

namespace DialogBuilder::UI
{
class CCommonSettingsDialog : public QXFC::QXUI::QXDialog
{
public:
    static constexpr short kLayout = 13110;
    enum : int32_t
    {
        kIDEdit = 8,
        kNameEdit = 10,
        kLabelEdit = 12,
        kHorzOffsetEdit = 14,
        kVertOffsetEdit = 16,
        kHelpEdit = 18,
        kAlignmentsList = 20,
        kAddAlignment = 21,
        kEditAlignment = 22,
        kDeleteAlignment = 23,
        kAlignmentUp = 24,
        kAlignmentDown = 25,
        kBindLeft = 32,
        kBindRight = 34,
        kBindTop = 36,
        kBindBottom = 38,
        kCommonItemGroup = 41,
    };

    // `definition` may be null; it is not owned.
    CCommonSettingsDialog(Controls::CCommonControl* definition, const Controls::CControlData& data);
    ~CCommonSettingsDialog() override = default;

    void GetData(Controls::CControlData& data) const;
    bool CreateDialogLayout() override;
    void FillAlignmentList(int32_t selection);

    void OnAddAlignment();
    void OnEditAlignment();
    void OnDeleteAlignment();
    void OnAlignmentUp();
    void OnAlignmentDown();

    const std::vector<Controls::SAlignment>& Alignments() const { return fAlignments; }

    // Whether `name` may name the control whose UUID is `uuid` on `layer`: an
    // identifier as the scripts write it, no reserved word with the layout's
    // prefix, and no other control's name there. An empty name gets the default.
    static bool IsUsableName(const TXString& name, const TXString& uuid, TQObjectHandle layer);

protected:
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void OnDefaultButtonEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    // The first selected row when it has an alignment, else -1.
    int32_t ValidSelection();
    void Exchange(int32_t row, int32_t other);

    int32_t fID = 0;
    TXString fName;
    TXString fLabel;
    TXString fHelpText;
    TXString fHorzOffset;
    TXString fVertOffset;
    short fBindLeft = 0;
    short fBindRight = 0;
    short fBindTop = 0;
    short fBindBottom = 0;
    Controls::CCommonControl* fDefinition = nullptr;
    std::vector<Controls::SAlignment> fAlignments;
    TXString fUUID;
};
} // namespace DialogBuilder::UI
