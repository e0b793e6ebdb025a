// The category picker: every category of the database once (letter case
// ignored), the empty category shown by the caller's none text.
#pragma once

#include "Framework/UI/QXDialog.h"

#include <vector>

namespace KXFR::Data
{
class CItemsProvider;
}

namespace KXFR::UI
{
class CSelClassDlg : public QXFC::QXUI::QXDialog
{
public:
    CSelClassDlg(Data::CItemsProvider& provider, const TXString& current, const TXString& noneText);
    ~CSelClassDlg() override = default;

    // The picked category: empty for the none row and when no row is picked.
    TXString GetSelectedClass() const;
    // The texts the rows show, in order.
    const std::vector<TXString>& GetRows() const { return fRows; }

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    std::vector<TXString> fRows;
    std::vector<TXString> fCategories; // what each row stands for
    short fSelected = -1;
};
} // namespace KXFR::UI
