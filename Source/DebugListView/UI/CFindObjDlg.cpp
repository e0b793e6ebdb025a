#include "CFindObjDlg.h"

#include "DebugListView/Data/CUtils.h"
#include "Framework/UI/QXListCtrls.h"

#include <cinttypes>
#include <cstdio>

namespace DebugListView::UI
{
namespace
{
// Digits of `base` from `text` on, accumulated in 64 bits; false past them.
bool Accumulate(const char* text, unsigned base, uint64_t& value)
{
    value = 0;
    for (; *text != '\0'; ++text)
    {
        unsigned digit = 0;
        if (*text >= '0' && *text <= '9')
            digit = static_cast<unsigned>(*text - '0');
        else if (base == 16 && *text >= 'a' && *text <= 'f')
            digit = static_cast<unsigned>(*text - 'a' + 10);
        else if (base == 16 && *text >= 'A' && *text <= 'F')
            digit = static_cast<unsigned>(*text - 'A' + 10);
        else
            break;
        if (value > (UINT64_MAX - digit) / base) return false;
        value = value * base + digit;
    }
    return true;
}
} // namespace

void SFindObjDlgData::ClearMatches()
{
    matches.clear();
    marks.Clear();
}

void SFindObjDlgData::AddMatch(TQObjectHandle match, const std::vector<TQObjectHandle>& path)
{
    matches.push_back(match);
    marks.Insert(match, path.empty() ? nullptr : path.back());
    // Up the way until a part of it already marked for an earlier match.
    for (std::size_t k = path.size(); k-- > 0;)
        if (!marks.Insert(path[k], k > 0 ? path[k - 1] : nullptr)) break;
}

std::vector<TQObjectHandle> SFindObjDlgData::PathTo(TQObjectHandle h) const
{
    std::vector<TQObjectHandle> path;
    // Each object is marked once with the one above it, so the way up ends at the top.
    for (const TQObjectHandle* above = marks.Find(h); above != nullptr; above = marks.Find(h))
    {
        path.push_back(h);
        h = *above;
        if (h == nullptr) break;
    }
    return {path.rbegin(), path.rend()};
}

CFindObjDlg::CFindObjDlg(const SFindObjDlgData& criteria)
{
    switch (criteria.mode)
    {
    case SFindObjDlgData::kByType:
        fByType = true;
        break;
    case SFindObjDlgData::kByName:
        fByName = true;
        break;
    case SFindObjDlgData::kByNumber:
        fByNumber = true;
        break;
    default:
        fByHandle = true;
        break;
    }
    fType = criteria.type;
    fName = criteria.name;
    fNumberText.Format("%d", criteria.number);
    fHandleText.Format("0x%" PRIXPTR, reinterpret_cast<uintptr_t>(criteria.handle));
}

CFindObjDlg::~CFindObjDlg() = default;

bool CFindObjDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayoutResource);
}

void CFindObjDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    QXFC::QXUI::QXPullDownMenuCtrl* types = GetPullDownMenuCtrlByID(kTypeID);
    if (types == nullptr) return;
    // The codes up to the first without a name: an item's index is its code.
    for (short code = 0; code <= 255; ++code)
    {
        const TXString name = Data::CUtils::Instance().GetTDType(code);
        if (name.IsEmpty()) break;
        TXString item;
        item.Format("(%d) %s", code, name.GetCharPtr());
        types->AddItem(item, QXFC::QXUI::QXChoiceListCtrl::kAtEnd, code);
    }
}

void CFindObjDlg::OnDDXInitialize()
{
    AddDDX_RadioButton(kByTypeID, &fByType);
    AddDDX_RadioButton(kByNameID, &fByName);
    AddDDX_RadioButton(kByNumberID, &fByNumber);
    AddDDX_RadioButton(kByHandleID, &fByHandle);
    AddDDX_PulldownMenu(kTypeID, &fType);
    AddDDX_EditText(kNameID, &fName, false);
    AddDDX_EditText(kNumberID, &fNumberText, false);
    AddDDX_EditText(kHandleID, &fHandleText, false);
}

void CFindObjDlg::OnUpdateUI()
{
    EnableControl(kTypeID, fByType);
    EnableControl(kNameID, fByName);
    EnableControl(kNumberID, fByNumber);
    EnableControl(kHandleID, fByHandle);
    QXDialog::OnUpdateUI();
}

// The four buttons are one group: choosing one clears the others, which a
// host that groups radio buttons would do by itself.
void CFindObjDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    if (id < kByTypeID || id > kByHandleID) return;
    fByType = id == kByTypeID;
    fByName = id == kByNameID;
    fByNumber = id == kByNumberID;
    fByHandle = id == kByHandleID;
    UpdateData(true);
}

void CFindObjDlg::GetData(SFindObjDlgData& criteria) const
{
    uint64_t value = 0;
    if (fByType)
    {
        criteria.mode = SFindObjDlgData::kByType;
        criteria.type = fType;
    }
    else if (fByName)
    {
        criteria.mode = SFindObjDlgData::kByName;
        criteria.name = fName;
    }
    else if (fByNumber)
    {
        criteria.mode = SFindObjDlgData::kByNumber;
        GetFindHandle(fNumberText, value);
        // No object has a number beyond 32 bits: such a text finds nothing.
        criteria.number = value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
    }
    else
    {
        criteria.mode = SFindObjDlgData::kByHandle;
        GetFindHandle(fHandleText, value);
        criteria.handle = reinterpret_cast<TQObjectHandle>(static_cast<uintptr_t>(value));
    }
}

void CFindObjDlg::GetFindHandle(const TXString& text, uint64_t& value)
{
    value = 0;
    const char* chars = text.GetCharPtr();
    // Decimal first, as the text reads when it is nothing but a number.
    const char* digits = chars;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    if (*digits == '-') return;
    if (*digits == '+') ++digits;
    uint64_t decimal = 0;
    const bool fits = Accumulate(digits, 10, decimal);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%" PRIu64, decimal);
    if (fits && text.CompareNoCase(printed) == 0)
    {
        value = decimal;
        return;
    }
    if (text.GetLength() >= 3 && chars[0] == '0' && (chars[1] == 'x' || chars[1] == 'X'))
    {
        uint64_t hex = 0;
        if (Accumulate(chars + 2, 16, hex)) value = hex;
        return;
    }
    if (fits) value = decimal;
}
} // namespace DebugListView::UI
