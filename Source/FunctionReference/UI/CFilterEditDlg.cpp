/*
 * Edits a copy of a function filter. The constructor turns the filter's version ranges into
 * decimal text and its dates into year, 1-based month and day fields, which OnDDXInitialize binds
 * to the items of layout 22003. OnUpdateUI enables each criterion's fields only while its switch
 * is on. DispatchEvent sends the four version fields to PickVersion, which runs the version picker
 * and moves the opposite bound along when needed. GetData writes everything back into a filter,
 * ordering each range and clamping the date fields; the caller's filter is not touched before that
 * call.
 */
#include "CFilterEditDlg.h"

#include "CVersionDlg.h"

#include <algorithm>

namespace KXFR::UI
{
namespace
{
constexpr short kFilterLayout = 22003;

// Item IDs in layout 22003. The IDs between these, such as 19, 20 and 22, are not bound here, but
// OnUpdateUI's date rows enable them with their criterion.
enum : int32_t
{
    kDoVersion = 4,
    kVersionLow = 6,
    kVersionHigh = 8,
    kDoOldVersion = 9,
    kOldVersionLow = 11,
    kOldVersionHigh = 13,
    kFilterDoName = 14,
    kFilterName = 15,
    kFilterDoID = 16,
    kFilterID = 17,
    kDoBiggerDate = 18,
    kBiggerYear = 21,
    kBiggerMonth = 23,
    kBiggerDay = 25,
    kDoSmallerDate = 26,
    kSmallerYear = 29,
    kSmallerMonth = 31,
    kSmallerDay = 33,
};

// Decimal text of the value, so -5 becomes "-5". It fills the version range fields.
TXString Number(int32_t value)
{
    TXString text;
    text.Format("%d", value);
    return text;
}

// The fields hold what the user typed: kept within the calendar before they
// become a stamp's unsigned parts.
uint32_t Bounded(int32_t value, int32_t low, int32_t high)
{
    // Clamping is done on the signed value, so a negative entry cannot wrap into a huge unsigned
    // part. A month typed as 13 becomes 12, and a year of -3 becomes 0.
    return static_cast<uint32_t>(std::clamp(value, low, high));
}
} // namespace

CFilterEditDlg::CFilterEditDlg(const Data::CFunctionFilter& filter)
    : fDoVersion(filter.GetDoVersion()), fDoOldVersion(filter.GetDoOldVersion()), fDoName(filter.GetDoName()),
      fName(filter.GetName()), fDoID(filter.GetDoID()), fID(filter.GetID()),
      fDoBiggerDate(filter.GetDoBiggerDate()), fBiggerDate(FromDate(filter.GetBiggerDate())),
      fDoSmallerDate(filter.GetDoSmallerDate()), fSmallerDate(FromDate(filter.GetSmallerDate()))
{
    // The same pair receives both ranges in turn.
    int32_t low = 0;
    int32_t high = 0;
    filter.GetVersionRangle(low, high);
    fVersionLow = Number(low);
    fVersionHigh = Number(high);
    filter.GetOldVersionRangle(low, high);
    fOldVersionLow = Number(low);
    fOldVersionHigh = Number(high);
}

CFilterEditDlg::SDateFields CFilterEditDlg::FromDate(const Data::SDateTime& date)
{
    // Stamp parts above the signed range are capped rather than turning negative in the int field:
    // 0xFFFFFFFF shows as 2147483647.
    const auto toField = [](uint32_t value)
    { return static_cast<int32_t>(std::min<uint32_t>(value, 0x7FFFFFFF)); };
    // The stamp's month counts from 0 while the field counts from 1, so a stored month of 0 shows
    // as 1. ToDate subtracts the 1 again.
    return {toField(date.fYear), toField(date.fMonth) + 1, toField(date.fDay)};
}

Data::SDateTime CFilterEditDlg::ToDate(const SDateFields& fields)
{
    Data::SDateTime date; // now: the hour and minute stay those of this moment
    // The day is clamped to 1 to 31 whatever the month is. For example, a typed month of 12 is
    // passed to Set as 11.
    date.Set(Bounded(fields.fYear, 0, 9999), Bounded(fields.fMonth, 1, 12) - 1, Bounded(fields.fDay, 1, 31),
             date.fHour, date.fMinute);
    return date;
}

void CFilterEditDlg::GetData(Data::CFunctionFilter& filter) const
{
    filter.SetDoVersion(fDoVersion != 0);
    // A high bound typed below the low one is raised to it: low 5 with high 3 stores the range 5
    // to 5.
    const int32_t low = fVersionLow.atoi();
    filter.SetVersionRangle(low, std::max(fVersionHigh.atoi(), low));
    filter.SetDoOldVersion(fDoOldVersion != 0);
    const int32_t oldLow = fOldVersionLow.atoi();
    filter.SetOldVersionRangle(oldLow, std::max(fOldVersionHigh.atoi(), oldLow));
    filter.SetDoName(fDoName != 0);
    filter.SetName(fName);
    filter.SetDoID(fDoID != 0);
    filter.SetID(fID);
    filter.SetDoBiggerDate(fDoBiggerDate != 0);
    filter.SetDoSmallerDate(fDoSmallerDate != 0);
    filter.SetBiggerDate(ToDate(fBiggerDate));
    filter.SetSmallerDate(ToDate(fSmallerDate));
}

bool CFilterEditDlg::CreateDialogLayout()
{
    // The whole layout, including the item IDs above, comes from resource 22003.
    return CreateDialogLayoutFromRsrc(kFilterLayout);
}

void CFilterEditDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
}

void CFilterEditDlg::OnDDXInitialize()
{
    // Bindings are cleared first, so each call starts from an empty set.
    ClearDDX();
    AddDDX_CheckButton(kDoVersion, &fDoVersion);
    AddDDX_EditText(kVersionLow, &fVersionLow, false);
    AddDDX_EditText(kVersionHigh, &fVersionHigh, false);
    AddDDX_CheckButton(kDoOldVersion, &fDoOldVersion);
    AddDDX_EditText(kOldVersionLow, &fOldVersionLow, false);
    AddDDX_EditText(kOldVersionHigh, &fOldVersionHigh, false);
    AddDDX_CheckButton(kFilterDoName, &fDoName);
    AddDDX_EditText(kFilterName, &fName, true);
    AddDDX_CheckButton(kFilterDoID, &fDoID);
    AddDDX_EditInteger(kFilterID, &fID);
    AddDDX_CheckButton(kDoBiggerDate, &fDoBiggerDate);
    AddDDX_EditInteger(kBiggerYear, &fBiggerDate.fYear);
    AddDDX_EditInteger(kBiggerMonth, &fBiggerDate.fMonth);
    AddDDX_EditInteger(kBiggerDay, &fBiggerDate.fDay);
    AddDDX_CheckButton(kDoSmallerDate, &fDoSmallerDate);
    AddDDX_EditInteger(kSmallerYear, &fSmallerDate.fYear);
    AddDDX_EditInteger(kSmallerMonth, &fSmallerDate.fMonth);
    AddDDX_EditInteger(kSmallerDay, &fSmallerDate.fDay);
}

void CFilterEditDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    // Each row is an inclusive ID range that is enabled while the switch it points to is non-zero.
    struct SEnableRow
    {
        int32_t fFirst;
        int32_t fLast;
        const unsigned char* fSwitch;
    };
    // The two date rows start at 20 and 28 rather than at the year fields. They therefore cover
    // the unbound IDs between the year, month and day as well: 20 to 25 and 28 to 33.
    const SEnableRow rows[] = {
        {kVersionLow, kVersionLow, &fDoVersion},
        {kVersionHigh, kVersionHigh, &fDoVersion},
        {kOldVersionLow, kOldVersionLow, &fDoOldVersion},
        {kOldVersionHigh, kOldVersionHigh, &fDoOldVersion},
        {kFilterName, kFilterName, &fDoName},
        {kFilterID, kFilterID, &fDoID},
        {20, kBiggerDay, &fDoBiggerDate},
        {28, kSmallerDay, &fDoSmallerDate},
    };
    for (const SEnableRow& row : rows)
        for (int32_t id = row.fFirst; id <= row.fLast; ++id)
            EnableControl(id, *row.fSwitch != 0);
}

void CFilterEditDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    // Only the four version fields react here; events from every other item are ignored.
    switch (id)
    {
    case kVersionLow:
        OnFromVersionBtn();
        break;
    case kVersionHigh:
        OnToVersionBtn();
        break;
    case kOldVersionLow:
        OnFromOldVerBtn();
        break;
    case kOldVersionHigh:
        OnToOldVerBtn();
        break;
    default:
        break;
    }
}

void CFilterEditDlg::PickVersion(TXString& field, TXString& other, bool isLow, const char* helpID)
{
    CVersionDlg picker(field, false);
    // Only a result of 1 takes the picked version. Any other result leaves both fields as they
    // were.
    if (picker.RunDialogLayout(TXString(helpID)) == 1)
    {
        field = picker.GetVersion();
        const int32_t picked = field.atoi();
        const int32_t bound = other.atoi();
        // When `field` is the low bound with 10 picked and the high bound is 8, the high bound
        // becomes "10". When `field` is the high bound with 3 picked and the low bound is 5, the
        // low bound becomes "3".
        if (isLow ? bound < picked : bound > picked) other.Format("%d", picked);
    }
    // Runs whatever the picker returned.
    UpdateData(true);
}

void CFilterEditDlg::OnFromVersionBtn()
{
    // Each field passes its own help ID and the opposite bound of the same range.
    PickVersion(fVersionLow, fVersionHigh, true, "FilterEditFromVersion");
}

void CFilterEditDlg::OnToVersionBtn()
{
    PickVersion(fVersionHigh, fVersionLow, false, "FilterEditToVersion");
}

void CFilterEditDlg::OnFromOldVerBtn()
{
    PickVersion(fOldVersionLow, fOldVersionHigh, true, "FilterEditFromOldVer");
}

void CFilterEditDlg::OnToOldVerBtn()
{
    PickVersion(fOldVersionHigh, fOldVersionLow, false, "FilterEditToOldVer");
}
} // namespace KXFR::UI
