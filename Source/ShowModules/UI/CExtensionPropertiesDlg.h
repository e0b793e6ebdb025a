// Everything the host's extension interfaces report about one registered
// extension, as Name and Value rows: a menu command with its menu chunks, an
// object type with its parameters, a tool with its flags, or a script-function
// extension with its functions and their parameter types.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <cstdint>

namespace ShowModules
{
class CExtensionPropertiesDlg : public QXFC::QXUI::QXDialog
{
public:
    CExtensionPropertiesDlg() = default;
    ~CExtensionPropertiesDlg() override = default;

    // Each queries its interface by the identifier (replacing what it held): the query's result.
    int32_t SetMenuExtension(const QXIID& iid);
    int32_t SetParamExtension(const QXIID& iid);
    int32_t SetToolExtension(const QXIID& iid);
    int32_t SetKXFuncExtension(const QXIID& iid);

    void AddItem(const TXString& name, int32_t number);
    void AddItem(const TXString& name, const TXString& text);

    void OnFindButton(int32_t, QXFC::QXUI::QXDialogEventArgs&) {}

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override {}
    void OnUpdateUI() override { QXDialog::OnUpdateUI(); }
    void DispatchEvent(int32_t, QXFC::QXUI::QXDialogEventArgs&) override {}

private:
    void InitExtensionMenu();
    void InitExtensionParametric();
    void InitExtensionTool();
    void InitExtensionKXFunctions();

    QXCOMPtr<Quadrix::Extension::IExtensionMenu> fMenu;
    QXCOMPtr<Quadrix::Extension::IExtensionParametric> fParametric;
    QXCOMPtr<Quadrix::Extension::IExtensionTool> fTool;
    QXCOMPtr<Quadrix::Extension::IExtensionKXFunctions> fKXFunctions;
};

// Three texts in edit fields 6, 8 and 10 (layout 14002); nothing opens it.
class CShowExtensionData : public QXFC::QXUI::QXDialog
{
public:
    CShowExtensionData() = default;
    ~CShowExtensionData() override = default;

    TXString fText1, fText2, fText3;

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override { QXDialog::OnInitializeContent(); }
    void OnDDXInitialize() override;
    void OnUpdateUI() override { QXDialog::OnUpdateUI(); }
    void DispatchEvent(int32_t, QXFC::QXUI::QXDialogEventArgs&) override {}
};
} // namespace ShowModules
