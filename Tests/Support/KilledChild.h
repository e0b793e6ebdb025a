// A piece of work run in a child process, killed (SIGKILL) after a delay when
// one is given: what a user's kill or a crash leaves is what the parent finds.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace KilledChild
{
// True when the work ran to its end (not killed, nothing thrown).
inline bool Run(const std::function<void()>& work, std::optional<std::chrono::microseconds> delay)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        int status = 0;
        try
        {
            work();
        }
        catch (...)
        {
            status = 1;
        }
        ::_exit(status);
    }
    if (child < 0) return false;
    if (delay)
    {
        std::this_thread::sleep_for(*delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        continue;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace KilledChild
