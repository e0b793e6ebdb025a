#include "CStdFileWrapper.h"

#include "Framework/Tools/ScriptLiterals.h"

#include <algorithm>
#include <cstring>

namespace KXFR::Data
{
using Quadrix::Filing::kFilingFailed;

namespace
{
std::string_view View(const TXString& text)
{
    return {text.GetCharPtr(), text.GetLength()};
}

// One step of reading a line's breaks: each `first` `second` pair, from the
// left, becomes one LF.
void JoinBreakPairs(std::string_view text, char first, char second, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool pair = text[i] == first && i + 1 < text.size() && text[i + 1] == second;
        out += pair ? '\n' : text[i];
        if (pair) ++i;
    }
}

// True when a break follows a byte that may lead a double-byte character, so
// that only the text's own search can tell whether the break is a character.
bool AfterPossibleLeadByte(std::string_view text)
{
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((text[i] == '\r' || text[i] == '\n') &&
            (text[i - 1] == '\0' || static_cast<unsigned char>(text[i - 1]) >= 0x80))
            return true;
    return false;
}
} // namespace

CStdFileWrapper::CStdFileWrapper() = default;

int32_t CStdFileWrapper::OpenNewWrite(Quadrix::Filing::IFileIdentifier* file)
{
    QXCOMPtr<Quadrix::Filing::IStdFile> host;
    if (file == nullptr || host.Query(Quadrix::Filing::IID_StdFile) != 0) return kFilingFailed;
    m_target = file;
    m_open = true;
    return 0;
}

void CStdFileWrapper::Keep(std::string_view line)
{
    const auto put = [this](std::string_view piece) { m_text.WriteLine(piece); };
    // The host takes one line per write; a text ending in a break ends with an
    // empty line, as it would on a host that wrote the break itself. CR LF,
    // then LF CR, read as one break, then every CR or LF ends a piece. A break
    // right after a byte that may lead a double-byte character is left to the
    // text's own search.
    const bool pairs = line.find('\r') != std::string_view::npos;
    if (pairs && AfterPossibleLeadByte(line))
    {
        TXString text;
        text.SetEqual(line.data(), static_cast<uint32_t>(line.size()));
        for (const TXString& cutPiece : QXFC::Tools::CutIntoLines(text))
            put(View(cutPiece));
    }
    else
    {
        std::string joined, paired;
        std::string_view cut = line;
        if (pairs)
        {
            JoinBreakPairs(line, '\r', '\n', joined);
            JoinBreakPairs(joined, '\n', '\r', paired);
            cut = paired;
        }
        std::size_t start = 0;
        for (std::size_t i = 0; i < cut.size(); ++i)
            if (cut[i] == '\r' || cut[i] == '\n')
            {
                put(cut.substr(start, i - start));
                start = i + 1;
            }
        if (start < cut.size() || cut.empty()) put(cut.substr(start));
    }
    const char last = line.empty() ? '\0' : line.back();
    if (last == '\r' || last == '\n') put({});
}

void CStdFileWrapper::WriteStringLine(const TXString& text)
{
    if (m_lineOpen)
    {
        m_openLine += View(text);
        Keep(m_openLine);
    }
    else
    {
        Keep(View(text));
    }
    m_lineOpen = false;
}

void CStdFileWrapper::WriteNewLine()
{
    if (m_lineOpen)
        Keep(m_openLine);
    else
        Keep({});
    m_lineOpen = false;
}

void CStdFileWrapper::Write(const TXString& text, bool)
{
    if (!m_lineOpen)
    {
        m_openLine.clear();
        m_lineOpen = true;
    }
    m_openLine += View(text);
}

std::vector<TXString> CStdFileWrapper::GetLines() const
{
    std::vector<TXString> lines = m_text.Lines();
    if (m_lineOpen)
        lines.emplace_back().SetEqual(m_openLine.data(), static_cast<uint32_t>(m_openLine.size()));
    return lines;
}

QXFC::Tools::COutputFile& CStdFileWrapper::Text()
{
    if (m_lineOpen) WriteNewLine();
    return m_text;
}

void CStdFileWrapper::Abandon()
{
    m_text.Clear();
    m_openLine.clear();
    m_lineOpen = false;
    m_open = false;
}

int32_t CStdFileWrapper::Close()
{
    m_problem = {};
    if (!m_open)
    {
        Abandon();
        return kFilingFailed;
    }
    QXFC::Tools::COutputSet set;
    set.Add(m_target.Get(), Text());
    const bool written = set.Commit();
    if (!written) m_problem = set.Problems().front();
    Abandon();
    return written ? 0 : kFilingFailed;
}
} // namespace KXFR::Data
