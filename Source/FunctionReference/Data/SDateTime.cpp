#include "SDateTime.h"

#include "Framework/Tools/ScriptClock.h"
#include "Framework/Tools/TXStringExt.h"

#include <ctime>
#include <cstddef>

namespace KXFR::Data
{
namespace
{
// A piece of a stamp, characters [from, to) of `text`: decimal digits only, at
// most nine of them, so the value fits the field without wrapping.
bool ReadPiece(const TXString& text, uint32_t from, uint32_t to, uint32_t& value)
{
    if (from == to || to - from > 9) return false;
    value = 0;
    for (uint32_t i = from; i < to; ++i)
    {
        if (!QXFC::Tools::TXStringExt::IsDigit(text[i])) return false;
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    return true;
}
} // namespace

SDateTime::SDateTime()
{
    SetNow();
}

SDateTime::SDateTime(const TXString& text)
{
    // Six pieces between ':' and 'T', an empty last one not counting; read in
    // place, as every entry of a database has its stamp.
    uint32_t values[5] = {};
    std::size_t pieces = 0;
    bool numbers = true;
    uint32_t start = 0;
    const uint32_t length = text.GetLength();
    for (uint32_t i = 0; i <= length; ++i)
    {
        if (i < length && text[i] != ':' && text[i] != 'T') continue;
        if (i == length && i == start) break;
        if (pieces < 5 && !ReadPiece(text, start, i, values[pieces])) numbers = false;
        ++pieces;
        start = i + 1;
    }
    if (pieces != 6 || !numbers) return;
    if (values[1] == 0) return; // a month 0 in the text is no month
    Set(values[0], values[1] - 1, values[2], values[3], values[4]);
}

void SDateTime::SetNow()
{
    using QXFC::Tools::CScriptClock;
    const std::tm local = CScriptClock::LocalTime(CScriptClock::Now());
    Set(static_cast<uint32_t>(local.tm_year + 1900), static_cast<uint32_t>(local.tm_mon),
        static_cast<uint32_t>(local.tm_mday), static_cast<uint32_t>(local.tm_hour),
        static_cast<uint32_t>(local.tm_min));
}

void SDateTime::Set(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute)
{
    fYear = year;
    fMonth = month;
    fDay = day;
    fHour = hour;
    fMinute = minute;
}

TXString SDateTime::ToString() const
{
    // "%.4u:%.2u:%.2uT%.2u:%.2u:00", written without a format: every entry
    // saved has a stamp.
    char text[64];
    char* end = text;
    const auto put = [&](uint32_t value, int digits, char after)
    {
        char reversed[10];
        int n = 0;
        do
        {
            reversed[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int pad = n; pad < digits; ++pad)
            *end++ = '0';
        while (n > 0)
            *end++ = reversed[--n];
        *end++ = after;
    };
    put(fYear, 4, ':');
    put(fMonth + 1, 2, ':');
    put(fDay, 2, 'T');
    put(fHour, 2, ':');
    put(fMinute, 2, ':');
    *end++ = '0';
    *end++ = '0';
    TXString result;
    result.SetEqual(text, static_cast<uint32_t>(end - text));
    return result;
}

bool SDateTime::IsEmpty() const
{
    return fYear == 0 || fMonth > 11 || fDay == 0 || fDay > 31 || fHour > 23 || fMinute > 59;
}

void SDateTime::Clear()
{
    Set(0, 0, 0, 0, 0);
}

bool SDateTime::operator<(const SDateTime& other) const
{
    if (fYear != other.fYear) return fYear < other.fYear;
    if (fMonth != other.fMonth) return fMonth < other.fMonth;
    return fDay < other.fDay;
}
} // namespace KXFR::Data
