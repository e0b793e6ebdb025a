#include "CStdFileWrapper.h"

#include "Framework/Tools/ScriptLiterals.h"

#include <algorithm>
#include <cstring>

namespace KXFR::Data
{
using Quadrix::Filing::kFilingFailed;

namespace
{
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kLengthSize = sizeof(uint32_t);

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

void CStdFileWrapper::Keep(std::string_view line)
{
    const std::size_t record = kLengthSize + line.size();
    if (m_blocks.empty() || m_blocks.back().size() + record > m_blocks.back().capacity())
        m_blocks.emplace_back().reserve(std::max(kBlockSize, record));
    std::string& block = m_blocks.back();
    const auto length = static_cast<uint32_t>(line.size());
    char prefix[kLengthSize];
    std::memcpy(prefix, &length, kLengthSize);
    block.append(prefix, kLengthSize);
    block.append(line);
}

template <class Visit> void CStdFileWrapper::ForEachLine(Visit visit) const
{
    for (const std::string& block : m_blocks)
        for (std::size_t at = 0; at < block.size();)
        {
            uint32_t length = 0;
            std::memcpy(&length, block.data() + at, kLengthSize);
            visit(std::string_view(block.data() + at + kLengthSize, length));
            at += kLengthSize + length;
        }
    if (m_lineOpen) visit(std::string_view(m_openLine));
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
    std::vector<TXString> lines;
    ForEachLine(
        [&](std::string_view line)
        {
            TXString& text = lines.emplace_back();
            text.SetEqual(line.data(), static_cast<uint32_t>(line.size()));
        });
    return lines;
}

void CStdFileWrapper::Abandon()
{
    m_blocks.clear();
    m_openLine.clear();
    m_lineOpen = false;
    m_open = false;
    m_file.Query(Quadrix::Filing::IID_StdFile);
}

int32_t CStdFileWrapper::Close()
{
    const auto forget = [this]
    {
        m_blocks.clear();
        m_openLine.clear();
        m_lineOpen = false;
    };
    if (m_file == nullptr || !m_open)
    {
        forget();
        return kFilingFailed;
    }
    m_open = false;

    bool written = m_file->SetOption(1) == 0;
    std::string joined, paired, piece;
    const auto writePiece = [&](std::string_view text)
    {
        piece.assign(text);
        written = m_file->WriteLine(piece.c_str()) == 0 && written;
    };
    ForEachLine(
        [&](std::string_view line)
        {
            // The host takes one line per write; a text ending in a break ends
            // with an empty line, as it would on a host that wrote the break itself.
            // CR LF, then LF CR, read as one break, then every CR or LF ends a
            // piece. A break right after a byte that may lead a double-byte
            // character is left to the text's own search.
            const bool pairs = line.find('\r') != std::string_view::npos;
            if (pairs && AfterPossibleLeadByte(line))
            {
                TXString text;
                text.SetEqual(line.data(), static_cast<uint32_t>(line.size()));
                for (const TXString& cutPiece : QXFC::Tools::CutIntoLines(text))
                    writePiece(View(cutPiece));
            }
            else
            {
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
                        writePiece(cut.substr(start, i - start));
                        start = i + 1;
                    }
                if (start < cut.size()) writePiece(cut.substr(start));
            }
            const char last = line.empty() ? '\n' : line.back();
            if (last == '\r' || last == '\n') writePiece({});
        });
    forget();
    // A file whose lines did not all go out is not closed, so the host keeps
    // the file it had.
    if (!written) return kFilingFailed;
    return m_file->Close() == 0 ? 0 : kFilingFailed;
}
} // namespace KXFR::Data
