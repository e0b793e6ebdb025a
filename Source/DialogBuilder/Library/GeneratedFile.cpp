#include "GeneratedFile.h"

#include "DialogBuilder/Controls/BuilderTexts.h"
#include "Framework/UI/QXDialog.h"

namespace DialogBuilder::Library
{
namespace
{
constexpr short kNotWrittenText = 132;
} // namespace

void AlertNotWritten(Quadrix::Filing::IFileIdentifier* file)
{
    TXString text = Controls::BuilderText(kNotWrittenText);
    text << QXFC::Tools::OutputPath(file);
    QXFC::QXUI::QXDialog::AlertCritical(text, TXString());
}

void AlertNotWritten(const QXFC::Tools::SOutputProblem& problem)
{
    TXString text = Controls::BuilderText(kNotWrittenText);
    text << problem.fPath << " (" << problem.fCause << ")";
    QXFC::QXUI::QXDialog::AlertCritical(text, TXString());
}

bool CGeneratedFile::Failed() const
{
    return Text().Failed() || QXFC::TextGrowthFailures() != fTextMark;
}

void CGeneratedFile::MarkCutTexts()
{
    if (QXFC::TextGrowthFailures() != fTextMark) Text().MarkFailed("the module ran out of memory");
}

int32_t CGeneratedFile::Close()
{
    MarkCutTexts();
    return COutputStdFile::Close();
}

bool CGeneratedFile::FinishAll(
    const std::vector<CGeneratedFile*>& files,
    const std::vector<std::pair<Quadrix::Filing::IFileIdentifier*, QXFC::Tools::ScratchWriter>>& others)
{
    std::vector<QXFC::Tools::COutputStdFile*> set;
    for (CGeneratedFile* file : files)
    {
        file->MarkCutTexts();
        set.push_back(file);
    }
    QXFC::Tools::SOutputProblem problem;
    if (QXFC::Tools::COutputStdFile::CommitAll(set, &problem, others)) return true;
    AlertNotWritten(problem);
    return false;
}
} // namespace DialogBuilder::Library
