/*
 * Tests the HTML reference export of CKXExport. It first calls the static text helpers directly:
 * version names, escaping, class file names, letter-divided name lists, parameter rows and linked
 * example code. Whole exports then run through HTMLTest, which builds entries in memory and
 * answers the folder chooser with the test's Help folder; the pages are read back from Help/Pages.
 * These tests check the index pages, class-name clashes, entry sections and translated captions.
 * They also check that earlier generated pages are replaced and reported, and that a cancel or an
 * unwritable file leaves earlier pages as they were. A last test checks CProviderNotes lookup
 * under the active locale.
 */
#include "HTMLFixture.h"

#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Export/CKXExport.h"
#include "FunctionReference/Export/ProviderNotes.h"

#include <filesystem>
#include "FunctionReference/ReferenceTexts.h"

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
TEST(HTMLTextTest, VersionsEscapesAndFileNames)
{
    // The cases pin the mapping: "100" and "0750" show Tarquin; "0850" to "1201" show Quadrix with
    // the digits split two, one and an optional third ("1201" gives 12.0.1); "1310" and "1400"
    // show year names. Short or empty input still yields the dotted stem.
    const struct
    {
        const char* version;
        const char* shown;
    } versions[] = {
        {"100", "Tarquin"},           {"0750", "Tarquin07.5"},
        {"0850", "Quadrix08.5"},      {"1200", "Quadrix12.0"},
        {"1201", "Quadrix12.0.1"},    {"1310", "Quadrix 2008.1"},
        {"1311", "Quadrix 2008.1.1"}, {"1400", "Quadrix 2009"},
        {"5", "Quadrix..5"},          {"", "Quadrix.."},
    };
    for (const auto& c : versions)
        EXPECT_EQ(S(CKXExport::VersionToString(c.version)), c.shown) << c.version;

    // <, >, & and " become entities, and & is escaped even inside an existing entity. Tab, CR and
    // LF are kept, while BEL (0x07) is dropped. The literal is split after \x07 so the hex escape
    // does not absorb the following 'e'.
    const struct
    {
        const char* text;
        const char* escaped;
    } escapes[] = {
        {"a<b", "a&lt;b"},
        {"R&D", "R&amp;D"},
        {"say \"hi\" > 2", "say &quot;hi&quot; &gt; 2"},
        {"&amp;", "&amp;amp;"},
        {"tab\tline\r\nbell\x07"
         "end",
         "tab\tline\r\nbellend"},
        {"", ""},
    };
    for (const auto& c : escapes)
        EXPECT_EQ(S(CKXExport::PreapreHTMLText(c.text)), c.escaped) << c.text;

    // Spaces, slashes, punctuation and the byte 0xE9 are dropped, while letters, digits, '.' and
    // '_' stay; a name that cleans to nothing becomes "Class.html".
    const struct
    {
        const char* className;
        const char* file;
    } files[] = {
        {"2D/3D Tools", "2D3DTools.html"},
        {"Objects - Lines", "ObjectsLines.html"},
        {"a\"<b>&c:\\d", "abcd.html"},
        {"Caf\xE9 v1.2_x", "Cafv1.2_x.html"},
        {"", "Class.html"},
        {"- / -", "Class.html"},
    };
    for (const auto& c : files)
        EXPECT_EQ(S(CKXExport::GetClassFileName(c.className)), c.file) << c.className;
}

TEST(HTMLTextTest, NameListsDivideByLetterAndLinkThroughTheMap)
{
    // Keys are the upper-cased names, so lookups from the list ignore case.
    CKXExport::LinkMap links{{"APPLE", "Fruit.html#apple"},
                             {"AVOCADO", "Fruit.html#Avocado"},
                             {"BANANA", "Fruit.html#Banana"},
                             {"FOO", "A.html#Foo"}};
    // The list mixes case, a digit start, an underscore, a case-only duplicate and an empty name.
    const TXString list =
        CKXExport::DumpNameList(links, {"apple", "Avocado", "Banana", "3D", "_x", "foo", "Foo", ""}, true);
    const std::string text = S(list);
    const auto at = [&](const char* part) { return text.find(part); };
    // One divider per first letter, in the list's order; the digit and "_" get theirs.
    EXPECT_LT(at("<a name=\"A\">"), at("apple</A>"));
    EXPECT_LT(at("Avocado</A>"), at("<a name=\"B\">"));
    // Only one "A" divider appears although apple and Avocado differ in case, so first letters are
    // compared ignoring case.
    EXPECT_EQ(text.find("<a name=\"A\">", at("<a name=\"A\">") + 1), std::string::npos);
    EXPECT_NE(at("<a name=\"3\">"), std::string::npos);
    EXPECT_NE(at("<a name=\"_\">"), std::string::npos);
    // A name without a link is plain; names equal but for case share the first's link.
    EXPECT_NE(at("3D<br>\r\n"), std::string::npos);
    // foo and Foo both resolve through the key "FOO" and get the same target.
    EXPECT_NE(at("<A href = \"A.html#Foo\" target = \"documentationFrame\">foo</A><br>"), std::string::npos);
    EXPECT_NE(at("<A href = \"A.html#Foo\" target = \"documentationFrame\">Foo</A><br>"), std::string::npos);
    // With false, the divider is just an H4 heading and CRLF.
    EXPECT_EQ(S(CKXExport::GetIndexDivider("x", false)), "<P><H4>x</H4>\r\n");
}

TEST(HTMLTextTest, ParameterFormsSplitCompoundTypes)
{
    // Single-line form of one INTEGER, then the rows of a split point.
    EXPECT_EQ(S(CKXExport::CreateTableEntriesForParam(SItemParam{"x", intMode, ""}, false, true, false)),
              "<FONT size=\"4\">(&nbsp;x:<font color=\"#800000\">INTEGER</font>&nbsp;)</font>\r\n");
    // A globPtMode parameter with the first flag set becomes table rows, one for each component,
    // pX and pY.
    const std::string rows =
        S(CKXExport::CreateTableEntriesForParam(SItemParam{"p", globPtMode, ""}, true, false, false));
    const std::size_t pY = rows.find(">pY<");
    ASSERT_NE(rows.find(">pX<"), std::string::npos);
    ASSERT_NE(pY, std::string::npos);
    // pX ends with the semicolon; pY starts with the empty continuation cell and has none.
    EXPECT_NE(rows.rfind("<FONT size=\"4\">;</font>", pY), std::string::npos);
    EXPECT_EQ(rows.find("<FONT size=\"4\">;</font>", pY), std::string::npos);
    // The first <TR> after pX's name is pY's row, which opens with the empty continuation cell.
    EXPECT_EQ(rows.find("<TR><td valign=\"bottom\"><FONT size=\"4\">&nbsp;</font></td>"),
              rows.find("<TR>", rows.find(">pX<")));
    // Hostile names are escaped.
    EXPECT_NE(S(CKXExport::CreateTableEntriesForParam(SItemParam{"a<\"b", rVarMode, ""}, true, false, true))
                  .find(">a&lt;&quot;b<"),
              std::string::npos);
}

TEST(HTMLTextTest, ExampleCodeLinksNamesAndKeepsReferencesWhole)
{
    // LT, AMP, QUOT and IMG match entity bodies and a tag name, to check that links are not placed
    // inside entities or tags.
    const CKXExport::LinkMap links{{"FOO", "Cls.html#Foo"},
                                   {"LT", "Cls.html#Lt"},
                                   {"AMP", "Cls.html#Amp"},
                                   {"QUOT", "Cls.html#Quot"},
                                   {"IMG", "Cls.html#Img"}};
    const struct
    {
        const char* text;
        std::vector<TXString> bold;
        const char* linked;
    } cases[] = {
        {"x := Foo(1);", {}, "x := <A HREF = \"Cls.html#Foo\">Foo</A>(1);"},
        {"x := Foo(1);", {"foo", ""}, "x := <B>Foo</B>(1);"},
        {"y := x + Foo", {}, "y := x + <A HREF = \"Cls.html#Foo\">Foo</A>"},
        {"a &lt; b &amp;&amp; &quot;Lt&quot;",
         {},
         "a &lt; b &amp;&amp; &quot;<A HREF = \"Cls.html#Lt\">Lt</A>&quot;"},
        {"<IMG SRC = \"../Graphics/x.gif\"> img",
         {},
         "<IMG SRC = \"../Graphics/x.gif\"> <A HREF = \"Cls.html#Img\">img</A>"},
        {"one[[BR]]two<BR>three", {}, "one\r\ntwo\r\nthree"},
        {"& lone;", {}, "& lone;"},
        {"", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(CKXExport::HyperLinkExampleCode(links, c.text, c.bold)), c.linked) << c.text;
}

class HTMLExportTest : public HTMLTest
{
};

TEST_F(HTMLExportTest, IndexPagesListEveryDocumentedEntry)
{
    // Unbuilt is not implemented and KPi is a constant, and the by-name page must list neither;
    // "foo" starts lower-case, so it counts as an extension's entry.
    Add("apple", "Fruit");
    Add("Avocado", "Fruit").SetOldVersion("1400");
    Add("Banana", "Fruit", kEntryFunction).SetVersion("0850");
    Add("foo", "2D/3D Tools"); // an extension's name, equal to Foo but for case
    Add("Foo", "Tools");
    Add("Unbuilt", "Fruit").SetImplemented(false);
    Add("KPi", "Constants", kEntryConstant);
    EXPECT_TRUE(Export().empty());

    const std::string byName = Page("KXByName.html");
    // Only letters that begin an entry (A, B, F) are links in the letter bar; C, D, E and G stay
    // plain.
    EXPECT_TRUE(Has(byName, "<a href=\"#A\">A</a> <a href=\"#B\">B</a> C D E <a href=\"#F\">F</a> G<br>"))
        << byName;
    EXPECT_TRUE(Has(byName, "</DIV ALIGN=CENTER>"));
    EXPECT_TRUE(Has(byName, "charset=UTF-8"));
    EXPECT_TRUE(Has(byName, "target = \"documentationFrame\">foo</A>"));
    EXPECT_FALSE(Has(byName, "Unbuilt"));
    EXPECT_FALSE(Has(byName, "KPi"));
    // The first in name order keeps the link: both names point at it.
    const std::string fooLink = Has(byName, "2D3DTools.html#foo\" target = \"documentationFrame\">Foo</A>")
                                    ? "2D3DTools.html#foo"
                                    : "Tools.html#Foo";
    EXPECT_TRUE(Has(byName, fooLink + "\" target = \"documentationFrame\">foo</A>")) << byName;
    EXPECT_TRUE(Has(byName, fooLink + "\" target = \"documentationFrame\">Foo</A>")) << byName;

    const std::string byClass = Page("KXByClass.html");
    EXPECT_TRUE(Has(byClass, "<li><a href=\"#2D/3D Tools\">2D/3D Tools</a></li>"));
    EXPECT_TRUE(fs::exists(folder / "Help/Pages/2D3DTools.html"));
    const std::string byVersion = Page("KXByVersion.html");
    // Newer versions come first: the 1200 entries' Quadrix12.0 group precedes Banana's
    // Quadrix08.5.
    EXPECT_LT(byVersion.find("Quadrix12.0</a></li>"), byVersion.find("Quadrix08.5</a></li>"));
    const std::string obsolete = Page("KXByObsolete.html");
    // Avocado's old version "1400" groups it under Quadrix 2009; Banana has no old version and is
    // absent.
    EXPECT_TRUE(Has(obsolete, "<li><a href=\"#Quadrix 2009\">Quadrix 2009</a></li>"));
    EXPECT_TRUE(Has(obsolete, "Fruit.html#Avocado"));
    EXPECT_FALSE(Has(obsolete, "Banana"));
    EXPECT_TRUE(Has(Page("KXViewBy.html"),
                    "<a href=\"KXByName.html\" target=\"functionListFrame\">View By Name</a><br>"));
    EXPECT_TRUE(Has(Page("KXAdditional.html"), "../Appendix/Appendix.html"));
}

TEST_F(HTMLExportTest, ClassFilesNeverShareAName)
{
    // "A.B-" and "a/.b" clean to a name equal to "a.b" ignoring case, so they get 2 and 3.
    // "KXByName" clashes with the index page and becomes KXByName2. Both non-ASCII and symbol-only
    // names clean to nothing, so they become Class and Class2 in class order.
    const struct
    {
        const char* category;
        const char* file;
    } cases[] = {
        {"a.b", "a.b.html"},
        {"A.B-", "A.B2.html"},
        {"a/.b", "a.b3.html"}, // file names ignore case
        {"KXByName", "KXByName2.html"},
        {"\xE9\xE8", "Class.html"},
        {"\"<&>\"", "Class2.html"}, // in class order
    };
    int n = 0;
    for (const auto& c : cases)
        Add(("Entry" + std::to_string(n++)).c_str(), c.category);
    EXPECT_TRUE(Export().empty());
    for (const auto& c : cases)
        EXPECT_TRUE(fs::exists(folder / "Help/Pages" / c.file)) << c.category;
    // Entry3's anchor sits on KXByName2.html, and the by-name index links there rather than to
    // itself.
    EXPECT_TRUE(Has(Page("KXByName2.html"), "<A name = \"Entry3\">"));
    EXPECT_TRUE(Has(Page("KXByName.html"), "KXByName2.html#Entry3"));
    // The hostile class is escaped wherever it is written.
    EXPECT_TRUE(Has(Page("Class2.html"), "<TITLE>&quot;&lt;&amp;&gt;&quot;</TITLE>"));
    EXPECT_TRUE(Has(Page("KXByClass.html"),
                    "<li><a href=\"#&quot;&lt;&amp;&gt;&quot;\">&quot;&lt;&amp;&gt;&quot;</a></li>"));
}

TEST_F(HTMLExportTest, SectionsOfAnEntry)
{
    Add("Bare", "Sect");
    CItemData& one = Add("One", "Sect", kEntryFunction);
    one.AddParam({"x", intMode, "the x"});
    one.SetExample("x := Bare(1) + One(2); z := Bare");
    // Splitting on ';' leaves " Missing" with its leading space, which the warning quotes as it
    // stands.
    one.SetSeeAlso("Bare; Missing");
    CItemData& point = Add("Point", "Sect");
    point.AddParam({"p", globPtMode, ""});
    point.SetOldVersion("1400");
    point.SetDescription("Uses <I>this</I> & [[p:1]]<p>");
    point.SetResultInfo("<b>");
    const std::vector<TXString> messages = Export();
    EXPECT_EQ(messages,
              std::vector<TXString>{"WARNING (One) -- could not find \" Missing\" (in See Also field)"});

    const std::string page = Page("Sect.html");
    // Cuts from the entry's anchor to the first end-of-section marker after it; both are expected
    // to be found.
    const auto section = [&](const char* name)
    {
        const std::size_t at = page.find(std::string("<A name = \"") + name + "\">");
        return page.substr(at, page.find("</BLOCKQUOTE><br><br>", at) - at);
    };
    const std::string bare = section("Bare"), first = section("One"), split = section("Point");
    // No parameters: the table start, then the closing texts with the ";" cell.
    EXPECT_TRUE(Has(bare, "<TR><TD valign=\"bottom\">\n<FONT size=\"4\">;</font>")) << bare;
    EXPECT_FALSE(Has(bare, "Parameters:"));
    // One INTEGER on one line, then the return type.
    EXPECT_TRUE(Has(first, "<FONT size=\"4\">(&nbsp;x:<font color=\"#800000\">INTEGER</font>&nbsp;)</font>\n"
                           "<FONT size=\"4\">:<font color=\"#800000\">INTEGER</font></font>"))
        << first;
    EXPECT_TRUE(Has(first, "<strong>x</strong></td>\n<td width = \"300\">the x</td>"));
    // Example links: the own name bold, others linked, a trailing identifier kept.
    EXPECT_TRUE(Has(first, "x := <A HREF = \"Sect.html#Bare\">Bare</A>(1) + <B>One</B>(2); z := "
                           "<A HREF = \"Sect.html#Bare\">Bare</A>"))
        << first;
    // See Also links Bare and skips the name that was not found.
    EXPECT_TRUE(Has(first, "<A href = \"Sect.html#Bare\">Bare</A>&nbsp;&nbsp;\n</BLOCKQUOTE>"));
    // A split point: rows pX and pY.
    EXPECT_TRUE(Has(split, "<FONT size=\"4\">(</font></td>"));
    EXPECT_TRUE(Has(split, ">pY</font>"));
    EXPECT_TRUE(Has(split, "Point is obsolete as of Quadrix 2009<P>"));
    // The version line shows the introduced "1200" as Quadrix12.0 and the old "1400" as Quadrix
    // 2009.
    EXPECT_TRUE(Has(split, "<i>Sect&nbsp;<br>Quadrix12.0 - obsolete as of Quadrix 2009</i>"));
    // In the description, <I> stays as markup, & is escaped, [[p:1]] becomes "p" and <p> is
    // written as <P>.
    EXPECT_TRUE(Has(split, "Uses <I>this</I> &amp; p<P>")) << split;
    // Result info is escaped in full, so "<b>" is not kept as markup.
    EXPECT_TRUE(Has(split, "&lt;b&gt;</BLOCKQUOTE>"));
}

TEST_F(HTMLExportTest, TranslationCaptionsFallBackToTheBaseTexts)
{
    CItemData& item = Add("Old", "Sect");
    item.SetOldVersion("1310");
    item.SetDescription("Base text.");
    const ELocale locale = German();
    SLocale& german = provider.GetLocalesManager().GetLocale(locale);
    // The German caption replaces the description heading, and the German description text
    // replaces the base text.
    german.fInfo.fDescription = "Beschreibung";
    provider.GetLocalesManager().GetLocaleData(locale, "Old").fDescription = "\x80ltere <Art>";
    ASSERT_TRUE(provider.ActivateLocale(locale));
    EXPECT_TRUE(Export().empty());
    const std::string page = Page("Sect.html");
    // The version line keeps the base wording, since the locale sets none.
    EXPECT_TRUE(Has(page, "Quadrix12.0 - obsolete as of Quadrix 2008.1")) << page;
    // The translated text's non-ASCII first byte is written as UTF-8, and its angle brackets are
    // escaped.
    EXPECT_TRUE(Has(page, "<h3>Beschreibung</h3>\n<BLOCKQUOTE>\n\xC3\x84ltere &lt;Art&gt;</BLOCKQUOTE>"))
        << page;
}

TEST_F(HTMLExportTest, EarlierPagesAreReplacedAndReported)
{
    // An earlier export's pages carry the generated-file comment; the user's own do not.
    const std::string generated = "<HTML>\n<!--    This file was automatically generated . -->\n";
    WriteBytes("Help/Pages/Old.html", generated + "old page\n");
    WriteBytes("Help/Pages/KXByName.html", generated + "earlier\n");
    WriteBytes("Help/Pages/Mine.html", "<HTML>my own page</HTML>\n");
    WriteBytes("Help/Pages/notes.txt", "the user's\n");
    Add("Foo", "Tools");
    EXPECT_TRUE(Export().empty());
    // Only generated pages that are no longer produced are listed as old. KXByName.html was
    // rewritten, not dropped, and being present before, it is also missing from the new list.
    EXPECT_EQ(oldPages, std::vector<TXString>{"Old.html"});
    EXPECT_EQ(Bytes("Help/Pages/Mine.html"), "<HTML>my own page</HTML>\n");
    std::vector<std::string> added;
    for (const TXString& page : newPages)
        added.push_back(S(page));
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string>{"KXAdditional.html", "KXByClass.html", "KXByObsolete.html",
                                               "KXByVersion.html", "KXViewBy.html", "Tools.html"}));
    EXPECT_FALSE(fs::exists(folder / "Help/Pages/Old.html"));
    // Files that are not HTML and pages without the marker are left as they were.
    EXPECT_EQ(Bytes("Help/Pages/notes.txt"), "the user's\n");
    EXPECT_TRUE(Has(Page("KXByName.html"), "Tools.html#Foo"));
}

TEST_F(HTMLExportTest, AnEarlierPageThatCannotBeRemovedIsNamedWithItsCause)
{
    const std::string generated = "<HTML>\n<!--    This file was automatically generated . -->\n";
    WriteBytes("Help/Pages/Old.html", generated + "old page\n");
    // Write permission is removed from the old page; the export names its path and cause, keeps
    // the file, and still writes the new pages.
    fs::permissions(folder / "Help/Pages/Old.html",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Add("Foo", "Tools");
    EXPECT_EQ(Export(), std::vector<TXString>{TXString(("ERROR -- This earlier page could not be removed: " +
                                                        (folder / "Help/Pages/Old.html").string() +
                                                        " (the file or its folder is read-only)")
                                                           .c_str())});
    EXPECT_EQ(Bytes("Help/Pages/Old.html"), generated + "old page\n");
    EXPECT_TRUE(Has(Page("KXByName.html"), "Tools.html#Foo"));
}

TEST_F(HTMLExportTest, CancelOrAnUnwritablePageChangesNothing)
{
    WriteBytes("Help/Pages/KXByName.html", "earlier\n");
    WriteBytes("Help/Pages/Old.html", "old page\n");
    Add("Foo", "Tools");
    // Each cancel point gives the single cancel error and leaves the earlier pages, Old.html
    // included, while no new page appears.
    for (const int cancelAt : {1, 3, 8, 9})
    {
        StandIn::HostSession& session = host;
        session.Progress().CancelAtStep(cancelAt);
        QXCOMPtr<Quadrix::UI::IProgressDialog> progress;
        ASSERT_EQ(progress.Query(Quadrix::UI::IID_ProgressDialog), 0);
        const std::vector<TXString> messages = Export(progress);
        EXPECT_EQ(messages, std::vector<TXString>{"ERROR -- The export was cancelled; no file was written."})
            << cancelAt;
        EXPECT_EQ(Page("KXByName.html"), "earlier\n") << cancelAt;
        EXPECT_TRUE(fs::exists(folder / "Help/Pages/Old.html")) << cancelAt;
        EXPECT_FALSE(fs::exists(folder / "Help/Pages/Tools.html")) << cancelAt;
    }
    // Cancelling is turned off again, so the next export runs on to the write failure rather than
    // stopping at a cancel.
    host.Progress().CancelAtStep(0);

    // An existing read-only Tools.html makes the export fail with one message naming it. The
    // earlier pages stay, none of the new ones are written, and neither list is shown.
    WriteBytes("Help/Pages/Tools.html", "locked\n");
    fs::permissions(folder / "Help/Pages/Tools.html",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::vector<TXString> messages = Export();
    ASSERT_EQ(messages.size(), 1u) << "the reason is told once";
    EXPECT_EQ(S(messages[0]),
              "ERROR -- This file could not be written: " + (folder / "Help/Pages/Tools.html").string());
    EXPECT_EQ(Page("KXByName.html"), "earlier\n");
    EXPECT_TRUE(fs::exists(folder / "Help/Pages/Old.html"));
    EXPECT_FALSE(fs::exists(folder / "Help/Pages/KXByClass.html"));
    EXPECT_TRUE(newPages.empty() && oldPages.empty());
}

TEST_F(HTMLExportTest, ChooserCancelAndAFolderInTheWay)
{
    Add("Foo", "Tools");
    // An empty chooser answer ends the export with no messages and without creating Help/Pages.
    host.Filing().QueueChooserAnswer("");
    CKXExport exporter;
    exporter.ExportHTML(provider, nullptr);
    EXPECT_TRUE(exporter.GetMessages().empty());
    EXPECT_FALSE(fs::exists(folder / "Help/Pages"));
    const auto runs = host.Filing().ChooserRuns();
    ASSERT_FALSE(runs.empty());
    // The chooser ran as a folder chooser with this title.
    EXPECT_TRUE(runs.back().folder);
    EXPECT_EQ(runs.back().title, "Choose the help folder of the HTML reference");

    // A file where the pages folder goes: an alert, nothing written.
    WriteBytes("Help/Pages", "a file\n");
    Export();
    ASSERT_FALSE(host.Dialogs().Alerts().empty());
    EXPECT_EQ(Bytes("Help/Pages"), "a file\n");
}
} // namespace

namespace
{
TEST_F(HTMLExportTest, NotesFollowTheActiveLanguage)
{
    // The base notes hold Intro and Base, while German holds only Intro.
    provider.GetNotesForEdit()["Intro"] = SNote{"Intro", "base intro", ""};
    provider.GetNotesForEdit()["Base"] = SNote{"Base", "base only", ""};
    const ELocale locale = German();
    provider.GetLocalesManager().GetLocaleNotes(locale)["Intro"] =
        SLocaleNote{"Intro", "deutsche Einleitung", ""};
    const CProviderNotes notes(provider);
    const struct
    {
        ELocale active;
        const char* tag;
        // With locale 0, tags match ignoring case ("intro"). With German active, Base is not found
        // in the base notes, and an unknown tag fails in either.
        const char* text; // null: not found
    } cases[] = {
        {0, "Intro", "base intro"}, {0, "intro", "base intro"},
        {0, "Base", "base only"},   {locale, "Intro", "deutsche Einleitung"},
        {locale, "Base", nullptr},  {locale, "None", nullptr},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(provider.ActivateLocale(c.active));
        TXString text;
        EXPECT_EQ(notes.FindNoteText(c.tag, text), c.text != nullptr) << c.tag << " " << c.active;
        if (c.text != nullptr)
        {
            EXPECT_EQ(S(text), c.text) << c.tag;
        }
    }
}
} // namespace
