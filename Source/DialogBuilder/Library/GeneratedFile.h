// A text file the dialog builder generates: the writers write line after line
// through the host's text-file interface, and the lines are kept until Finish
// puts the file in place whole, or several files together (FinishAll), so that
// a failure, a cancel or a text that could not grow (the module's memory ran
// out since the file was made, or since the mark its writer took before it
// began building texts) replaces no file. A failure is told with a critical
// alert naming the file and the cause. A file dropped unfinished writes nothing.
// Files put in place together whose last step failed for some after others
// had taken their places are told as such: which were replaced, which wait,
// and that the next save or export in the folder puts them in place first.
#pragma once

#include "Framework/Base/TextGrowth.h"
#include "Framework/Tools/OutputSet.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace DialogBuilder::Library
{
class CGeneratedFile final : public QXFC::Tools::COutputStdFile
{
public:
    CGeneratedFile() = default;
    // `textMark`: QXFC::TextGrowthFailures() when the writer began.
    explicit CGeneratedFile(uint64_t textMark) : fTextMark(textMark) {}

    // Tells the failure of a set's own writing (not what its folders' settling
    // left there, which is told first).
    using FailureTeller = std::function<void(const QXFC::Tools::SOutputProblem&)>;

    // Puts the file in place: true when it was written whole; otherwise false
    // after an alert naming the file and the cause.
    bool Finish() { return FinishAll({this}); }
    // The files put in place together, with any files the host writes
    // (`others`, by target): none replaced unless all are. A failure is told by
    // `tellFailure` when given (a writer of `others` that refused for a reason
    // of its own tells that instead), else by AlertNotWritten.
    static bool
    FinishAll(const std::vector<CGeneratedFile*>& files,
              const std::vector<std::pair<Quadrix::Filing::IFileIdentifier*, QXFC::Tools::ScratchWriter>>&
                  others = {},
              const FailureTeller& tellFailure = {});
    bool Failed() const;
    // Puts the file in place without an alert of its own failure: 0 when it
    // was written whole. What its folder's settling did first is told.
    int32_t Close() override;

private:
    // A text cut short by a failed growth would be written as if whole.
    void MarkCutTexts();

    uint64_t fTextMark = QXFC::TextGrowthFailures();
};

// Tells what putting generated files in place settled in their folders first
// (`first`: a file of the set): an interrupted save or export finished or
// undone is told in an inform alert; one that could not be finished in a
// critical alert, as nothing was written over it: the answer is false then.
bool TellSettled(const QXFC::Tools::SSettledWrites& settled, Quadrix::Filing::IFileIdentifier* first);

// The critical alert for a file that could not be written whole.
void AlertNotWritten(Quadrix::Filing::IFileIdentifier* file);
// The same, naming the cause too.
void AlertNotWritten(const QXFC::Tools::SOutputProblem& problem);
} // namespace DialogBuilder::Library
