// The host's progress dialog and information bar in the stand-in host. Each
// object records what the module asks of it, in order, so tests can read a
// job's progress; a progress dialog's cancel query answers true from a chosen
// step on, as a user's press of its cancel button would. When stderr is a
// terminal, the steps also draw a bar there. A test withdraws either from the
// registry to play a host that offers none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StandIn
{
class Registry;

struct ProgressRecord
{
    std::string title; // application encoding, as the module sent it
    bool open = false;
    bool closed = false;
    int32_t stepSize = 0;
    int32_t stepCount = 0;
    std::string texts[3];
    int32_t steps = 0;
    int32_t cancelQueries = 0;
    bool cancelled = false; // a cancel query answered true
    std::vector<bool> taskFlags;
    // Every text set, in order, for tests of a job's sequence.
    std::vector<std::string> textLog;
};

struct InfoBarRecord
{
    std::string caption;
    int16_t range = 0;
    int32_t steps = 0; // the sum of the counts stepped
    int32_t starts = 0;
    int32_t ends = 0;
};

class ProgressService
{
public:
    // The progress dialogs' cancel queries answer true once this many steps
    // were made (0: never).
    void CancelAtStep(int32_t step) { fCancelAt = step; }
    int32_t CancelStep() const { return fCancelAt; }

    // One record per progress dialog and per info bar made, in order.
    const std::vector<ProgressRecord>& Dialogs() const { return fDialogs; }
    const std::vector<InfoBarRecord>& InfoBars() const { return fInfoBars; }

    void Install(Registry& registry);

    // For the objects.
    std::size_t NewDialog();
    std::size_t NewInfoBar();
    ProgressRecord& Dialog(std::size_t index) { return fDialogs[index]; }
    InfoBarRecord& InfoBar(std::size_t index) { return fInfoBars[index]; }
    // Draws a bar on stderr when it is a terminal.
    static void DrawBar(const std::string& caption, int32_t done, int32_t total);

private:
    int32_t fCancelAt = 0;
    std::vector<ProgressRecord> fDialogs;
    std::vector<InfoBarRecord> fInfoBars;
};
} // namespace StandIn
