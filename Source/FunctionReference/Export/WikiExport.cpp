// The reference as one MediaWiki XML export file: a page per chosen procedure
// or function, whose wiki text holds the documentation template's pseudo-tags
// as escaped text, so that they read back as tags once the XML is parsed.
#include "CKXExport.h"
#include "ProviderNotes.h"
#include "PythonNames.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/Tools/ScriptClock.h"
#include "Framework/Tools/TXStringExt.h"
#include "Framework/Tools/XMLNodeRef.h"

namespace KXFR::Data
{
namespace
{
// The rule written before each wiki section: 107 hyphens, built during static initialization.
const TXString kSeparator(std::string(107, '-').c_str());

using NameSet = std::set<TXString, CNoCaseLess>;

// The names are gathered once per export; an empty list chooses version 1900.
bool Chosen(const NameSet& names, const CItemData& item)
{
    // Names are matched against item.GetName() case-insensitively through CNoCaseLess; the version
    // test is case-insensitive as well.
    return names.empty() ? item.GetVersion().CompareNoCase("1900") == 0 : names.count(item.GetName()) != 0;
}

NameSet Gathered(const std::vector<TXString>& names)
{
    // Duplicates and case variants collapse into one element, e.g. "Foo" and "foo".
    return NameSet(names.begin(), names.end());
}

TXString WikiTrimmed(const TXString& text)
{
    // Trims by index from both ends using TXStringExt::IsSpace; an all-space string yields an
    // empty result.
    uint32_t first = 0, last = text.GetLength();
    while (first < last && QXFC::Tools::TXStringExt::IsSpace(text[first]))
        ++first;
    while (last > first && QXFC::Tools::TXStringExt::IsSpace(text[last - 1]))
        --last;
    return text.Mid(first, last - first);
}
} // namespace

std::vector<TXString> CKXExport::SplitEntryNames(const TXString& text)
{
    std::vector<TXString> pieces, names;
    // Splits on commas only, trims each piece and drops empty ones, so " Foo, ,Bar " gives "Foo"
    // and "Bar".
    QXFC::Tools::TXStringExt::Tokenize(text, pieces, ",", 1);
    for (const TXString& piece : pieces)
        if (const TXString name = WikiTrimmed(piece); !name.IsEmpty()) names.push_back(name);
    return names;
}

bool CKXExport::_DetermineIfToExport(const std::vector<TXString>& names, const CItemData& item)
{
    // Builds the set on every call; the export loops build it once and call Chosen directly.
    return Chosen(Gathered(names), item);
}

TXString CKXExport::WIKIGetTimeStamp()
{
    using QXFC::Tools::CScriptClock;
    // Taken once per file, and every page in that file shares it.
    return "<timestamp>" + QXFC::Tools::FormatUTCTimeStamp(CScriptClock::UTCTime(CScriptClock::Now())) +
           "</timestamp>";
}

bool CKXExport::ExportWIKI(const CItemsProvider& provider, const std::vector<TXString>& names)
{
    // Cleared only in this dialog path; ExportWIKIFunctionReference appends to m_messages without
    // clearing it.
    m_messages.clear();
    QXCOMPtr<Quadrix::Filing::IFileChooserDialog> chooser;
    // Returns false without writing when the dialog cannot be obtained, the save dialog returns
    // nonzero, or no file comes back.
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return false;
    chooser->SetTitle("Export WIKI pages");
    chooser->SetProposedFileName("kx.wiki.xml");
    chooser->AddFileType("xml", "XML file");
    chooser->PrepareDialog();
    if (chooser->RunSaveDialog() != 0) return false;
    Quadrix::Filing::IFileIdentifier* selected = nullptr;
    const int32_t result = chooser->GetSelectedFile(0, &selected);
    // Takes ownership of the returned identifier and releases it through QXUnknownReleaser on
    // every return path.
    const std::unique_ptr<Quadrix::Filing::IFileIdentifier, QXFC::Tools::QXUnknownReleaser> chosen(selected);
    if (result != 0 || chosen == nullptr) return false;
    // The entries are ordered by reference: the editor's list keeps its order.
    return WriteWikiFile(provider, provider.SortedEntries(kSortByCategoryThenName), chosen.get(), names);
}

bool CKXExport::ExportWIKI(CItemsProvider& provider, Quadrix::Filing::IFileIdentifier* file,
                           const std::vector<TXString>& names)
{
    // Sorts the provider itself, which is why this overload needs a non-const provider, and then
    // writes in the resulting order.
    provider.Sort(kSortByCategoryThenName);
    return WriteWikiFile(provider, provider.SortedEntries(-1), file, names);
}

bool CKXExport::WriteWikiFile(const CItemsProvider& provider, const std::vector<const CItemData*>& entries,
                              Quadrix::Filing::IFileIdentifier* file, const std::vector<TXString>& names)
{
    CStdFileWrapper wrapper;
    std::vector<SOutput> outputs{{&wrapper, file}};
    return RunExport(
        nullptr, outputs,
        [&]
        {
            // The chosen names, timestamp and Python names are all computed inside the lambda, so
            // only when RunExport runs it.
            const NameSet chosen = Gathered(names);
            const TXString stamp = WIKIGetTimeStamp();
            // Built from SortedEntries(-1) rather than from the passed entries, the same call the
            // HTML class pages use.
            const CPythonNames pythonNames(provider.SortedEntries(-1));
            wrapper.WriteStringLine("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>");
            wrapper.WriteStringLine(
                "<mediawiki xmlns=\"http://www.mediawiki.org/xml/export-0.3/\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xsi:schemaLocation=\"http://www.mediawiki.org/xml/export-0.3/ "
                "http://www.mediawiki.org/xml/export-0.3.xsd\" version=\"0.3\" xml:lang=\"en\">");
            // Pages follow the order of entries; each entry must be both documented and chosen.
            for (const CItemData* item : entries)
                if (IsDocumented(*item) && Chosen(chosen, *item))
                    WriteWikiPage(provider, wrapper, *item, stamp, pythonNames);
            wrapper.WriteStringLine("</mediawiki>");
            OpenOutputs(outputs);
        },
        false);
}

// Writes one <page> element. The desc, params and return blocks are left out when empty, while
// remark, sample, seeAlso and version are always written, possibly empty. Unlike the HTML pages, a
// non-empty localized text replaces the base text instead of being shown beside it.
void CKXExport::WriteWikiPage(const CItemsProvider& provider, CStdFileWrapper& file, const CItemData& item,
                              const TXString& stamp, const CPythonNames& pythonNames)
{
    const CProviderNotes notes(provider);
    // Escaped once as text of the page, and once more with its whole block.
    const auto documentation = [&](const TXString& text)
    { return ReplaceDocLinks(&notes, item, PreapreHTMLText(text), EDocTarget::kHTML); };
    const ELocale locale = provider.GetActiveLocale();
    const bool translated = locale != 0;
    const SLocaleInfo captions =
        translated ? provider.GetLocalesManager().GetLocaleInfo(locale) : SLocaleInfo();
    const auto caption = [&](const TXString& translation, const char* base)
    { return translated && !translation.IsEmpty() ? translation : TXString(base); };
    const TXString& name = item.GetName();
    // The code only affects the title: a translated page is titled "KX:Name/code", so it differs
    // from the base page's title.
    const TXString code = CLocalesManager::GetLocaleCode(locale);

    file.WriteStringLine("  <page>");
    TXString title = "    <title>KX:" + PreapreHTMLText(name);
    if (translated && !code.IsEmpty()) title << "/" << PreapreHTMLText(code);
    file.WriteStringLine(title + "</title>");
    file.WriteStringLine("    <revision>");
    file.WriteStringLine(stamp);
    file.WriteStringLine("      <text>");
    file.WriteStringLine("__TOC__");
    file.WriteStringLine(PreapreHTMLText("<qxDoc>"));
    file.WriteStringLine("");

    const TXString localizedDescription = translated ? item.Localized_GetDescription() : TXString();
    // Uses the localized description when it is non-empty, otherwise the base one. When both are
    // empty, the <desc> block is dropped.
    const TXString& description =
        !localizedDescription.IsEmpty() ? localizedDescription : item.GetDescription();
    if (!description.IsEmpty())
        file.WriteStringLine(
            PreapreHTMLText(kSeparator + "\r\n<desc>\r\n" + documentation(description) + "</desc>\r\n"));

    TXString block = kSeparator + "\r\n<def>\r\n<funcDef lang=\"kx\">\r\n";
    // Parameters are joined with "; ", VAR-type ones get a VAR prefix, and there are no
    // parentheses when there are no parameters. Example: "PROCEDURE Foo(VAR p:T; q:U);".
    block << (item.GetType() == kEntryFunction ? "FUNCTION " : "PROCEDURE ") << name;
    const std::size_t count = item.GetParamsCount();
    if (count != 0)
    {
        block << "(";
        for (std::size_t i = 0; i < count; ++i)
        {
            const SItemParam& param = item.GetParam(i);
            if (CItemUtils::IsParameterVARType(param.fType)) block << "VAR ";
            block << PreapreHTMLText(param.fName) << ":"
                  << CItemUtils::GetParameterTypeString(param.fType, false);
            if (i + 1 < count) block << "; ";
        }
        block << ")";
    }
    if (item.GetType() == kEntryFunction) block << " : " << PreapreHTMLText(item.GetReturnType());
    TXString output;
    const TXString inputs = CItemUtils::CreateParametersListPython(item, output);
    block << ";\r\n</funcDef>\r\n<funcDef lang=\"py\">\r\ndef kx." << pythonNames.Of(item) << "("
          << PreapreHTMLText(inputs) << "):\r\n    return "
          << (output.IsEmpty() ? TXString("None") : PreapreHTMLText(output))
          << "\r\n</funcDef>\r\n</def>\r\n";
    file.WriteStringLine(PreapreHTMLText(block));

    // A routine with no parameters gets no <params> block at all.
    if (count != 0)
    {
        block = kSeparator + "\r\n<params>\r\n<lineList ident=1>\r\n";
        for (std::size_t i = 0; i < count; ++i)
        {
            const SItemParam& param = item.GetParam(i);
            // The choice is made per parameter: the localized description replaces the base one
            // only when it is non-empty.
            const TXString localized = translated ? item.Localized_GetParam(i).fDescription : TXString();
            block << "<line>\r\n"
                  << PreapreHTMLText(param.fName) << "\r\n"
                  << CItemUtils::GetParameterTypeString(param.fType, false) << "\r\n"
                  << documentation(!localized.IsEmpty() ? localized : param.fDescription)
                  << "\r\n</line>\r\n";
        }
        block << "</lineList>\r\n</params>\r\n";
        file.WriteStringLine(PreapreHTMLText(block));
    }

    const TXString localizedResult = translated ? item.Localized_GetResultInfo() : TXString();
    const TXString& result = !localizedResult.IsEmpty() ? localizedResult : item.GetResultInfo();
    if (!result.IsEmpty())
        file.WriteStringLine(
            PreapreHTMLText(kSeparator + "\r\n<return>\r\n" + documentation(result) + "</return>\r\n"));

    block = kSeparator + "\r\n<remark>";
    // Comments are written only for the base language, so a translated page always has an empty
    // <remark>.
    if (!translated && !item.GetComments().IsEmpty())
        block << "\r\n" << WikiTrimmed(documentation(item.GetComments()));
    block << "</remark>\r\n";
    file.WriteStringLine(PreapreHTMLText(block));

    block = kSeparator + "\r\n<sample>";
    if (!item.GetExample().IsEmpty())
    {
        TXString example = documentation(item.GetExample());
        // Only <BR> markers are removed here; [[BR]] stays in the wiki text.
        example.Replace("<BR>", "");
        block << "\r\n<code lang='kx'>\r\n" << example << "</code>\r\n";
    }
    block << "</sample>\r\n";
    file.WriteStringLine(PreapreHTMLText(block));

    block = kSeparator + "\r\n<seeAlso>";
    if (!item.GetSeeAlso().IsEmpty())
    {
        // caption falls back to the English text when no translation is active or the translation
        // leaves it blank.
        block << "\r\n" << PreapreHTMLText(caption(captions.fSeeAlsoKXFunctions, "KX Functions:")) << "\r\n";
        std::vector<TXString> pieces;
        // Links are separated by "| ". Each piece becomes a KX: page link without any lookup,
        // whereas the HTML See Also drops names it cannot find.
        QXFC::Tools::TXStringExt::Tokenize(item.GetSeeAlso(), pieces, ",;", 2);
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            if (i != 0) block << "| ";
            block << "[[KX:" << PreapreHTMLText(WikiTrimmed(pieces[i])) << "]] \r\n";
        }
    }
    block << "</seeAlso>\r\n";
    file.WriteStringLine(PreapreHTMLText(block));

    block = kSeparator + "\r\n<version>\r\n";
    // The obsolete line, when present, always comes before the availability line.
    if (!item.GetOldVersion().IsEmpty())
        block << name << " " << PreapreHTMLText(caption(captions.fObsoleteFrom, "is obsolete as of")) << " "
              << PreapreHTMLText(VersionToString(item.GetOldVersion())) << "<P>\r\n\r\n\r\n";
    block << PreapreHTMLText(caption(captions.fAvailableFrom, "Availability: from")) << " "
          << PreapreHTMLText(VersionToString(item.GetVersion())) << "\r\n\r\n</version>\r\n";
    file.WriteStringLine(PreapreHTMLText(block));
    file.WriteStringLine(PreapreHTMLText("</qxDoc>"));

    // Each page is filed in the general reference category and in a category for its class, with
    // the item name as the sort key in both.
    file.WriteStringLine("\r\n[[Category:KX Function Reference|" + PreapreHTMLText(name) +
                         "]]\r\n[[Category:KX Function Reference:" + PreapreHTMLText(item.GetCategory()) +
                         "|" + PreapreHTMLText(name) + "]]\r\n\r\n");
    file.WriteStringLine("      </text>");
    file.WriteStringLine("    </revision>");
    file.WriteStringLine("  </page>");
}

// Appends a category table to m_messages, with one link line per chosen documented entry in
// category order, after whatever m_messages already holds.
void CKXExport::ExportWIKIFunctionReference(const CItemsProvider& provider,
                                            const std::vector<TXString>& names)
{
    const NameSet chosen = Gathered(names);
    m_messages.push_back("<listCategoryTable indent=\"1\" cols=\"4\">");
    for (const CItemData* entry : provider.SortedEntries(kSortByCategory))
    {
        const CItemData& item = *entry;
        if (!IsDocumented(item) || !Chosen(chosen, item)) continue;
        // Each line has the form "[[Category|KX:Name|Name]]"; only the category is escaped.
        m_messages.push_back("[[" + PreapreHTMLText(item.GetCategory()) + "|KX:" + item.GetName() + "|" +
                             item.GetName() + "]]");
    }
    m_messages.push_back("</listCategoryTable>");
}
} // namespace KXFR::Data
