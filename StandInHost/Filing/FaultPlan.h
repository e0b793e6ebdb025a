// Failure injection for the host's file writes: the nth write, close, rename or
// removal (counted from 1 since the plan was last cleared) fails with a chosen error, as
// a full disk (ENOSPC) or a failing device (EIO) would make it fail. Steps are
// counted whether or not one is set to fail, so a test can first count the
// steps of a job and then fail each in turn. A step may also stop the process
// there (kProcessKilled), as a kill or a crash would.
#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unistd.h>
#include <vector>

namespace StandIn
{
enum class FileStep
{
    Write,  // one write of bytes to the file system
    Close,  // the flush to disk and close of a finished file
    Rename, // the finished file taking its target's place
    Remove, // a file removed on the module's request
};

class FaultPlan
{
public:
    static constexpr std::size_t kSteps = 4;
    // The "error" that kills the process (SIGKILL) at its step.
    static constexpr int kProcessKilled = std::numeric_limits<int>::min();

    // The nth step of that kind fails with `error` (an errno value). Several
    // steps of a kind may be set (one failing, a later one killing).
    void FailAt(FileStep step, uint64_t n, int error)
    {
        for (Fault& fault : mFaults[Index(step)])
            if (fault.n == n)
            {
                fault.error = error;
                return;
            }
        mFaults[Index(step)].push_back({n, error});
    }
    // Counts start afresh and nothing fails.
    void Clear()
    {
        mCount = {};
        mFaults = {};
    }
    // Counts one step; the error it must fail with, or 0.
    int Take(FileStep step)
    {
        const std::size_t i = Index(step);
        const uint64_t n = ++mCount[i];
        int error = 0;
        for (const Fault& fault : mFaults[i])
            if (fault.n == n) error = fault.error;
        if (error == kProcessKilled) ::kill(::getpid(), SIGKILL);
        return error;
    }
    uint64_t Count(FileStep step) const { return mCount[Index(step)]; }

private:
    struct Fault
    {
        uint64_t n;
        int error;
    };
    static std::size_t Index(FileStep step) { return static_cast<std::size_t>(step); }

    std::array<uint64_t, kSteps> mCount{};
    std::array<std::vector<Fault>, kSteps> mFaults{};
};
} // namespace StandIn
