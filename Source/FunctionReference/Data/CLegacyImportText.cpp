// The text helpers of the legacy import.
#include "CLegacyImport.h"

#include "Framework/Tools/ScriptLiterals.h"
#include "Framework/Tools/TXStringExt.h"

#include <string>
#include <utility>

namespace KXFR::Data
{
namespace
{
using QXFC::Tools::TXStringExt;

// One line of 107 hyphens, built on first use and kept for the program's life so the returned
// pointer stays valid; both wiki builders use it to separate sections.
const char* Separator()
{
    static const std::string kLine(107, '-');
    return kLine.c_str();
}

// Takes a copy, so the caller's text is left as it was.
TXString Trimmed(TXString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}
} // namespace

// The markers are removed from a copy only to test what remains: "[[BR]][[BR]]" empties the text,
// while "a[[BR]]b" keeps both its markers.
void CLegacyImport::ClearString(TXString& text)
{
    TXString stripped(text);
    stripped.Replace("[[BR]]", "", true);
    if (stripped.GetLength() == 0) text.Clear();
}

// Only these four spellings of the tag become line breaks; a form such as "<br/>" stays. Both
// replacements come before MarkupText, so the tags and the entity are gone before the text becomes
// character data.
void CLegacyImport::FixHTML(TXString& text)
{
    for (const char* br : {"<br>", "<Br>", "<bR>", "<BR>"})
        text.Replace(br, "\r\n");
    text.Replace("&nbsp;", " ");
    text = QXFC::Tools::MarkupText(text);
}

TXString CLegacyImport::GetWIKIParams(const SFunctionDescription& function)
{
    const TXString& definition = function.definition;
    // The list runs from the first "(" to the last ")": "Foo(short a, long b)" gives open 3 and
    // close 19, so inner is Mid(4, 15), "short a, long b".
    const int32_t open = definition.Find('(');
    const int32_t close = definition.ReverseFind(')');
    // No list, or a last ")" that comes before the first "(", gives an empty block.
    if (open < 0 || close < 0 || close < open) return TXString();
    TXString inner = definition.Mid(static_cast<uint32_t>(open + 1), static_cast<uint32_t>(close - open - 1));
    inner << ",";
    std::vector<TXString> pieces;
    TXStringExt::Tokenize(inner, pieces, ",", 1);
    TXString lines;
    int made = 0;
    for (const TXString& piece : pieces)
    {
        const TXString parameter = Trimmed(piece);
        TXString type, name, description;
        // Type and name split at the first space, so "short a" gives type "short" and name "a"; a
        // piece with no space is all name.
        const int32_t space = parameter.Find(' ');
        if (space >= 0)
        {
            type = parameter.Mid(0, static_cast<uint32_t>(space));
            name = parameter.Mid(static_cast<uint32_t>(space + 1), static_cast<uint32_t>(-1));
        }
        else
            name = parameter;
        // The description is always empty here; every part goes through FixHTML before it is
        // placed in the line.
        for (TXString* part : {&name, &type, &description})
        {
            *part = Trimmed(*part);
            FixHTML(*part);
        }
        // The markup is written as entities because the block ends up inside the page's text
        // element.
        TXString line("&lt;line&gt;\r\n%NAME%\r\n%TYPE%\r\n%DESC%\r\n&lt;/line&gt;\r\n");
        line.Replace("%NAME%", name.GetCharPtr());
        line.Replace("%TYPE%", type.GetCharPtr());
        line.Replace("%DESC%", description.GetCharPtr());
        lines << line;
        ++made;
    }
    // No pieces means no block at all, not an empty params list.
    if (made == 0) return TXString();
    TXString block;
    block << Separator() << "\r\n&lt;params&gt;\r\n&lt;lineList ident=1&gt;\r\n"
          << lines << "&lt;/lineList&gt;\r\n&lt;/params&gt;\r\n\r\n";
    return block;
}

TXString CLegacyImport::GetWIKIText(const SFunctionDescription& function)
{
    const char* const kTemplate[] = {
        "  <page>",
        "    <title>QXCOM:Quadrix:ISDK::%NAME%</title>",
        "    <revision>",
        "\t   <timestamp>2008-08-13T18:29:07Z</timestamp>",
        "      <text>__TOC__",
        "&lt;qxDoc&gt;",
        "",
        nullptr, // S
        "&lt;desc&gt;",
        "namespace &lt;code&gt;Quadrix&lt;/code&gt;",
        "",
        "Member of [[QXCOM:Quadrix:ISDK]]",
        "",
        "%INFO%",
        "&lt;/desc&gt;",
        "",
        nullptr,
        "&lt;def&gt;",
        "&lt;funcDef lang=&quot;cpp&quot;&gt;",
        "%DEF%",
        "&lt;/funcDef&gt;",
        "&lt;/def&gt;",
        "",
        "%PARAMETERS%",
        nullptr,
        "&lt;return&gt;",
        "Returns ...",
        "&lt;/return&gt;",
        "",
        nullptr,
        "&lt;remark&gt;",
        "%REMARKS%",
        "&lt;/remark&gt;",
        "",
        nullptr,
        "&lt;sample&gt;",
        "%EXAMPLE%",
        "&lt;/sample&gt;",
        "",
        nullptr,
        "&lt;version&gt;",
        "Availability: from Quadrix 2009",
        "&lt;/version&gt;",
        "",
        nullptr,
        "&lt;seeAlso&gt;",
        "&lt;/seeAlso&gt;",
        "",
        "&lt;/qxDoc&gt;",
        "",
        "[[Category:QXCOM:Quadrix:ISDK|%NAME%]]",
        "[[Category:QXCOM:Quadrix:ISDK(Unspecified)|%NAME%]]</text>",
        "    </revision>",
        "  </page>",
        "",
    };
    // Only the definition shown on the page passes through FixHTML here; GetWIKIParams reads the
    // raw definition and handles each part itself.
    TXString definition(function.definition);
    FixHTML(definition);
    const TXString parameters = GetWIKIParams(function);
    // One placeholder at most per line, filled once: a filled-in text is never
    // scanned for placeholders itself.
    const std::pair<const char*, const char*> kFills[] = {{"%NAME%", function.name.GetCharPtr()},
                                                          {"%INFO%", "?"},
                                                          {"%DEF%", definition.GetCharPtr()},
                                                          {"%PARAMETERS%", parameters.GetCharPtr()},
                                                          {"%CATEGORY%", ""},
                                                          {"%REMARKS%", ""},
                                                          {"%EXAMPLE%", ""}};
    TXString page;
    for (const char* line : kTemplate)
    {
        // A null template entry stands for a separator line.
        TXString filled(line != nullptr ? line : Separator());
        for (const auto& [key, value] : kFills)
            if (filled.Find(0, key) >= 0)
            {
                filled.Replace(key, value);
                break;
            }
        // Each line ends with "\r\n", so the final empty entry leaves a blank line after the page.
        page << filled << "\r\n";
    }
    return page;
}
} // namespace KXFR::Data
