#include "CStdFileWrapper.h"

#include "Framework/Tools/ScriptLiterals.h"

namespace KXFR::Data
{
using Quadrix::Filing::kFilingFailed;

CStdFileWrapper::CStdFileWrapper()
{
    m_file.Query(Quadrix::Filing::IID_StdFile);
}

int32_t CStdFileWrapper::OpenNewWrite(Quadrix::Filing::IFileIdentifier* file)
{
    if (m_file == nullptr || file == nullptr) return kFilingFailed;
    const int32_t result = m_file->OpenNewWrite(file);
    m_open = result == 0;
    return result;
}

void CStdFileWrapper::WriteStringLine(const TXString& text)
{
    if (m_lineOpen && !m_lines.empty())
        m_lines.back() << text;
    else
        m_lines.push_back(text);
    m_lineOpen = false;
}

void CStdFileWrapper::WriteNewLine()
{
    if (!m_lineOpen) m_lines.emplace_back();
    m_lineOpen = false;
}

void CStdFileWrapper::Write(const TXString& text, bool)
{
    if (!m_lineOpen)
    {
        m_lines.emplace_back();
        m_lineOpen = true;
    }
    m_lines.back() << text;
}

void CStdFileWrapper::Abandon()
{
    m_lines.clear();
    m_lineOpen = false;
    m_open = false;
    m_file.Query(Quadrix::Filing::IID_StdFile);
}

int32_t CStdFileWrapper::Close()
{
    std::vector<TXString> lines;
    lines.swap(m_lines);
    m_lineOpen = false;
    if (m_file == nullptr || !m_open) return kFilingFailed;
    m_open = false;

    bool written = m_file->SetOption(1) == 0;
    for (const TXString& line : lines)
    {
        // The host takes one line per write; a text ending in a break ends with
        // an empty line, as it would on a host that wrote the break itself.
        std::vector<TXString> pieces = QXFC::Tools::CutIntoLines(line);
        const char last = line.IsEmpty() ? '\n' : line[line.GetLength() - 1];
        if (last == '\r' || last == '\n') pieces.emplace_back();
        for (const TXString& piece : pieces)
            written = m_file->WriteLine(piece.GetCharPtr()) == 0 && written;
    }
    // A file whose lines did not all go out is not closed, so the host keeps
    // the file it had.
    if (!written) return kFilingFailed;
    return m_file->Close() == 0 ? 0 : kFilingFailed;
}
} // namespace KXFR::Data
