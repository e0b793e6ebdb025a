/*
 * Registers factories for progress dialogs and info bars. Each created object adds a record to the
 * service and logs every call into it. A text progress bar is drawn on stderr, but only when
 * stderr is a terminal. A dialog reports that it has been cancelled once its step count reaches
 * the service's CancelStep, which lets tests run both completed and cancelled progress.
 */
#include "ProgressService.h"

#include "Filing/RefCounted.h"
#include "Quadrix/UIInterfaces.h"
#include "Registry/Registry.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace StandIn
{
namespace
{
// Records by index: the service's vector may grow while an object lives.
class RecordingProgressDialog final : public RefCounted<Quadrix::UI::IProgressDialog>
{
public:
    // The record index is taken once, at construction, so each dialog writes only to its own
    // record.
    explicit RecordingProgressDialog(ProgressService& service)
        : fService(service), fIndex(service.NewDialog())
    {
    }

    int32_t Open(const char* title) override
    {
        Record().title = title != nullptr ? title : "";
        Record().open = true;
        return 0;
    }
    int32_t Close() override
    {
        Record().closed = true;
        // The bar line is cleared only if this dialog drew at least one step.
        if (Record().steps > 0) ProgressService::DrawBar({}, -1, 0);
        return 0;
    }
    int32_t SetStepSize(int32_t size) override
    {
        Record().stepSize = size;
        return 0;
    }
    int32_t SetStepCount(int32_t count) override
    {
        Record().stepCount = count;
        return 0;
    }
    int32_t SetText(const char* text) override { return Text(0, text); }
    int32_t SetSecondText(const char* text) override { return Text(1, text); }
    int32_t SetThirdText(const char* text) override { return Text(2, text); }
    int32_t IsCancelled(bool& cancelled) override
    {
        ProgressRecord& record = Record();
        ++record.cancelQueries;
        const int32_t at = fService.CancelStep();
        // A CancelStep of 0 or less never cancels. With 3, the queries made after the third DoStep
        // answer true. The recorded flag stays set once any query has answered true.
        cancelled = at > 0 && record.steps >= at;
        record.cancelled = record.cancelled || cancelled;
        return 0;
    }
    int32_t DoStep() override
    {
        ProgressRecord& record = Record();
        ++record.steps;
        // The amount done is steps times the step size, or times 1 when the size is 0 or less. For
        // example, 4 steps of size 5 against a count of 100 give 20/100.
        ProgressService::DrawBar(record.texts[0], record.steps * (record.stepSize > 0 ? record.stepSize : 1),
                                 record.stepCount);
        return 0;
    }
    int32_t BeginTask(bool starting) override
    {
        Record().taskFlags.push_back(starting);
        return 0;
    }

private:
    ProgressRecord& Record() { return fService.Dialog(fIndex); }
    // Indexes 0 to 2 hold the three texts. Each call also appends the text to the log, so repeated
    // texts stay visible.
    int32_t Text(int which, const char* text)
    {
        Record().texts[which] = text != nullptr ? text : "";
        Record().textLog.push_back(Record().texts[which]);
        return 0;
    }

    ProgressService& fService;
    std::size_t fIndex;
};

class RecordingInfoBar final : public RefCounted<Quadrix::UI::IInfoBar>
{
public:
    explicit RecordingInfoBar(ProgressService& service) : fService(service), fIndex(service.NewInfoBar()) {}

    int32_t StartProgress(const char* caption, int16_t range) override
    {
        InfoBarRecord& record = fService.InfoBar(fIndex);
        record.caption = caption != nullptr ? caption : "";
        record.range = range;
        // Steps are not reset when progress restarts, so they add up across starts.
        ++record.starts;
        return 0;
    }
    int32_t Step(int32_t count) override
    {
        InfoBarRecord& record = fService.InfoBar(fIndex);
        record.steps += count;
        ProgressService::DrawBar(record.caption, record.steps, record.range);
        return 0;
    }
    int32_t EndProgress() override
    {
        // Counts each end and clears the bar line.
        ++fService.InfoBar(fIndex).ends;
        ProgressService::DrawBar({}, -1, 0);
        return 0;
    }

private:
    ProgressService& fService;
    std::size_t fIndex;
};
} // namespace

std::size_t ProgressService::NewDialog()
{
    fDialogs.emplace_back();
    return fDialogs.size() - 1;
}

std::size_t ProgressService::NewInfoBar()
{
    fInfoBars.emplace_back();
    return fInfoBars.size() - 1;
}

void ProgressService::DrawBar(const std::string& caption, int32_t done, int32_t total)
{
    // Drawing is skipped unless stderr is a terminal; a negative amount done only clears the
    // current line.
    if (::isatty(STDERR_FILENO) == 0) return;
    if (done < 0)
    {
        std::fputs("\r\033[K", stderr);
        return;
    }
    constexpr int kWidth = 30;
    // The product is computed in 64 bits and capped at the full width. For example, 20 of 100
    // fills 6 of 30 cells, and going past the total stays at 30. A total of 0 or less leaves the
    // bar empty.
    const int filled =
        total > 0 ? static_cast<int>(std::min<int64_t>(kWidth, int64_t{done} * kWidth / total)) : 0;
    // The fill is taken from the 30-character run of '=', and the rest is padded with spaces. The
    // caption is cut to 40 characters.
    std::fprintf(stderr, "\r\033[K[%.*s%*s] %d/%d %.40s", filled,
                 "==============================", kWidth - filled, "", done, total, caption.c_str());
    std::fflush(stderr);
}

void ProgressService::Install(Registry& registry)
{
    // Each request to the registry creates a new recording object, and so a new record in the
    // service.
    registry.OfferFactory(Quadrix::UI::IID_ProgressDialog,
                          [this]() -> IQXUnknown*
                          { return (new RecordingProgressDialog(*this))->ForRegistry(); });
    registry.OfferFactory(Quadrix::UI::IID_InfoBar,
                          [this]() -> IQXUnknown* { return (new RecordingInfoBar(*this))->ForRegistry(); });
}
} // namespace StandIn
