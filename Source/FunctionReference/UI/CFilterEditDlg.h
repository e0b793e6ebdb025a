// The filter editor: the six criteria of the reference list's filter, each
// with its switch. The version fields open the version picker, which keeps
// each range in order.
#pragma once

#include "FunctionReference/Data/CFunctionFilter.h"

#include "Framework/UI/QXDialog.h"

#include <cstdint>

namespace KXFR::UI
{
class CFilterEditDlg : public QXFC::QXUI::QXDialog
{
public:
    explicit CFilterEditDlg(const Data::CFunctionFilter& filter);
    ~CFilterEditDlg() override = default;

    // Ranges are stored lowest first; each date takes the hour and minute of
    // the moment of the call.
    void GetData(Data::CFunctionFilter& filter) const;

    // The version fields' handlers, as their events run them.
    void OnFromVersionBtn();
    void OnToVersionBtn();
    void OnFromOldVerBtn();
    void OnToOldVerBtn();

protected:
    bool CreateDialogLayout() override;
    void OnInitializeContent() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    struct SDateFields
    {
        int32_t fYear = 0;
        int32_t fMonth = 1; // 1 to 12
        int32_t fDay = 1;
    };
    // Runs the picker on `field`; on OK moves `other` so that the range stays
    // in order (`field` is the lower bound when `isLow`).
    void PickVersion(TXString& field, TXString& other, bool isLow, const char* helpID);
    static SDateFields FromDate(const Data::SDateTime& date);
    static Data::SDateTime ToDate(const SDateFields& fields);

    unsigned char fDoVersion = 0;
    TXString fVersionLow;
    TXString fVersionHigh;
    unsigned char fDoOldVersion = 0;
    TXString fOldVersionLow;
    TXString fOldVersionHigh;
    unsigned char fDoName = 0;
    TXString fName;
    unsigned char fDoID = 0;
    int32_t fID = 0;
    unsigned char fDoBiggerDate = 0;
    SDateFields fBiggerDate;
    unsigned char fDoSmallerDate = 0;
    SDateFields fSmallerDate;
};
} // namespace KXFR::UI
