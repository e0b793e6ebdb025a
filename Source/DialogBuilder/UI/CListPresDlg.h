// Edits the item list of a popup, list box or pull-down menu group: the texts
// kept in the record's value (Controls/ListPresentation.h reads and writes them).
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ListPresentation.h"
#include "Framework/UI/QXDialog.h"

#include <vector>

namespace DialogBuilder::UI
{
class CListPresDlg : public QXFC::QXUI::QXDialog
{
public:
    static constexpr short kLayout = 13160;
    static constexpr short kStrings = 13161;
    enum : int32_t
    {
        kItemsList = 4,
        kAddButton = 5,
        kEditButton = 6,
        kRemoveButton = 7,
        kUpButton = 8,
        kDownButton = 9,
    };

    explicit CListPresDlg(const Controls::CControlData& data);
    ~CListPresDlg() override = default;

    void GetData(Controls::CControlData& data) const;
    const std::vector<TXString>& Items() const { return fItems; }

    void OnAddButton();
    void OnEditButton();
    void OnRemoveButton();
    void OnUpButton();
    void OnDownButton();

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override {}
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    // The selected item's index, or -1 when none is selected or it has no item.
    int32_t ValidSelection();
    void Exchange(int32_t a, int32_t b);

    std::vector<TXString> fItems;
};
} // namespace DialogBuilder::UI
