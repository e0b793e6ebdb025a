/*
 * Tests the wiki export against a fixture holding MoveTo, LineTo and Other, checking the XML file
 * it writes: which entries get pages, how each page's template text is escaped twice, that the
 * file parses with its pseudo-tags nested, the category table, and a file that cannot be
 * overwritten. Write fixes the clock and queues the file chooser's answer before exporting, so
 * every run writes kx.wiki.xml with the same timestamp; the test then reads those bytes back.
 * Tests that add entries or activate a locale change the provider that later Write calls in the
 * same test use.
 */
#include "HTMLFixture.h"

#include "FunctionReference/Export/CKXExport.h"

#include "Framework/Tools/ScriptClock.h"
#include "Support/ToolBatch.h"

#include <cstdlib>
#include <fstream>

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
class WikiExportTest : public HTMLTest
{
protected:
    WikiExportTest()
    {
        // MoveTo has no parameters and no return type, which gives the bare "PROCEDURE MoveTo;"
        // and "def kx.MoveTo():" forms checked later.
        Add("MoveTo", "Graphics", kEntryProcedure).SetVersion("1900");
        // Each LineTo text carries &, <, > or [[BR]] so the page test can see both levels of
        // escaping, and the comments keep their surrounding spaces so trimming shows.
        CItemData& line = Add("LineTo", "Graphics & Lines", kEntryFunction);
        line.SetVersion("1900");
        line.SetReturnType("BOOLEAN");
        line.AddParam({"x", realMode, "To <x> & beyond"});
        line.AddParam({"h", rVarMode, ""});
        line.SetDescription("Draws & moves.[[BR]]Then <stops>.");
        line.SetResultInfo("True when drawn.");
        line.SetComments("  A remark.  ");
        line.SetExample("LineTo(1, y);[[BR]]MoveTo(0, 0);");
        // The See Also text is split at ';' and trimmed, so the trailing space after Other does
        // not reach the link.
        line.SetSeeAlso("MoveTo; Other ");
        line.SetOldVersion("1400");
        // Other gets no entry kind, and its category ends in a control byte that the category
        // table drops, so it reads "Misc" there.
        CItemData& other = Add("Other", "Misc\x01");
        other.SetVersion("1300");
        other.SetDescription("Other's text.");
    }
    // The file written, with the clock fixed.
    std::string Write(const std::vector<TXString>& names, std::vector<TXString>* messages = nullptr)
    {
        // The fixed clock takes the epoch second and a local broken-down time separately; the
        // file's timestamp is checked in its UTC form.
        std::tm local{};
        const QXFC::Tools::CScriptClock::CFixed clock(1262304000, local); // 2010-01-01 00:00:00 UTC
        host.Filing().QueueChooserAnswer("kx.wiki.xml");
        CKXExport exporter;
        exporter.ExportWIKI(provider, names);
        // Messages are copied out only when asked for; the unwritable-file test reads the error
        // from them.
        if (messages != nullptr) *messages = exporter.GetMessages();
        return Bytes("kx.wiki.xml");
    }
};

TEST_F(WikiExportTest, ChosenEntriesGetPages)
{
    // Names match case-insensitively ("moveto", "OTHER") and unknown names are ignored. An empty
    // list exports only LineTo and MoveTo, yet naming Other gives it a page.
    const struct
    {
        std::vector<TXString> names;
        std::vector<const char*> titles;
    } cases[] = {
        {{}, {"KX:LineTo", "KX:MoveTo"}},
        {{"moveto"}, {"KX:MoveTo"}},
        {{"OTHER", "nothing"}, {"KX:Other"}},
    };
    for (const auto& c : cases)
    {
        const std::string file = Write(c.names);
        std::size_t titles = 0;
        // Counting every "<title>" as well as finding each expected one makes sure the export
        // writes no extra pages.
        for (std::size_t at = file.find("<title>"); at != std::string::npos;
             at = file.find("<title>", at + 1))
            ++titles;
        EXPECT_EQ(titles, c.titles.size()) << file;
        for (const char* title : c.titles)
            EXPECT_TRUE(Has(file, std::string("<title>") + title + "</title>")) << title;
    }
    // Names are split at commas, trimmed, and empty pieces dropped, so " moveto, ,LineTo ," yields
    // two names and a blank text yields none.
    EXPECT_EQ(CKXExport::SplitEntryNames(" moveto, ,LineTo ,"), (std::vector<TXString>{"moveto", "LineTo"}));
    EXPECT_TRUE(CKXExport::SplitEntryNames("  ").empty());
    // With no names chosen, the entry at index 0 is exported and the one at index 2 is not, as in
    // the first case, where Other gets no page.
    EXPECT_TRUE(CKXExport::_DetermineIfToExport({}, provider.GetItemData(0)));
    EXPECT_FALSE(CKXExport::_DetermineIfToExport({}, provider.GetItemData(2)));
}

TEST_F(WikiExportTest, PageTextHoldsTheTemplateEscaped)
{
    const std::string file = Write({});
    EXPECT_TRUE(Has(file, "<timestamp>2010-01-01T00:00:00Z</timestamp>"));
    // Text inside the template is escaped for the template and again for XML, so '&' becomes
    // "&amp;amp;", while [[BR]] turns into a <BR> pseudo-tag that is escaped only once.
    EXPECT_TRUE(Has(file, "&lt;qxDoc&gt;\n\n" + std::string(107, '-') +
                              "\n&lt;desc&gt;\nDraws &amp;amp; moves.&lt;BR&gt;"))
        << file;
    EXPECT_TRUE(Has(file, "Then &amp;lt;stops&amp;gt;.&lt;/desc&gt;"));
    // The VAR mode shows in the signature. The Python form takes only x and returns h together
    // with the return type.
    EXPECT_TRUE(Has(file, "FUNCTION LineTo(x:REAL; VAR h:REAL) : BOOLEAN;"));
    EXPECT_TRUE(Has(file, "def kx.LineTo(x):\n    return (BOOLEAN, h)"));
    // No parameters: neither parentheses nor a params block.
    EXPECT_TRUE(Has(file, "PROCEDURE MoveTo;\n&lt;/funcDef&gt;"));
    EXPECT_TRUE(Has(file, "def kx.MoveTo():\n    return None"));
    const std::size_t moveTo = file.find("<title>KX:MoveTo");
    // The first params block after MoveTo's title must come after its page closes; a missing one
    // also passes, since npos is larger than any position.
    EXPECT_GT(file.find("&lt;params&gt;", moveTo), file.find("</page>", moveTo));
    EXPECT_TRUE(Has(file, "&lt;line&gt;\nx\nREAL\nTo &amp;lt;x&amp;gt; &amp;amp; beyond\n&lt;/line&gt;"));
    // Leading and trailing spaces of the comments are trimmed.
    EXPECT_TRUE(Has(file, "&lt;remark&gt;\nA remark.&lt;/remark&gt;"));
    EXPECT_TRUE(Has(file, "&lt;code lang='kx'&gt;\nLineTo(1, y);\nMoveTo(0, 0);&lt;/code&gt;"));
    // Each See Also name becomes a wiki link followed by a space, the links joined by "\n| ".
    EXPECT_TRUE(Has(file, "KX Functions:\n[[KX:MoveTo]] \n| [[KX:Other]] \n&lt;/seeAlso&gt;"));
    // The old version 1400 and the version 1900 are shown as the release names that the version
    // table gives them.
    EXPECT_TRUE(
        Has(file, "LineTo is obsolete as of Quadrix 2009&lt;P&gt;\n\n\nAvailability: from Quadrix 2014"));
    EXPECT_TRUE(Has(file, "[[Category:KX Function Reference:Graphics &amp; Lines|LineTo]]"));

    // A translation: the title ends with its code, the remark is empty.
    const ELocale locale = German();
    // The availability text must be set on the locale before it is activated; it is written out in
    // the re-encoded bytes checked below.
    provider.GetLocalesManager().GetLocale(locale).fInfo.fAvailableFrom = "Verf\x9Fgbar ab";
    ASSERT_TRUE(provider.ActivateLocale(locale));
    const std::string german = Write({"LineTo"});
    // In a translation, the page title gets the locale's code, and the remark is empty because the
    // translation holds no comments.
    EXPECT_TRUE(Has(german, "<title>KX:LineTo/de-de</title>"));
    EXPECT_TRUE(Has(german, "&lt;remark&gt;&lt;/remark&gt;"));
    EXPECT_TRUE(Has(german, "Verf\xC3\xBCgbar ab Quadrix 2014"));
}

TEST_F(WikiExportTest, FileIsXMLWhosePseudoTagsNest)
{
    // Skipped when tool checks are off, because the test runs xmllint and python3 through the
    // shell.
    if (ToolBatch::Skipped()) GTEST_SKIP() << "tool checks are off";
    // The hostile category and description hold XML specials, a CDATA end, a literal <desc>, a
    // control byte and a figure link; the file must still parse.
    Add("Hostile", "<\"&'>\x02", kEntryFunction).SetVersion("1900");
    provider.GetItemData(provider.GetItemsCount() - 1).SetDescription("]]> <desc> \x1F & [[fig:pic.gif]]");
    Write({});
    const std::string path = (folder / "kx.wiki.xml").string();
    // xmllint exits with 0 only when the file is well-formed.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    // After parsing, every page's text holds the template's tags, each closed in order.
    const std::string script =
        "import re,sys,xml.etree.ElementTree as E\n"
        "ns='{http://www.mediawiki.org/xml/export-0.3/}'\n"
        "pages=E.parse(sys.argv[1]).getroot().findall(ns+'page')\n"
        "assert len(pages)==3,len(pages)\n"
        "for p in pages:\n"
        "  t=p.find(ns+'revision/'+ns+'text').text\n"
        "  s=[]\n"
        "  for m in "
        "re.finditer(r'<(/?)(qxDoc|desc|def|funcDef|params|lineList|line|return|remark|sample|code|"
        "seeAlso|version)\\b[^>]*>',t):\n"
        "    if m.group(1): assert s and s.pop()==m.group(2),(m.group(0),s)\n"
        "    else: s.append(m.group(2))\n"
        "  assert not s,s\n"
        "  assert t.count('<qxDoc>')==1\n";
    const fs::path checker = folder / "nest.py";
    // The temporary stream is closed at the end of the statement, so the script is on disk before
    // python3 runs it.
    std::ofstream(checker) << script;
    EXPECT_EQ(std::system(("python3 '" + checker.string() + "' '" + path + "'").c_str()), 0);
}

TEST_F(WikiExportTest, CategoryTableAndAFileThatCannotBeWritten)
{
    CKXExport exporter;
    // The function-reference export writes its category table to the messages, not to a file:
    // names match case-insensitively, '&' is escaped once, and the control byte is dropped.
    exporter.ExportWIKIFunctionReference(provider, {"lineto", "Other"});
    EXPECT_EQ(exporter.GetMessages(),
              (std::vector<TXString>{"<listCategoryTable indent=\"1\" cols=\"4\">",
                                     "[[Graphics &amp; Lines|KX:LineTo|LineTo]]", "[[Misc|KX:Other|Other]]",
                                     "</listCategoryTable>"}));

    // The existing file is made read-only, so the export must fail and leave its bytes as they
    // were.
    WriteBytes("kx.wiki.xml", "earlier\n");
    fs::permissions(folder / "kx.wiki.xml",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::vector<TXString> messages;
    EXPECT_EQ(Write({}, &messages), "earlier\n");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(std::string(messages[0].GetCharPtr()),
              "ERROR -- This file could not be written: " + (folder / "kx.wiki.xml").string());
}
} // namespace
