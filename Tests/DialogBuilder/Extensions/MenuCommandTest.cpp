#include "../BuilderFixture.h"
#include "Support/CountedList.h"

#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Extensions/CExtMenuDBMenu.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "DialogBuilder/UI/CAlrtDlgsTestDlg.h"
#include "DialogBuilder/UI/CLayoutPropertiesDlg.h"
#include "Framework/Objects/QXLayerObj.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;
using StandIn::AlertRecord;

// The dialog builder's menu command as the host runs it: a menu choice, the
// file chooser answered from the filing service's queue, alerts logged.
class MenuCommandTest : public BuilderTest
{
protected:
    // The folder name joins the process id with the test's name, so neither concurrent runs nor
    // the tests of one run share files.
    MenuCommandTest()
        : root(fs::temp_directory_path() / ("qx-menu-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // The folder is created before it becomes the filing root, so a queued answer such as
        // "layout.xml" resolves to root/"layout.xml".
        fs::create_directories(root);
        host.Filing().SetRoot(root);
        // The fixture's layer is made current before the extension is created, so its commands act
        // on that layer.
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        // Create may give null, so each test that uses the menu asserts it is non-null before
        // choosing.
        menu = host.Extensions().Create(DialogBuilder::CExtMenuDBMenu::_GetIID());
    }
    ~MenuCommandTest() override
    {
        // Only an extension that was created is destroyed.
        if (menu != nullptr) host.Extensions().Destroy(*menu);
        std::error_code error;
        // The folder gets full owner rights back before removal. The error_code overloads keep
        // teardown from throwing when either step fails.
        fs::permissions(root, fs::perms::owner_all, error);
        fs::remove_all(root, error);
    }
    // The host's answer is taken before Enter() runs and is returned after it, so the value
    // checked is the menu item's own.
    intptr_t Choose(int16_t item)
    {
        const intptr_t answer = host.Extensions().ChooseMenuItem(*menu, item);
        Enter();
        return answer;
    }
    // Loads entry index of string list list, with an empty string allowed, so expectations follow
    // the resources rather than a copied text.
    std::string Str(short list, short index)
    {
        TXString text;
        text.Load(list, index, kEmptyAllowed);
        return text.GetCharPtr();
    }
    // Swaps the fixture's layer for a fresh one and makes it current, so OnLayer afterwards sees
    // only what the next command puts there.
    void NewCurrentLayer(const char* name)
    {
        layer = Layer(name);
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
    }
    const std::vector<AlertRecord>& Alerts() { return host.Dialogs().Alerts(); }

    // Per-test filing root, removed in the destructor.
    fs::path root;
    // Null until Create succeeds. The destructor and tests rely on that.
    StandIn::ExtensionHost::Extension* menu = nullptr;
};

// Item numbers 0, 10 and -1 lie outside the command's items 1 to 9. They must leave the control
// unregenerated, run no chooser and raise no alert.
TEST_F(MenuCommandTest, ItemsOutsideTheCommandsDoNothingAndAnswerZero)
{
    ASSERT_NE(menu, nullptr);
    const Handle a = Control("kPushButton");
    const int resets = drawing.ResetCount(a);
    for (int16_t item : {0, 10, -1})
        EXPECT_EQ(Choose(item), 0) << item;
    EXPECT_EQ(drawing.ResetCount(a), resets);
    EXPECT_TRUE(host.Filing().ChooserRuns().empty());
    EXPECT_TRUE(Alerts().empty());
}

// Every item of the command, each cancelled where it asks the user: its worker
// runs, the host hears 0, the item is enabled, no dialog object outlives it and
// the invalidation is back on.
TEST_F(MenuCommandTest, EveryItemRunsItsWorkerAnswersZeroAndIsEnabled)
{
    ASSERT_NE(menu, nullptr);
    // The sink is read after each choice to confirm which subcommand it last recorded.
    auto* sink = dynamic_cast<DialogBuilder::CMenuDBMenu_EventSink*>(host.Extensions().Sink(*menu));
    ASSERT_NE(sink, nullptr);
    const Handle control = Control("kPushButton");
    using StandIn::DialogScript;
    // Each case pairs an item with the dialog scripts it will consume and a check that its worker
    // ran. The check compares against the counts snapshotted just before the choice.
    struct Case
    {
        int16_t item;
        std::vector<DialogScript> scripts;
        std::function<bool()> worked;
    };
    std::size_t runs = 0;
    int resets = 0;
    std::size_t choosers = 0;
    // A script that cancels the dialog with the given title, so the item returns without doing
    // more.
    const auto cancel = [](const char* title) { return DialogScript(title).Cancel(); };
    const Case cases[] = {
        {1, {}, [&] { return host.Scripting().Runs().size() > runs; }},
        {2, {cancel("Layout Properties")}, [] { return true; }},
        {3, {}, [&] { return drawing.ResetCount(control) > resets; }},
        {4, {}, [] { return true; }},
        {5, {cancel("C++ Control IDs")}, [] { return true; }},
        {6, {}, [&] { return Alerts().empty(); }},
        {7, {DialogScript().CancelChooser()}, [&] { return host.Filing().ChooserRuns().size() > choosers; }},
        {8, {DialogScript().CancelChooser()}, [&] { return host.Filing().ChooserRuns().size() > choosers; }},
        {9, {cancel("Alert Dialogs Test")}, [] { return true; }},
    };
    for (const Case& c : cases)
    {
        // Counts are taken fresh for each case, so a worker is credited only with what it did
        // itself. For example, item 3 passes only if the control's reset count rises above the
        // value read here.
        runs = host.Scripting().Runs().size();
        resets = drawing.ResetCount(control);
        choosers = host.Filing().ChooserRuns().size();
        for (const DialogScript& script : c.scripts)
            host.Dialogs().QueueScript(script);
        EXPECT_EQ(Choose(c.item), 0) << c.item;
        EXPECT_EQ(sink->GetLastSubCommand(), c.item);
        EXPECT_TRUE(c.worked()) << c.item;
        // No pending scripts means every queued dialog was actually opened. No failures means each
        // opened as the script expected.
        EXPECT_EQ(host.Dialogs().PendingScripts(), 0u) << c.item;
        EXPECT_TRUE(host.Dialogs().TakeFailures().empty()) << c.item;
        // Every item reports the same enabled value, 3, checked again below for the numbers
        // outside the items.
        EXPECT_EQ(host.Extensions().QueryMenuItemEnabled(*menu, c.item), 3) << c.item;
        // Both dialog classes count their live instances. Zero means no dialog object outlived its
        // item.
        EXPECT_EQ(DialogBuilder::UI::CLayoutPropertiesDlg::LiveCount(), 0) << c.item;
        EXPECT_EQ(DialogBuilder::UI::CAlrtDlgsTestDlg::LiveCount(), 0) << c.item;
        // The command must turn parametric callback invalidation back on before it returns,
        // whatever the item did.
        EXPECT_TRUE(host.Parametrics().CallBackInval()) << c.item;
    }
    for (int16_t item : {0, 10, -1})
        EXPECT_EQ(host.Extensions().QueryMenuItemEnabled(*menu, item), 3) << item;
}

// Item 3 regenerates each control on the current layer, seen as a higher reset count on both.
TEST_F(MenuCommandTest, RefreshRegeneratesEveryControlOfTheLayer)
{
    const Handle a = Control("kPushButton");
    const Handle b = Control("kCheckBox", 0, -20);
    const int ra = drawing.ResetCount(a);
    const int rb = drawing.ResetCount(b);
    EXPECT_EQ(Choose(3), 0);
    EXPECT_GT(drawing.ResetCount(a), ra);
    EXPECT_GT(drawing.ResetCount(b), rb);
}

TEST_F(MenuCommandTest, ArrangePlacesABottomNeighbourBelowItsParent)
{
    const Handle a = Control("kPushButton", 0, 0, "kA");
    const Handle b = Control("kCheckBox", 40, 40, "kB");
    // A's bottom link names B's UUID, and A is regenerated so the link is taken before Arrange
    // (item 4) runs.
    Set(a, "__BottomUUID", Text(b, "__UUID").c_str());
    P(a).ResetObject();
    EXPECT_EQ(Choose(4), 0);
    // Y grows upward here, so a smaller y puts B below A.
    EXPECT_LT(Position(b).y, Position(a).y);
}

TEST_F(MenuCommandTest, ExportThenImportThroughTheChooserCarriesTheLayout)
{
    const Handle a = Control("kPushButton", 5, -5, "kGo");
    Set(a, "label", "Go");
    P(a).ResetObject();
    // Item 8 exports to the queued name. Its chooser runs in saving mode and proposes "dlg".
    host.Filing().QueueChooserAnswer("layout.xml");
    EXPECT_EQ(Choose(8), 0);
    ASSERT_TRUE(fs::exists(root / "layout.xml"));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].kind, AlertRecord::Kind::Inform);
    EXPECT_EQ(Alerts()[0].text, Str(13101, 4));
    ASSERT_EQ(host.Filing().ChooserRuns().size(), 1u);
    EXPECT_TRUE(host.Filing().ChooserRuns()[0].saving);
    EXPECT_EQ(host.Filing().ChooserRuns()[0].title, Str(13101, 1));
    EXPECT_EQ(host.Filing().ChooserRuns()[0].proposedName, "dlg");

    // The import goes to a fresh layer, so the single control found there is the imported copy and
    // not the original.
    NewCurrentLayer("Copy");
    host.Filing().QueueChooserAnswer("layout.xml");
    EXPECT_EQ(Choose(7), 0);
    // Import, like every item, leaves callback invalidation on.
    EXPECT_TRUE(host.Parametrics().CallBackInval());
    const auto imported = OnLayer("DialogBuilderControl");
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(Text(imported[0], "label"), "Go");
    EXPECT_DOUBLE_EQ(Position(imported[0]).x, 5);
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[1].kind, AlertRecord::Kind::Inform);
    EXPECT_EQ(Alerts()[1].text, Str(13101, 15));
    EXPECT_EQ(host.Filing().ChooserRuns()[1].title, Str(13101, 11));
}

// The exported file holds what the host's XML writer writes for the layout,
// byte for byte, whatever its texts hold: characters beyond ASCII, breaks.
TEST_F(MenuCommandTest, TheExportedFileIsTheHostWritersDocument)
{
    // Each case sets a label and a layout title, exports, and compares the file's bytes with what
    // the serializer produces for the same layer.
    const struct
    {
        const char* label;
        const char* title;
    } cases[] = {
        {"Go", "Plain"},
        {"Gr\x9a\xa7"
         "e \xdb",
         "Caf\x8e"},                               // application encoding: umlaut, section, euro
        {"a \"b\" <c>\r\ne\tf\n", "two\nlines\r"}, // breaks in a text and an attribute-free element
    };
    const Handle a = Control("kPushButton", 5, -5, "kGo");
    for (const auto& c : cases)
    {
        Set(a, "label", c.label);
        P(a).ResetObject();
        DialogBuilder::Controls::CLayoutData data;
        data.ReadData(layer);
        // The title is written through CLayoutData, so the exported document carries it.
        data.fTitle = c.title;
        ASSERT_TRUE(data.SaveData(layer));
        // The target already exists with other content, so a match proves the export replaced it
        // whole.
        std::ofstream(root / "layout.xml") << "old";
        host.Filing().QueueChooserAnswer("layout.xml");
        EXPECT_EQ(Choose(8), 0);
        ASSERT_EQ(Alerts().back().text, Str(13101, 4)) << c.label;
        TXString hosted;
        ASSERT_TRUE(DialogBuilder::Library::Serializator::CXMLSerializator().ExportCurrentLayer(hosted));
        std::ifstream in(root / "layout.xml", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes, std::string(hosted.GetCharPtr(), hosted.GetLength())) << c.label;
    }
}

TEST_F(MenuCommandTest, ImportFailuresEndInOneCriticalAlertAndCancelInNone)
{
    // Each case queues one chooser answer for Import (item 7). A cancel raises no alert. Each
    // failure raises exactly one critical alert naming the file, and the advice is either the
    // no-layout string or the reader's refusal prefixed by the path.
    struct Case
    {
        const char* file;    // queued answer; empty cancels
        const char* content; // written to the file unless null
        bool alerts;
        // What the XML reader refused, after the file's path, as the advice
        // begins; null: the file was read but holds no layout.
        const char* refused = nullptr;
    };
    const std::string lacking = "a character the application's text encoding lacks";
    const std::string lackingInXML = ", line 2: " + lacking, lackingInScript = ", line 7: " + lacking;
    const std::string lackingXML = "<DialogBuilder>\n<LayoutData><Name>\xE4\xB8\xAD</Name></LayoutData>\n"
                                   "</DialogBuilder>\n";
    const std::string lackingScript =
        "PROCEDURE P;\nBEGIN\nEND;\n{XML\n{<BEGIN_XML>\n" + lackingXML + "<END_XML>}\n";
    const Case cases[] = {
        {"", nullptr, false},
        {"broken.xml", "<DialogBuilder><LayoutData>", true, ", line 1: "},
        {"other.xml", "<Other/>", true},
        {"missing.xml", nullptr, true, ": "},
        {"layout.txt", "<DialogBuilder><LayoutData/></DialogBuilder>", true},
        {"nomarkers.py", "print('no layout here')\n", true},
        {"lacking.xml", lackingXML.c_str(), true, lackingInXML.c_str()},
        // Counted in the script, from its first line.
        {"lacking.kx", lackingScript.c_str(), true, lackingInScript.c_str()},
    };
    for (const Case& c : cases)
    {
        // The case with no content leaves its file absent, so reading fails and the refusal is
        // just ": " after the path.
        if (c.content != nullptr) std::ofstream(root / c.file) << c.content;
        host.Filing().QueueChooserAnswer(c.file);
        const std::size_t before = Alerts().size();
        EXPECT_EQ(Choose(7), 0) << c.file;
        EXPECT_TRUE(host.Parametrics().CallBackInval()) << c.file;
        ASSERT_EQ(Alerts().size(), before + (c.alerts ? 1 : 0)) << c.file;
        if (!c.alerts) continue;
        const AlertRecord& alert = Alerts().back();
        EXPECT_EQ(alert.kind, AlertRecord::Kind::Critical) << c.file;
        EXPECT_EQ(alert.text, Str(13101, 13) + (root / c.file).string()) << c.file;
        if (c.refused == nullptr)
            EXPECT_EQ(alert.advice, Str(13101, 14)) << c.file;
        else
            EXPECT_EQ(alert.advice.rfind((root / c.file).string() + c.refused, 0), 0u) << alert.advice;
    }
    // No failing import may leave a control behind.
    EXPECT_TRUE(OnLayer("DialogBuilderControl").empty());
}

TEST_F(MenuCommandTest, APythonScriptsEmbeddedLayoutImportsWithItsEscapesUndone)
{
    // Every line of the layout carries the "# " comment prefix. As the expected label shows, %NUM
    // becomes "#", %LB becomes "{" and %RB becomes "}".
    std::ofstream(root / "dialog.py")
        << "# <BEGIN_XML>\n# <DialogBuilder><LayoutData><Name>d</Name></LayoutData><Controls>\n"
           "# <Control name=\"DialogBuilderControl\" x=\"1\" y=\"2\">"
           "<Parameter Name=\"label\">A %NUM1 %LBx%RB</Parameter></Control></Controls></DialogBuilder>\n"
           "# <END_XML>\n";
    host.Filing().QueueChooserAnswer("dialog.py");
    EXPECT_EQ(Choose(7), 0);
    const auto imported = OnLayer("DialogBuilderControl");
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(Text(imported[0], "label"), "A #1 {x}");
    EXPECT_EQ(Alerts().back().kind, AlertRecord::Kind::Inform);
}

// Controls the import renumbers are named in its inform alert, counted first;
// nothing was left out, so the advice only names the file.
TEST_F(MenuCommandTest, AnImportThatRenumbersAControlSaysWhichAtItsLine)
{
    std::ofstream(root / "clash.xml") << "<DialogBuilder><LayoutData/><Controls>\n"
                                         "<Control><Parameter Name=\"id\">4</Parameter><Parameter "
                                         "Name=\"constName\">kA</Parameter></Control>\n"
                                         "<Control y=\"-30\"><Parameter Name=\"id\">4</Parameter><Parameter "
                                         "Name=\"constName\">kB</Parameter>"
                                         "</Control>\n</Controls></DialogBuilder>\n";
    host.Filing().QueueChooserAnswer("clash.xml");
    EXPECT_EQ(Choose(7), 0);
    const AlertRecord& alert = Alerts().back();
    EXPECT_EQ(alert.kind, AlertRecord::Kind::Inform);
    // Counted first; the file is named once, in the advice.
    EXPECT_EQ(alert.text, "1 control given a new ID or name: line 3: \"kB\", ID 4 became 5");
    // List 30 is the advice used when nothing was left out, followed by the file's path.
    EXPECT_EQ(alert.advice, Str(13101, 30) + (root / "clash.xml").string());
}

// A control ID outside 4 to 32767 (set without the regeneration that would
// mend it, as the debug list view's node data sets it) makes a layout the
// builder's own import refuses: the export refuses it before a file is chosen,
// naming the control and the ID it holds, and writes nothing.
TEST_F(MenuCommandTest, TheLayoutExportRefusesAControlIDOutsideTheRangeNamingIt)
{
    // Two fresh controls take IDs 4 and 5, asserted for kB.
    Control("kPushButton", 0, 0, "kA");
    const Handle b = Control("kPushButton", 0, -40, "kB");
    ASSERT_EQ(Long(b, "id"), 5);
    for (const int32_t id : {0, 3, 32768, INT32_MIN})
    {
        SCOPED_TRACE(id);
        // SetParamLong without ResetObject keeps the out-of-range ID in place.
        P(b).SetParamLong("id", id);
        const std::size_t before = Alerts().size();
        EXPECT_EQ(Choose(8), 0);
        ASSERT_EQ(Alerts().size(), before + 1);
        EXPECT_EQ(Alerts().back().kind, AlertRecord::Kind::Critical);
        EXPECT_EQ(Alerts().back().text,
                  "This control ID is outside 4 to 32767, which the resource forms cannot hold: \"kB\" (" +
                      std::to_string(id) + ")");
    }
    // Every refusal came before the chooser, so no chooser ran and the folder stayed empty.
    EXPECT_TRUE(host.Filing().ChooserRuns().empty());
    EXPECT_TRUE(fs::is_empty(root));
    // Within the range again, it is written.
    P(b).SetParamLong("id", 32767);
    host.Filing().QueueChooserAnswer("layout.xml");
    EXPECT_EQ(Choose(8), 0);
    EXPECT_EQ(Alerts().back().text, Str(13101, 4));
    EXPECT_TRUE(fs::exists(root / "layout.xml"));
}

TEST_F(MenuCommandTest, ExportOntoALockedFileWritesNothingAndSaysSo)
{
    std::ofstream(root / "locked.xml") << "old";
    // The file is made read-only for the owner, so opening it for writing fails.
    fs::permissions(root / "locked.xml", fs::perms::owner_read);
    host.Filing().QueueChooserAnswer("locked.xml");
    EXPECT_EQ(Choose(8), 0);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].kind, AlertRecord::Kind::Critical);
    // The failure alert joins list 13100's entry 4 with the file's path.
    EXPECT_EQ(Alerts()[0].text, Str(13100, 4) + (root / "locked.xml").string());
    // Full rights are restored before the file is read back, which must still hold "old".
    fs::permissions(root / "locked.xml", fs::perms::owner_all);
    std::string content;
    std::getline(std::ifstream(root / "locked.xml"), content);
    EXPECT_EQ(content, "old");
}

// The import's notice counts each list first (objects of unknown formats,
// controls left out, controls renumbered), then names as many whole controls
// as the host's alert holds, in the file's order, then how many more: every
// count is told however long the lists, and what is named is what happened,
// control by control. The file is named once, in the advice.
TEST_F(MenuCommandTest, ImportNoticesCountEachListFirstAndNameWholeControlsAsFarAsTheAlertHolds)
{
    // Each case builds a layout file mixing three lists, imports it on a fresh layer, then walks
    // the inform alert's text from the start, list by list, checking each count and the names it
    // holds.
    const struct
    {
        const char* name;
        int unknown;  // controls of unknown kinds, left out
        int clashing; // controls of one ID, renumbered all but one
        int formats;  // objects of formats no module knows, skipped
    } cases[] = {
        {"one-left-out", 1, 0, 0},   {"ten-left-out", 10, 0, 0}, {"one-changed", 0, 2, 0},
        {"forty-changed", 0, 41, 0}, {"every-list", 10, 30, 3},  {"formats-and-changed", 0, 30, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewCurrentLayer(c.name);
        const std::string file = std::string(c.name) + ".xml";
        std::ofstream xml(root / file);
        xml << "<DialogBuilder><LayoutData/><Controls>\n";
        int line = 1;
        std::vector<std::string> leftOut;
        std::vector<int> clashLines;
        std::vector<std::string> formats;
        for (int i = 0; i < c.unknown; ++i)
        {
            xml << "<Control><Parameter Name=\"type\">kNoKind" << i << "</Parameter><Parameter Name=\"id\">"
                << 100 + i << "</Parameter><Parameter Name=\"constName\">kGone" << i
                << "</Parameter></Control>\n";
            leftOut.push_back("line " + std::to_string(++line) + ": \"kGone" + std::to_string(i) + "\" (" +
                              std::to_string(100 + i) + "), kind \"kNoKind" + std::to_string(i) + "\"");
        }
        for (int i = 0; i < c.clashing; ++i)
        {
            xml << "<Control><Parameter Name=\"id\">4</Parameter><Parameter Name=\"constName\">kC" << i
                << "</Parameter></Control>\n";
            clashLines.push_back(++line);
        }
        for (int i = 0; i < c.formats; ++i)
        {
            // A control whose name attribute matches no known object kind counts as an unknown
            // format, not as a left-out control.
            xml << "<Control name=\"NoSuchFormat" << i << "\"/>\n";
            formats.push_back("\"NoSuchFormat" + std::to_string(i) + "\"");
        }
        xml << "</Controls></DialogBuilder>\n";
        xml.close();
        host.Filing().QueueChooserAnswer(file);
        EXPECT_EQ(Choose(7), 0);
        ASSERT_FALSE(Alerts().empty());
        const AlertRecord& alert = Alerts().back();
        EXPECT_EQ(alert.kind, AlertRecord::Kind::Inform);
        // The notice must fit the host's alert limit of 255 characters.
        EXPECT_LE(alert.text.size(), 255u) << alert.text;

        // What was renumbered, read off the layer.
        std::vector<std::string> changed;
        // New IDs are chosen by the import, so the expected entries are read off the layer. The
        // one control still holding ID 4 is not listed.
        for (int i = 0; i < c.clashing; ++i)
            for (Handle h : OnLayer("DialogBuilderControl"))
                if (Text(h, "constName") == "kC" + std::to_string(i) && Long(h, "id") != 4)
                    changed.push_back("line " + std::to_string(clashLines[static_cast<std::size_t>(i)]) +
                                      ": \"kC" + std::to_string(i) + "\", ID 4 became " +
                                      std::to_string(Long(h, "id")));
        // With n clashing controls, n-1 are renumbered, and zero when there are none, hence the
        // max.
        ASSERT_EQ(changed.size(), static_cast<std::size_t>(std::max(c.clashing - 1, 0)));

        // Builds a list's head from its count, singular or plural, for example "1 control left
        // out: " or "10 controls left out: ".
        const auto head = [](std::size_t count, const char* one, const char* more)
        { return std::to_string(count) + (count == 1 ? one : more); };
        std::size_t at = 0;
        std::size_t named = 0;
        const auto sentence = [&]
        {
            // The first list starts the text. Every later list must follow ". ".
            if (at == 0) return;
            EXPECT_EQ(alert.text.compare(at, 2, ". "), 0) << alert.text;
            at += 2;
        };
        // The lists are read in fixed order: unknown formats, left-out controls, renumbered
        // controls. Each Read advances at past its list and adds the number of entries it found
        // named.
        if (!formats.empty())
            named +=
                CountedList::Read(alert.text, at,
                                  head(formats.size(), " object kind this module does not know left out: ",
                                       " object kinds this module does not know left out: "),
                                  formats, ", ");
        if (!leftOut.empty())
        {
            sentence();
            named += CountedList::Read(alert.text, at,
                                       head(leftOut.size(), " control left out: ", " controls left out: "),
                                       leftOut, "; ");
        }
        if (!changed.empty())
        {
            sentence();
            named +=
                CountedList::Read(alert.text, at, CountedList::ChangedHead(changed.size()), changed, "; ");
        }
        // Reading must end exactly at the end of the text. At least one whole entry is named,
        // however long the lists.
        EXPECT_EQ(at, alert.text.size()) << alert.text;
        EXPECT_GE(named, 1u) << alert.text;
        const bool anyLeftOut = !formats.empty() || !leftOut.empty();
        // Entry 29 is the advice when anything was left out, entry 30 otherwise, each followed by
        // the file's path.
        EXPECT_EQ(alert.advice, Str(13101, anyLeftOut ? 29 : 30) + (root / file).string());
    }
}
} // namespace
