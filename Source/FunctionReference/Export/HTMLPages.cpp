// The class pages of the HTML reference: one page per class, one section per
// procedure or function on it.
#include "CKXExport.h"
#include "ProviderNotes.h"
#include "PythonNames.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/Tools/TXStringExt.h"

namespace KXFR::Data
{
namespace
{
// Thrown as a bare int when the progress dialog reports a cancel, so writing stops at once and
// unwinds to whatever catches it.
constexpr int kPagesCancelled = 111;

// The three tags a description may keep.
TXString KeepDescriptionTags(TXString text)
{
    // Descriptions arrive here already escaped by PreapreHTMLText, so a literal <I> in the source
    // reads &lt;I&gt;. These three replacements turn only the italic open and close tags and <P>
    // back into live tags. Every other tag stays visible as text, and a closing </P> is not
    // restored.
    text.Replace("&lt;I&gt;", "<I>", true);
    text.Replace("&lt;/I&gt;", "</I>", true);
    text.Replace("&lt;P&gt;", "<P>", true);
    return text;
}
} // namespace

// Entries are walked in index order. Each time the category changes (compared case-insensitively),
// the open page gets its trailer and a new page is started for that category. Undocumented entries
// are skipped and open no page, so a category whose entries are all undocumented gets no page.
void CKXExport::WriteClassPages(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    // The grouping below depends on this sort, because the loop only compares each item with the
    // previous category. A category split into two runs would start a second page.
    provider.Sort(kSortByCategoryThenName);
    // Built over every entry in the provider, documented or not. This gives the same clash
    // numbering that the wiki export gets from the same call.
    const CPythonNames pythonNames(provider.SortedEntries(-1));
    CStdFileWrapper* page = nullptr;
    // Only a seed value: while page is still null, the first documented item opens a page whatever
    // its category is.
    TXString previous = "This is not a class";
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!IsDocumented(item)) continue;
        // Example: categories "Text", "text", "Vectors" in that order. "text" matches "Text"
        // case-insensitively and stays on the same page, while "Vectors" closes it and opens a new
        // one.
        if (page == nullptr || item.GetCategory().CompareNoCase(previous) != 0)
        {
            // Every page except the last is closed here, just before the next page's header; the
            // last one is closed after the loop.
            if (page != nullptr) WriteHTMLTrailer(*page);
            previous = item.GetCategory();
            // m_classFiles overrides the generated file name per category. It is keyed by the
            // category text of the first item in the group.
            const auto file = m_classFiles.find(previous);
            page = &NewPage(file != m_classFiles.end() ? file->second : GetClassFileName(previous), previous);
            WriteHTMLHeader(*page, previous);
        }
        WriteEntrySection(provider, *page, item, pythonNames);
    }
    // One progress step and one cancel check per call, made after every section is written. A
    // cancel throws before the final trailer below is written.
    if (progress != nullptr)
    {
        progress->DoStep();
        bool cancelled = false;
        // The out flag is trusted only when IsCancelled returns 0; any other return counts as not
        // cancelled.
        if (progress->IsCancelled(cancelled) == 0 && cancelled) throw kPagesCancelled;
    }
    if (page != nullptr) WriteHTMLTrailer(*page);
}

// Writes one entry's section in a fixed order: header, Kestrin declaration, Python form, obsolete
// note, descriptions, parameter table, results, example and See Also. Each optional part is left
// out when its text is empty. While a translation is active, localized texts are written beside
// the base ones rather than replacing them.
void CKXExport::WriteEntrySection(CItemsProvider& provider, CStdFileWrapper& page, const CItemData& item,
                                  const CPythonNames& pythonNames)
{
    const CProviderNotes notes(provider);
    // The text is escaped first and then ReplaceDocLinks inserts link markup, so the inserted
    // links stay live. notes resolves targets in the active locale's notes only.
    const auto documentation = [&](const TXString& text)
    { return ReplaceDocLinks(&notes, item, PreapreHTMLText(text), EDocTarget::kHTML); };
    const ELocale locale = provider.GetActiveLocale();
    // Locale 0 is the base language; any other value turns on the captions and the localized
    // sections.
    const bool translated = locale != 0;
    const SLocaleInfo captions =
        translated ? provider.GetLocalesManager().GetLocaleInfo(locale) : SLocaleInfo();
    const TXString name = PreapreHTMLText(item.GetName());
    const bool isFunction = item.GetType() == kEntryFunction;

    // The obsolete caption falls back to the English text when no translation is active or the
    // translation leaves it blank.
    WriteSectionHeader(
        page, kFontFace, item.GetName(), item.GetName(), TXString(), item.GetCategory(), item.GetVersion(),
        translated && !captions.fObsoleteFrom.IsEmpty() ? captions.fObsoleteFrom : TXString("obsolete as of"),
        item.GetOldVersion());

    TXString text;
    text << "<BLOCKQUOTE>\r\n<h3>Kestrin Declaration:</h3>\r\n<BLOCKQUOTE>\r\n<div align=\"left\"><table "
            "border=\"0\">\r\n"
            "<TR>\r\n<TD align=\"right\" valign=\"top\">\r\n<TABLE border=\"0\" cellpadding=\"2\"><TR><TD "
            "NOWRAP>\r\n"
            "<FONT size=\"4\"><FONT color=\"#800000\">\r\n"
         << (isFunction ? "FUNCTION" : "PROCEDURE") << "\r\n</FONT>&nbsp;&nbsp;<STRONG>" << name
         << "</STRONG></FONT>\r\n</TD></TR></TABLE>\r\n";
    page.WriteStringLine(text);
    page.WriteStringLine("</TD>");
    page.WriteStringLine("<TD valign=\"top\">");

    const std::size_t count = item.GetParamsCount();
    text = "<TABLE border=\"0\" cellpadding=\"2\">\r\n<TR><TD valign=\"bottom\">\r\n";
    // A single parameter whose displayed name holds no comma is written bare, without parentheses.
    // A single parameter whose name contains a comma (for example "x, y"), or two or more
    // parameters, get the parenthesised form with one row per parameter.
    if (count == 1 &&
        CItemUtils::GetParameterName(item.GetParam(0).fName, item.GetParam(0).fType, false).Find(',') < 0)
    {
        text << CreateTableEntriesForParam(item.GetParam(0), false, true, false);
    }
    else if (count != 0)
    {
        text << "<FONT size=\"4\">(</font></td>\r\n";
        // The second flag is true for every parameter after the first, and the third flag is true
        // for every parameter but the last. For three parameters the pairs are (false,true),
        // (true,true), (true,false).
        for (std::size_t i = 0; i < count; ++i)
            text << CreateTableEntriesForParam(item.GetParam(i), true, i > 0, i + 1 < count);
        text << "<tr><td valign=\"bottom\" colspan=\"4\">)\r\n";
    }
    // Only functions get the colon and return type; procedures go straight to the closing
    // semicolon.
    if (isFunction)
        text << "<FONT size=\"4\">:<font color=\"#800000\">" << PreapreHTMLText(item.GetReturnType())
             << "</font></font>\r\n";
    text << "<FONT "
            "size=\"4\">;</font>\r\n</TD></TR></TABLE>\r\n</TD></TR>\r\n</font></table></div>\r\n</"
            "BLOCKQUOTE>\r\n";
    page.WriteStringLine(text);

    TXString output;
    // Returns the Python input list and fills output with the returned values; an empty output is
    // shown as None.
    const TXString inputs = CItemUtils::CreateParametersListPython(item, output);
    TXString row;
    // The name comes from the shared map, so a routine renamed to avoid a clash shows its numbered
    // name here too, e.g. a second routine named Foo appears as kx.Foo_2.
    row << "<TR>\r\n<TD align=\"right\" valign=\"top\">\r\n<TABLE border=\"0\" cellpadding=\"2\"><TR><TD "
           "NOWRAP>\r\n"
           "<FONT size=\"4\"><FONT color=\"#800000\">\r\ndef</FONT>&nbsp;&nbsp;kx.<STRONG>"
        << PreapreHTMLText(pythonNames.Of(item)) << "</STRONG></FONT>(" << PreapreHTMLText(inputs)
        << "):\r\n</TD></TR></TABLE>\r\n</TD>&emsp;&emsp;&emsp;<FONT size=\"4\"><FONT "
           "color=\"#800000\">return</FONT></FONT> "
        << (output.IsEmpty() ? TXString("<FONT size=\"4\"><FONT color=\"#800000\">None</FONT></FONT>")
                             : PreapreHTMLText(output));
    // Applies to the whole row, including the input and output texts.
    row.Replace("DYNARRAY[]", "DYNARRAY");
    row << "</TD></TR></TABLE>\r\n</TD></TR>\r\n</table>";
    page.WriteStringLine("<h3>Python:</h3>\r\n<BLOCKQUOTE>\r\n<div align=\"left\">\r\n" + row +
                         "</div>\r\n</BLOCKQUOTE>\r\n");

    // Always written from the base texts in English, even while a translation is active.
    if (!item.GetOldVersion().IsEmpty())
        page.WriteStringLine("<h3>Special Notes:</h3>\r\n<BLOCKQUOTE>\r\n" + name + " is obsolete as of " +
                             PreapreHTMLText(VersionToString(item.GetOldVersion())) +
                             "<P>\r\n</BLOCKQUOTE>\r\n");

    // Only descriptions keep <I>, </I> and <P>. Parameter and result texts skip
    // KeepDescriptionTags, so tags in them stay escaped.
    if (!item.GetDescription().IsEmpty())
        page.WriteStringLine("<h3>Description:</h3>\r\n<BLOCKQUOTE>\r\n" +
                             KeepDescriptionTags(documentation(item.GetDescription())) + "</BLOCKQUOTE>\r\n");
    // Added as an extra section under the base description. Its heading is the locale's
    // description caption, or "Localized Description:" when that caption is blank.
    if (translated)
        if (const TXString localized = item.Localized_GetDescription(); !localized.IsEmpty())
            page.WriteStringLine("<h3>" +
                                 (captions.fDescription.IsEmpty() ? TXString("Localized Description:")
                                                                  : PreapreHTMLText(captions.fDescription)) +
                                 "</h3>\r\n<BLOCKQUOTE>\r\n" + KeepDescriptionTags(documentation(localized)) +
                                 "</BLOCKQUOTE>\r\n");

    text = "<h3>Parameters:</h3>\r\n<BLOCKQUOTE>\r\n<table border=\"0\" cellpadding=\"3\" cellspacing=\"4\" "
           "width=\"";
    // The wider table makes room for the third column that holds the localized parameter
    // descriptions.
    text << (translated ? "675" : "375") << "\">\r\n";
    // A parameter without a base description gets no row, even if it has a localized one. When no
    // parameter has a base description, the whole Parameters heading is dropped.
    bool rows = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        const SItemParam& param = item.GetParam(i);
        if (param.fDescription.IsEmpty()) continue;
        rows = true;
        text << "<tr>\r\n<td align=\"right\" valign=\"top\" width = \"75\" nowrap>\r\n<strong>"
             << PreapreHTMLText(param.fName) << "</strong></td>\r\n<td width = \"300\">"
             << documentation(param.fDescription) << "</td>\r\n";
        if (translated)
            text << "<td width = \"300\" valign=\"top\" nowrap=\"\" align=\"left\">"
                 << documentation(item.Localized_GetParam(i).fDescription) << "</td>\r\n";
        text << "</tr>\r\n";
    }
    text << "</table>\r\n</BLOCKQUOTE>\r\n";
    if (rows) page.WriteStringLine(text);

    if (!item.GetResultInfo().IsEmpty())
        page.WriteStringLine("<h3>Result:</h3>\r\n<BLOCKQUOTE>\r\n" + documentation(item.GetResultInfo()) +
                             "</BLOCKQUOTE>\r\n");
    if (translated)
        if (const TXString localized = item.Localized_GetResultInfo(); !localized.IsEmpty())
            page.WriteStringLine("<h3>" +
                                 (captions.fResult.IsEmpty() ? TXString("Localized Result:")
                                                             : PreapreHTMLText(captions.fResult)) +
                                 "</h3>\r\n<BLOCKQUOTE>\r\n" + documentation(localized) +
                                 "</BLOCKQUOTE>\r\n");

    // Both line-break markers are removed before the text is placed inside PRE. Both the item's
    // name and its modern name are passed for linking.
    if (!item.GetExample().IsEmpty())
    {
        TXString example = documentation(item.GetExample());
        example.Replace("[[BR]]", "");
        example.Replace("<BR>", "");
        page.WriteStringLine("<h3>Example:</h3>\r\n<BLOCKQUOTE><PRE>\r\n" +
                             HyperLinkExampleCode(m_links, example, {item.GetName(), item.GetModernName()}) +
                             "</PRE></BLOCKQUOTE>\r\n");
    }

    if (!item.GetSeeAlso().IsEmpty())
    {
        text = "<h3>See Also:</h3>\r\n<BLOCKQUOTE>\r\n";
        std::vector<TXString> tokens;
        // Tokens are split on commas or semicolons. Each token found in m_links becomes a link;
        // each token not found is left off the page and reported as a warning against this item.
        QXFC::Tools::TXStringExt::Tokenize(item.GetSeeAlso(), tokens, ",;", 2);
        for (const TXString& token : tokens)
        {
            const TXString link = GetURLFromName(m_links, token);
            if (!link.IsEmpty())
            {
                text << "<A href = \"" << PreapreHTMLText(link) << "\">" << PreapreHTMLText(token)
                     << "</A>&nbsp;&nbsp;\r\n";
            }
            else
            {
                TXString warning;
                warning.Format("could not find \"%s\" (in See Also field)", token.GetCharPtr());
                ReportMessage(false, item, warning);
            }
        }
        text << "</BLOCKQUOTE>\r\n";
        page.WriteStringLine(text);
    }
    // Closes the outer BLOCKQUOTE opened with the declaration heading; the inner one was closed
    // after the declaration table.
    page.WriteStringLine("</BLOCKQUOTE><br><br>");
}
} // namespace KXFR::Data
