// The version picker: a major version from a list of named releases and a
// minor digit. Version texts are the major number followed by the minor and
// the maintenance digit ("1300" is major 13, minor 0).
#pragma once

#include "Framework/UI/QXDialog.h"

#include <cstdint>

namespace KXFR::UI
{
class CVersionDlg : public QXFC::QXUI::QXDialog
{
public:
    // With `allowNone` the first row is empty and stands for no version.
    CVersionDlg(const TXString& version, bool allowNone);
    ~CVersionDlg() override = default;

    // The picked version; the text opened on when nothing was changed.
    TXString GetVersion() const;

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    int32_t Major() const;

    short fMajorRow = -1;
    int32_t fMinor = 0;
    bool fAllowNone = false;
    // What the dialog opened on: given back unchanged, and its maintenance
    // digit kept when the major or minor changes.
    TXString fOpened;
    short fOpenedRow = -1;
    int32_t fOpenedMinor = 0;
    int32_t fMaintenance = 0;
};
} // namespace KXFR::UI
