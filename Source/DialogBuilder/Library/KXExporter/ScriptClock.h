// The clock of the script generators: the banner's time stamp and the test
// run's random seed read it, so tests can fix both the calendar time and the
// local time it reads as.
#pragma once

#include "Framework/Base/TXString.h"

#include <ctime>

namespace DialogBuilder::Library::KXExporter
{
class CScriptClock
{
public:
    // Calendar time in seconds.
    static std::time_t Now();
    // `when` as local time.
    static std::tm LocalTime(std::time_t when);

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
} // namespace DialogBuilder::Library::KXExporter
