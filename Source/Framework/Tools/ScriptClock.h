// The clock of the generators: banners' time stamps, change stamps and random
// seeds read it, so tests can fix the calendar time and the local time it
// reads as.
#pragma once

#include "Framework/Base/TXString.h"

#include <ctime>

namespace QXFC::Tools
{
class CScriptClock
{
public:
    // Calendar time in seconds.
    static std::time_t Now();
    // `when` as local time.
    static std::tm LocalTime(std::time_t when);
    // `when` in UTC; a fixed clock answers its fixed calendar time in UTC.
    static std::tm UTCTime(std::time_t when);

    // While one lives, Now answers `now` and LocalTime answers `local`.
    class CFixed
    {
    public:
        CFixed(std::time_t now, const std::tm& local);
        ~CFixed();
        CFixed(const CFixed&) = delete;
        CFixed& operator=(const CFixed&) = delete;

    private:
        const CFixed* fPrevious;
        std::time_t fNow;
        std::tm fLocal;
        friend class CScriptClock;
    };
};

// "YYYY:MM:DDThh:mm:00" of the local time now; the seconds always read 00.
TXString GetTimeStamp();
TXString FormatTimeStamp(const std::tm& local);
// "YYYY-MM-DDThh:mm:ssZ", the ISO form of a UTC time (wiki revisions carry it).
TXString FormatUTCTimeStamp(const std::tm& utc);
} // namespace QXFC::Tools
