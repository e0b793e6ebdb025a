/*
 * Answers the calendar time and its local and UTC readings, from the system unless a CFixed is
 * alive. Each CFixed becomes the answer on construction and links to the one it replaced, so fixed
 * clocks nest as a stack and must end in reverse order of creation.
 */
#include "ScriptClock.h"

namespace QXFC::Tools
{
namespace
{
const CScriptClock::CFixed* sFixedClock = nullptr;
} // namespace

CScriptClock::CFixed::CFixed(std::time_t now, const std::tm& local)
    : fPrevious(sFixedClock), fNow(now), fLocal(local)
{
    // The newest fixed clock wins until its destructor puts back the one it found.
    sFixedClock = this;
}

CScriptClock::CFixed::~CFixed()
{
    sFixedClock = fPrevious;
}

std::time_t CScriptClock::Now()
{
    return sFixedClock != nullptr ? sFixedClock->fNow : std::time(nullptr);
}

std::tm CScriptClock::LocalTime(std::time_t when)
{
    // While a clock is fixed, `when` is ignored and the fixed local time comes back, even for a
    // time other than fNow.
    if (sFixedClock != nullptr) return sFixedClock->fLocal;
    std::tm local{};
    // A time localtime_r cannot convert gives a zeroed tm.
    if (localtime_r(&when, &local) == nullptr) local = std::tm{};
    return local;
}

std::tm CScriptClock::UTCTime(std::time_t when)
{
    std::tm utc{};
    if (gmtime_r(&when, &utc) == nullptr) utc = std::tm{};
    return utc;
}

TXString FormatTimeStamp(const std::tm& local)
{
    TXString stamp;
    // tm_year counts from 1900 and tm_mon from 0, so tm_mon 0 prints as "01"; the seconds are
    // written as a literal 00.
    stamp.Format("%.4d:%.2d:%.2dT%.2d:%.2d:00", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour, local.tm_min);
    return stamp;
}

TXString FormatUTCTimeStamp(const std::tm& utc)
{
    TXString stamp;
    stamp.Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                 utc.tm_hour, utc.tm_min, utc.tm_sec);
    return stamp;
}

TXString GetTimeStamp()
{
    return FormatTimeStamp(CScriptClock::LocalTime(CScriptClock::Now()));
}
} // namespace QXFC::Tools
