/*
 * Decides whether a reference entry passes the enabled criteria: IsPassingFilter tests versions,
 * name, ID and dates in that order and returns false at the first one that fails. Version and ID
 * texts become numbers through DecimalValue, whose out-of-range answer keeps huge numbers out of
 * every 32-bit range. The range setters store the smaller bound as low, so the range test needs no
 * order check.
 */
#include "CFunctionFilter.h"

#include "CItemData.h"

#include "Framework/Tools/TXStringExt.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace KXFR::Data
{
void CFunctionFilter::GetVersionRangle(int32_t& low, int32_t& high) const
{
    low = fVersionLow;
    high = fVersionHigh;
}

void CFunctionFilter::SetVersionRangle(int32_t a, int32_t b)
{
    fVersionLow = std::min(a, b);
    fVersionHigh = std::max(a, b);
}

void CFunctionFilter::GetOldVersionRangle(int32_t& low, int32_t& high) const
{
    low = fOldVersionLow;
    high = fOldVersionHigh;
}

void CFunctionFilter::SetOldVersionRangle(int32_t a, int32_t b)
{
    fOldVersionLow = std::min(a, b);
    fOldVersionHigh = std::max(a, b);
}

void CFunctionFilter::Clear()
{
    fDoVersion = fDoOldVersion = fDoName = fDoID = fDoSmallerDate = fDoBiggerDate = false;
}

int64_t CFunctionFilter::DecimalValue(const TXString& text)
{
    // strtoll skips leading blanks, takes an optional sign and stops at the first non-digit: "12b"
    // gives 12, "v3" gives 0, and "5000000000" is clamped to 2147483648, above every possible high
    // bound.
    const long long value = std::strtoll(text.GetCharPtr(), nullptr, 10);
    constexpr long long kLow = std::numeric_limits<int32_t>::min();
    constexpr long long kHigh = std::numeric_limits<int32_t>::max();
    // A number beyond 32 bits stands one past the nearest bound: it lies in no
    // range and equals no ID a filter can hold.
    return std::clamp(value, kLow - 1, kHigh + 1);
}

bool CFunctionFilter::PassesName(const TXString& name) const
{
    std::vector<TXString> alternatives;
    // An empty alternative matches every name, so a pattern such as "ab|" lets all entries
    // through.
    QXFC::Tools::TXStringExt::Tokenize(fName, alternatives, "|", 1);
    return std::any_of(alternatives.begin(), alternatives.end(),
                       [&](const TXString& alternative) {
                           return alternative.IsEmpty() || name.Find(0, alternative.GetCharPtr(), true) >= 0;
                       });
}

bool CFunctionFilter::PassesDates(const SDateTime& changed) const
{
    if (changed.IsEmpty()) return true;
    const bool older = changed < fSmallerDate || changed == fSmallerDate;
    // Both bounds are inclusive: a stamp equal to the bigger date counts as newer, and one equal
    // to the smaller date counts as older.
    const bool newer = !(changed < fBiggerDate);
    return (!fDoSmallerDate || older) && (!fDoBiggerDate || newer);
}

bool CFunctionFilter::IsPassingFilter(const CItemData& item) const
{
    if (fDoVersion)
    {
        const int64_t v = DecimalValue(item.GetVersion());
        if (v < fVersionLow || v > fVersionHigh) return false;
    }
    if (fDoOldVersion)
    {
        const int64_t v = DecimalValue(item.GetOldVersion());
        if (v < fOldVersionLow || v > fOldVersionHigh) return false;
    }
    if (fDoName && !PassesName(item.GetName())) return false;
    // An entry whose ID text is empty passes the ID test; an ID text without leading digits reads
    // as 0 and so matches a filter ID of 0.
    if (fDoID && !item.GetID().IsEmpty() && DecimalValue(item.GetID()) != fID) return false;
    return PassesDates(item.GetChangedDate());
}
} // namespace KXFR::Data
