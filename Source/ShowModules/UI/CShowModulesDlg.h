// Lists every extension registered with the host, in four lists (menu commands,
// object types, tools, script-function extensions), each row with the
// extension's universal name and its identifier; a double click shows the
// extension's properties.
#pragma once

#include "Framework/UI/QXDialog.h"
#include "QXTypes.h"

#include <cstdint>

namespace ShowModules
{
class CShowModulesDlg : public QXFC::QXUI::QXDialog
{
public:
    CShowModulesDlg() = default;
    ~CShowModulesDlg() override = default;

    // The identifier of the first selected row of list `listID`; false without
    // such a list or a selected row.
    bool GetUUIDFromSelectedItem(int32_t listID, QXIID& iid);

    void OnMenuExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);
    void OnParamExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);
    void OnToolExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);
    void OnKXFuncExtensionsListBrowser(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override {}
    void OnUpdateUI() override { QXDialog::OnUpdateUI(); }
    void DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args) override;
};
} // namespace ShowModules
