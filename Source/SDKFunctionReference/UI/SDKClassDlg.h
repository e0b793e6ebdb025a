// Shows one interface class of an analysed header: its functions and every type
// the header spells. From here the developer exports the class's MediaWiki
// pages or its .NET proxy.
#pragma once

#include "SDKFunctionReference/Data/CSDKDefinition.h"

#include "Framework/Base/TXString.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SDKFR::UI
{
class SDKClassDlg : public QXFC::QXUI::QXDialog
{
public:
    // Shows class `classIndex` of the definition, which must have one.
    SDKClassDlg(const Data::CSDKDefinition* definition, uint32_t classIndex);
    ~SDKClassDlg() override = default;

    void OnExportWIKIBtn(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);
    void OnExpDNetBtn(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args);

    // The MediaWiki writer; each write that fails is remembered.
    void ExportQXCOMInterface(Quadrix::Filing::IStdFile* file);
    void ExportInterfaceFunction(Quadrix::Filing::IStdFile* file, const Data::SSDKFunctionDef& function,
                                 bool classIsISDK);
    TXString WIKIGetTimeStamp() const;
    // The text with "&", "<", ">" and '"' as character references, and the
    // control characters XML cannot hold as blanks.
    static TXString PreapreHTMLText(const TXString& text);
    void WriteWIKIText(Quadrix::Filing::IStdFile* file, const TXString& text);

    void SetInterfacePage(bool on) { fInterfacePage = on; }
    void SetFunctionPages(bool on) { fFunctionPages = on; }
    void SetVersionText(const TXString& text) { fVersionText = text; }

    // Where the saved settings keep the developer wiki's host name.
    static constexpr const char* kSettingsCategory = "SDKFunctionReference";
    static constexpr const char* kWikiHostKey = "DeveloperWikiHost";
    static constexpr const char* kWikiHostDefault = "developer.example.com";

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t controlID, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    bool IsISDK() const;
    void WriteRaw(Quadrix::Filing::IStdFile* file, const TXString& line);
    void WritePageStart(Quadrix::Filing::IStdFile* file, const TXString& title);
    void WritePageEnd(Quadrix::Filing::IStdFile* file);
    TXString ColonPath() const;
    // The page name of function `index` after its class's name: its name, and
    // for an overload its parameter types.
    const TXString& FunctionPageName(std::size_t index) const;
    // Says that a list stopped at the host's limit of rows, of `count` items.
    static void AlertListFull(const char* what, std::size_t count);
    TXString CodePath() const;

    const Data::CSDKDefinition* fDefinition;
    const Data::SSDKClassDef* fClass;
    TXString fVersionText;
    bool fInterfacePage = false;
    bool fFunctionPages = true;
    mutable std::vector<TXString> fPageNames; // by function, made on first use
};
} // namespace SDKFR::UI
