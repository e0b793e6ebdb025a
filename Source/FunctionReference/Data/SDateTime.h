// The change stamp of a reference entry: local date and time to the minute.
// Month counts from 0 (January); the text form counts it from 1.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace KXFR::Data
{
struct SDateTime
{
    // The current local time.
    SDateTime();
    // "YYYY:MM:DDThh:mm:ss" as ToString writes it; any other text, or a piece that
    // is not a number, gives the empty stamp.
    explicit SDateTime(const TXString& text);

    void SetNow();
    // Year, month from 0, day, hour and minute.
    void Set(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute);
    TXString ToString() const;
    bool IsEmpty() const;
    void Clear();

    bool operator==(const SDateTime& other) const = default;
    // By day only: hour and minute take no part.
    bool operator<(const SDateTime& other) const;

    uint32_t fYear = 0;
    uint32_t fMonth = 0;
    uint32_t fDay = 0;
    uint32_t fHour = 0;
    uint32_t fMinute = 0;
};
} // namespace KXFR::Data
