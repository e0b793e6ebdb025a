#include "DocLinks.h"

#include "FunctionReference/Data/CItemData.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/StringCaseCompare.h"
#include "Framework/Tools/ScriptLiterals.h"
#include "Framework/Tools/TXStringExt.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace KXFR::Data
{
using QXFC::Tools::TXStringExt;

namespace
{
struct SDocTargetRules
{
    bool fFigures;      // pictures become markup; otherwise their links go
    bool fNotes;        // notes are inserted; otherwise their links go
    bool fEscapeTexts;  // inserted names and note texts are escaped like the text around them
    bool fEscapeMarkup; // inserted markup is text of an XML file, escaped too
};

// In the order of EDocTarget.
constexpr SDocTargetRules kTargetRules[] = {
    {true, true, false, false},  // engine help
    {true, true, true, false},   // HTML
    {true, true, true, true},    // MediaWiki
    {false, true, false, false}, // DEF
    {false, false, false, false} // Python help
};

const char* const kBadFigure = "Illegal Doc Link [[fig:]] - Bad image name specified.";
const char* const kBadNote = "Illegal Doc Link [[note:]] - Bad image name specified.";
// Notes that link to notes grow a text; beyond this many characters no further
// note is inserted.
constexpr uint32_t kExpandedLimit = 1u << 20;

bool At(const TXString& text, uint32_t pos, const char* keyword)
{
    const uint32_t n = static_cast<uint32_t>(std::strlen(keyword));
    return pos + n <= text.GetLength() && strnicmp(text.GetCharPtr() + pos, keyword, n) == 0;
}

// The name of a [[form:name]] link whose name starts at `begin`: up to the
// first "]", which must be followed by a second; `end` follows the link. False
// for a link that is not closed so.
bool LinkName(const TXString& text, uint32_t begin, TXString& name, uint32_t& end)
{
    const int32_t close = text.Find(']', static_cast<int32_t>(begin));
    if (close < 0 || text[static_cast<uint32_t>(close) + 1] != ']') return false;
    name = text.Mid(begin, static_cast<uint32_t>(close) - begin);
    end = static_cast<uint32_t>(close) + 2;
    return true;
}

// The GIF logical-screen size at offsets 6 and 8, little-endian; false when the
// file is too short or cannot be read.
bool ReadPictureSize(Quadrix::Filing::IFileIdentifier* file, uint16_t& width, uint16_t& height)
{
    QXCOMPtr<Quadrix::Filing::IRawOSFile> raw;
    if (raw.Query(Quadrix::Filing::IID_RawOSFile) != 0 || raw->Open(file, true, false, true, false) != 0)
        return false;
    uint8_t bytes[2][2] = {};
    uint64_t count[2] = {2, 2};
    const bool read = raw->Read(6, count[0], bytes[0]) == 0 && count[0] == 2 &&
                      raw->Read(8, count[1], bytes[1]) == 0 && count[1] == 2;
    raw->Close();
    width = static_cast<uint16_t>(bytes[0][0] | bytes[0][1] << 8);
    height = static_cast<uint16_t>(bytes[1][0] | bytes[1][1] << 8);
    return read;
}
} // namespace

TXString FirstLine(const TXString& text)
{
    const int32_t end = text.FindOneOf("\r\n");
    return end < 0 ? text : text.Mid(0, static_cast<uint32_t>(end));
}

TXString CDocLinks::EscapeHTML(const TXString& text)
{
    return QXFC::Tools::MarkupText(text);
}

bool CDocLinks::IsGoodFigureName(const TXString& name)
{
    return !name.IsEmpty() && name.FindOneOf("/\\\"'") < 0 && name.Find(0, "..") < 0;
}

TXString CDocLinks::Figure(const TXString& name) const
{
    TXString size;
    bool exists = false;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
    if (fGraphics != nullptr && file.Query(Quadrix::Filing::IID_FileIdentifier) == 0 &&
        file->SetFromFolder(fGraphics, name.GetCharPtr()) == 0 && file->ExistsOnDisk(exists) == 0 && exists)
    {
        uint16_t width = 0, height = 0;
        if (ReadPictureSize(file, width, height))
            size.Format("width = \"%u\" height = \"%u\"", width, height);
    }
    else
    {
        fWarn(TXString("Illegal Doc Link [[fig:]] - could not find file \"") + name + "\"");
    }
    TXString markup =
        "<DIV ALIGN = \"CENTER\"><IMG SRC = \"../Graphics/" + EscapeHTML(name) + "\" border = \"0\" ";
    if (!size.IsEmpty()) markup << size;
    markup << "></DIV>";
    return markup;
}

TXString CDocLinks::Expand(const CItemData& item, const TXString& source, EDocTarget target) const
{
    const SDocTargetRules& rules = kTargetRules[static_cast<int>(target)];
    const auto insertText = [&](const TXString& inserted)
    { return rules.fEscapeTexts ? EscapeHTML(inserted) : inserted; };
    const auto insertMarkup = [&](const TXString& markup)
    { return rules.fEscapeMarkup ? EscapeHTML(markup) : markup; };

    // A note's text takes the place of its link and is read on like the rest,
    // so that the links it holds are expanded too. The notes being read are
    // kept with where each ends (counted from the end of the text, which does
    // not move), so that a note linking to one of them is caught, not followed.
    TXString text(source);
    struct SOpenNote
    {
        TXString tag;
        uint32_t endFromBack;
    };
    std::vector<SOpenNote> open;
    TXString out;
    bool lineBreaks = false;
    uint32_t pos = 0;
    while (pos < text.GetLength())
    {
        const int32_t found = text.Find(pos, "[[");
        if (found < 0)
        {
            out << text.Mid(pos, text.GetLength() - pos);
            break;
        }
        const uint32_t start = static_cast<uint32_t>(found);
        out << text.Mid(pos, start - pos);
        TXString name;
        uint32_t end = start;

        if (At(text, start, "[[name]]"))
        {
            out << insertText(item.GetName());
            pos = start + 8;
        }
        else if (At(text, start, "[[BR]]"))
        {
            out << insertMarkup("<BR>") << "\r\n";
            lineBreaks = true;
            pos = start + 6;
        }
        else if (At(text, start, "[[p:") && LinkName(text, start + 4, name, end) &&
                 name.FindNotOneOf("0123456789") < 0 && name.GetLength() <= 9 &&
                 static_cast<std::size_t>(name.atoi()) - 1 < item.GetParamsCount())
        {
            out << insertText(item.GetParam(static_cast<std::size_t>(name.atoi()) - 1).fName);
            pos = end;
        }
        else if (At(text, start, "[[fig:"))
        {
            const bool closed = LinkName(text, start + 6, name, end);
            if (closed && !rules.fFigures)
            {
                // The link goes, whatever it names; no file is looked for.
            }
            else if (closed && IsGoodFigureName(name))
            {
                out << insertMarkup(Figure(name));
            }
            else
            {
                // Never a path: the link stays as written.
                if (rules.fFigures) fWarn(kBadFigure);
                if (!closed) end = start + 6;
                out << text.Mid(start, end - start);
            }
            pos = end;
        }
        else if (At(text, start, "[[note:"))
        {
            const bool closed = LinkName(text, start + 7, name, end);
            TXString note;
            if (closed && !rules.fNotes)
            {
                // The link goes.
            }
            else if (closed && !name.IsEmpty())
            {
                while (!open.empty() && text.GetLength() - start <= open.back().endFromBack)
                    open.pop_back();
                const bool looping = std::any_of(open.begin(), open.end(),
                                                 [&](const SOpenNote& note) { return note.tag == name; });
                if (looping)
                {
                    fWarn(TXString("Illegal Doc Link [[note:]] - note \"") + name +
                          "\" links back to itself");
                }
                else if (text.GetLength() > kExpandedLimit)
                {
                    fWarn(TXString("Illegal Doc Link [[note:]] - notes too long to insert \"") + name + "\"");
                }
                else if (fNotes != nullptr && fNotes->FindNoteText(name, note) && !note.IsEmpty())
                {
                    note.Replace("[[BR]]", "\r\n");
                    note = insertText(note);
                    open.push_back({name, text.GetLength() - end});
                    text = text.Mid(0, start) + note + text.Mid(end, text.GetLength() - end);
                    end = start;
                }
                else
                {
                    fWarn(TXString("Illegal Doc Link [[name:]] - could not find note \"") + name + "\"");
                }
            }
            else
            {
                if (rules.fNotes) fWarn(kBadNote);
                if (!closed) end = start + 7;
                out << text.Mid(start, end - start);
            }
            pos = end;
        }
        else
        {
            // Not a link of ours (a [[p:K]] beyond the parameters among them): it stays.
            out << "[[";
            pos = start + 2;
        }
    }

    if (lineBreaks)
    {
        uint32_t first = 0, last = out.GetLength();
        while (first < last && TXStringExt::IsSpace(out[first]))
            ++first;
        while (last > first && TXStringExt::IsSpace(out[last - 1]))
            --last;
        out = out.Mid(first, last - first);
    }
    return out;
}
} // namespace KXFR::Data
