#include "ScriptLiterals.h"

#include "Framework/Tools/TXStringExt.h"

#include <cstdio>
#include <cstring>

namespace QXFC::Tools
{
std::vector<TXString> CutIntoLines(const TXString& text)
{
    std::vector<TXString> lines;
    // Without a CR there is no pair to fold: the text is cut as it stands.
    if (std::memchr(text.GetCharPtr(), '\r', text.GetLength()) == nullptr)
    {
        TXStringExt::Tokenize(text, lines, "\n", 1);
        return lines;
    }
    TXString breaks(text);
    breaks.Replace("\r\n", "\n");
    breaks.Replace("\n\r", "\n");
    TXStringExt::Tokenize(breaks, lines, "\r\n", 2);
    return lines;
}

TXString MarkupText(const TXString& text, bool oneLine)
{
    TXString escaped;
    escaped.Init(text.GetLength() + text.GetLength() / 8);
    for (uint32_t i = 0; i < text.GetLength(); ++i)
    {
        switch (const char c = text[i])
        {
        case '&':
            escaped << "&amp;";
            break;
        case '<':
            escaped << "&lt;";
            break;
        case '>':
            escaped << "&gt;";
            break;
        case '"':
            escaped << "&quot;";
            break;
        case '\r':
        case '\n':
            escaped << (oneLine ? ' ' : c);
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') escaped << c;
        }
    }
    return escaped;
}

std::string KestrinLiteral(const std::string& text)
{
    // Quoted runs and Chr() of the line breaks between them, joined with "+".
    std::vector<std::string> parts;
    std::string run;
    bool inRun = false;
    for (const char c : text)
    {
        if (c == '\r' || c == '\n')
        {
            if (inRun) parts.push_back("'" + run + "'");
            run.clear();
            inRun = false;
            parts.push_back(c == '\r' ? "Chr(13)" : "Chr(10)");
            continue;
        }
        inRun = true;
        run += c;
        if (c == '\'') run += '\'';
    }
    if (inRun || parts.empty()) parts.push_back("'" + run + "'");
    std::string out;
    for (const auto& part : parts)
        out += (out.empty() ? "" : " + ") + part;
    return out;
}

namespace
{
// Backslash escapes shared by Python and C literals; they differ in the quote
// and in how other control bytes are spelled (C's hex escapes would swallow
// following hex digits, so C takes octal).
std::string BackslashLiteral(const std::string& text, char quote, const char* controlFormat, bool quoted)
{
    std::string out;
    if (quoted) out += quote;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == quote)
            out += {'\\', c};
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, controlFormat, byte);
            out += escape;
        }
        else
            out += c;
    }
    if (quoted) out += quote;
    return out;
}
} // namespace

std::string PythonLiteral(const std::string& text, bool quoted)
{
    return BackslashLiteral(text, '\'', "\\x%02x", quoted);
}

std::string CLiteral(const std::string& text, bool quoted)
{
    return BackslashLiteral(text, '"', "\\%03o", quoted);
}
} // namespace QXFC::Tools
