// The processor time the calling thread has used: a bound on it holds however
// busy the machine is, where a bound on the wall clock fails on a loaded one.
// For the tests that guard against quadratic work.
#pragma once

#include <chrono>
#include <ctime>

namespace CpuTime
{
inline std::chrono::nanoseconds OfThisThread()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
} // namespace CpuTime
