/*
 * Commits generated text files and reports the outcome in alerts. A CGeneratedFile holds the
 * module-wide count of text growth failures from when its writer began. Close and FinishAll first
 * compare that count with the current one and mark the text failed if it differs, so a cut text is
 * refused rather than written. Then they commit, and only after that report what the commit
 * settled in the folder. A failure of the set's own writing is told last.
 */
#include "GeneratedFile.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/AlertText.h"
#include "Framework/UI/SettledWrites.h"

namespace DialogBuilder::Library
{
namespace
{
constexpr short kNotWrittenText = 132;
} // namespace

// Names only the file's output path, because there is no cause to give.
void AlertNotWritten(Quadrix::Filing::IFileIdentifier* file)
{
    QXFC::QXUI::QXDialog::AlertCritical(
        QXFC::QXUI::CAlertText::WithPath(Controls::BuilderText(kNotWrittenText),
                                         QXFC::Tools::OutputPath(file)),
        TXString());
}

// The cause goes in parentheses after the path that problem.fPath holds.
void AlertNotWritten(const QXFC::Tools::SOutputProblem& problem)
{
    QXFC::QXUI::QXDialog::AlertCritical(
        QXFC::QXUI::CAlertText::WithPath(Controls::BuilderText(kNotWrittenText), problem.fPath,
                                         " (" + problem.fCause + ")"),
        TXString());
}

bool TellSettled(const QXFC::Tools::SSettledWrites& settled, Quadrix::Filing::IFileIdentifier* first)
{
    return QXFC::QXUI::TellSettled(settled, QXFC::Tools::FolderOf(first).Get());
}

// True if the text was already marked failed, or if any text anywhere in the module failed to grow
// since fTextMark was taken, even when no marking has happened yet.
bool CGeneratedFile::Failed() const
{
    return Text().Failed() || QXFC::TextGrowthFailures() != fTextMark;
}

void CGeneratedFile::MarkCutTexts()
{
    if (QXFC::TextGrowthFailures() != fTextMark) Text().MarkFailed("the module ran out of memory");
}

// The texts are marked before the base Close commits, so that a cut text makes the commit fail.
// The settling is told whatever Close returns, and Close's own value is passed through unchanged.
int32_t CGeneratedFile::Close()
{
    MarkCutTexts();
    const int32_t closed = COutputStdFile::Close();
    TellSettled(Settled(), Target());
    return closed;
}

bool CGeneratedFile::FinishAll(
    const std::vector<CGeneratedFile*>& files,
    const std::vector<std::pair<Quadrix::Filing::IFileIdentifier*, QXFC::Tools::ScratchWriter>>& others,
    const FailureTeller& tellFailure)
{
    // CommitAll takes the base file type, so the generated files are gathered as COutputStdFile
    // pointers in their given order.
    std::vector<QXFC::Tools::COutputStdFile*> set;
    for (CGeneratedFile* file : files)
    {
        // Each file is marked before the commit, so one cut text in any file stops the whole set.
        file->MarkCutTexts();
        set.push_back(file);
    }
    QXFC::Tools::SOutputProblem problem;
    QXFC::Tools::SSettledWrites settled, unfinished;
    const bool written = QXFC::Tools::COutputStdFile::CommitAll(set, &problem, others, &settled, &unfinished);
    // The folder named in the settling and unfinished alerts comes from the first generated file's
    // target. If there are none it comes from the first host-written target, and if there are no
    // files at all it is null.
    Quadrix::Filing::IFileIdentifier* first = !files.empty()    ? files.front()->Target()
                                              : !others.empty() ? others.front().first
                                                                : nullptr;
    // An interrupted set left unfinished is the failure's whole story.
    if (!TellSettled(settled, first)) return false;
    // The settling has already been told, so a whole write needs no further alert.
    if (written) return true;
    // Stopped midway: the files replaced and those that wait, which the next sweep puts in place.
    if (!QXFC::QXUI::TellUnfinished(unfinished, QXFC::Tools::FolderOf(first).Get())) return false;
    // A caller's teller replaces the standard alert. Either way the answer is false.
    if (tellFailure)
        tellFailure(problem);
    else
        AlertNotWritten(problem);
    return false;
}
} // namespace DialogBuilder::Library
