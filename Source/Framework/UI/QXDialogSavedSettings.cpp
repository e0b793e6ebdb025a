// The dialog's saved settings: its geometry, the widths of registered
// list-browser columns and free values, all under one category made from the
// dialog's tag and sub-tag.
#include "QXDialog.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Quadrix/ISDK.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace QXFC::QXUI
{
namespace
{
// The order matches the value arrays on both the write and read paths: x is the horizontal
// position, y the vertical, then width and height.
constexpr const char* kGeometryKeys[] = {"x", "y", "width", "height"};

// Keeps slashes, letters and digits, except a digit at the very start. For example, a tag "3D
// Tools" with sub-tag "Main" becomes "DTools/Main".
bool KeepInCategory(char c, uint32_t position)
{
    if (c == '/' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return c >= '0' && c <= '9' && position != 0;
}

// True for -32768 to 32767 inclusive.
bool FitsInShort(int64_t value)
{
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}
} // namespace

void QXDialog::SetSavedSettingsTag(const TXString& tag)
{
    fSavedTag = tag;
    // The sub-tag is cleared so that ComputeSavedCategory falls back to the dialog's title.
    fSavedSubTag.Clear();
}

void QXDialog::SetSavedSettingsTag(const TXString& tag, const TXString& subTag)
{
    fSavedTag = tag;
    fSavedSubTag = subTag;
}

void QXDialog::ComputeSavedCategory()
{
    // An empty sub-tag is replaced by the dialog title, and fSavedSubTag keeps that title
    // afterwards.
    if (fSavedSubTag.IsEmpty()) fSavedSubTag = GetDialogTitle();
    const TXString raw = fSavedTag + "/" + fSavedSubTag;
    fSavedCategory.Clear();
    for (uint32_t i = 0; i < raw.GetLength(); ++i)
        if (KeepInCategory(raw[i], i)) fSavedCategory << raw[i];
}

void QXDialog::UpdateSavedSettings(bool read)
{
    // Without a tag nothing is read or written.
    if (fSavedTag.IsEmpty()) return;
    if (!read)
    {
        // Writing needs the category that an earlier read computed; before any read nothing is
        // saved.
        if (fSavedCategory.IsEmpty()) return;
        const ViewPt position = GetDialogPosition();
        short width = 0;
        short height = 0;
        GetDialogSize(width, height);
        const int values[] = {position.h, position.v, width, height};
        for (int i = 0; i < 4; ++i)
        {
            TXString text;
            text.Format("%d", values[i]);
            HX_SetSavedSetting(gCBP, HostText(fSavedCategory), HostText(TXString(kGeometryKeys[i])),
                               HostText(text));
        }
        return;
    }

    ComputeSavedCategory();
    int64_t values[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        unsigned char buffer[256] = {};
        // Each value is read into a 256-byte buffer the host fills.
        if (!HX_GetSavedSetting(gCBP, HostText(fSavedCategory), HostText(TXString(kGeometryKeys[i])), buffer))
            return; // a partial set counts as none
        // strtoll reads base 10, and text that is not a number gives 0.
        values[i] = std::strtoll(TXString(buffer).GetCharPtr(), nullptr, 10);
    }
    // Each stored number, and the edges they make, must hold in 16 bits: a
    // geometry that leaves that range is not restored, rather than wrapped
    // onto the screen (the size is set as 16-bit numbers too).
    if (!std::all_of(std::begin(values), std::end(values), FitsInShort)) return;
    const int64_t left = values[0];
    const int64_t top = values[1];
    const int64_t right = left + values[2];
    const int64_t bottom = top + values[3];
    // For example, x 100, y 50, width 400, height 300 restore as top 50, left 100, bottom 350,
    // right 500. By contrast, x 32000 with width 1000 gives right 33000 and is dropped.
    if (!FitsInShort(right) || !FitsInShort(bottom)) return;
    fSavedGeometry = ViewRect{static_cast<int16_t>(top), static_cast<int16_t>(left),
                              static_cast<int16_t>(bottom), static_cast<int16_t>(right)};
}

void QXDialog::RegisterListBrowserColumn(int32_t controlID, uint32_t column, const TXString& key)
{
    // Entries are appended with no duplicate check; SaveListBrowserColumnSavedSets writes one
    // value per entry.
    fColumnWidths.push_back({controlID, column, key});
}

void QXDialog::SaveListBrowserColumnSavedSets()
{
    if (fSavedCategory.IsEmpty()) return;
    for (const ColumnWidthEntry& entry : fColumnWidths)
    {
        short width = 0;
        // The dialog's own control ID is the dialog ID here; a column whose width cannot be read
        // is skipped rather than saved as 0.
        if (!QXFC::SDK().GetListBrowserColumnWidth(GetControlID(), entry.controlID,
                                                   static_cast<short>(entry.column), width))
            continue;
        TXString text;
        text.Format("%d", width);
        QXFC::SDK().SetSavedValue(fSavedCategory, entry.key, text);
    }
}

void QXDialog::SetSavedValue(const TXString& key, const TXString& value)
{
    if (!fSavedCategory.IsEmpty()) QXFC::SDK().SetSavedValue(fSavedCategory, key, value);
}

bool QXDialog::GetSavedValue(const TXString& key, TXString& value) const
{
    // Without a category, answers false without asking the SDK.
    if (fSavedCategory.IsEmpty()) return false;
    TXStringOut out(value);
    return QXFC::SDK().GetSavedValue(fSavedCategory, key, out);
}

TXString QXDialog::GetSavedValue(const TXString& key, const TXString& defaultValue) const
{
    TXString value;
    // The default stands in when the key is not found or there is no category.
    return GetSavedValue(key, value) ? value : defaultValue;
}
} // namespace QXFC::QXUI
