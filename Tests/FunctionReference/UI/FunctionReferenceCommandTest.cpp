// The function reference command as the host runs it, through plugin_main:
// the chooser, the database and its translations, and what is shown when they
// cannot be read.
#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CommandIdentity.h"
#include "FunctionReference/UI/FolderSettling.h"
#include "FunctionReference/UI/RespelledNotice.h"
#include "Filing/RefCounted.h"
#include "Quadrix/UIInterfaces.h"
#include "Support/ModuleHost.h"
#include "Support/TestPaths.h"

#include "Entry/PluginMain.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Tools/OutputSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using StandIn::AlertRecord;
using StandIn::DialogScript;

// Runs the command as the host would. It registers the module, creates the command extension from
// its IID and works in a temporary root that the host's filing service uses. Every test drives the
// command through scripted dialogs and inspects the alerts and files that remain.
class FunctionReferenceCommandTest : public ModuleHostTest
{
protected:
    // The root name joins the process id and the test name, so concurrent runs and separate tests
    // never share a folder.
    FunctionReferenceCommandTest()
        : root(fs::temp_directory_path() / ("qx-kxfr-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(root);
        host.Filing().SetRoot(root);
        host.CallModule(kPluginAction_Register, host.RegistrationContext(), nullptr);
        Enter();
        gSDK = &host.SDK();
        command = host.Extensions().Create(KXFR::kFunctionReferenceCommandIID);
    }
    // The error_code form of remove_all does not throw, so cleanup in the destructor cannot raise
    // an exception.
    ~FunctionReferenceCommandTest() override
    {
        if (command != nullptr) host.Extensions().Destroy(*command);
        std::error_code error;
        fs::remove_all(root, error);
    }
    // Queues the script, then chooses the command's menu item 0; the script answers the windows
    // the command opens.
    void Run(const DialogScript& script)
    {
        host.Dialogs().QueueScript(script);
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        // Opened in binary mode, so the bytes land exactly as given.
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // Maps file name to bytes for the top level of root only. Comparing two snapshots proves that
    // nothing was written there.
    std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(root))
        {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    fs::path root;
    StandIn::ExtensionHost::Extension* command = nullptr;
};

// A smallest readable database: one item named A.
const std::string kGood =
    "<?xml version=\"1.0\"?>\n<KestrinReference>\n<Item><Name>A</Name></Item>\n</KestrinReference>\n";
} // namespace

// When the chooser is cancelled, no alert is shown. The chooser was prepared once and proposed
// "Kestrin Reference.xml".
TEST_F(FunctionReferenceCommandTest, CancelledChooserShowsNothing)
{
    ASSERT_NE(command, nullptr);
    Run(DialogScript().CancelChooser());
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
    ASSERT_EQ(host.Filing().ChooserRuns().size(), 1u);
    EXPECT_TRUE(host.Filing().ChooserRuns()[0].prepared);
    EXPECT_EQ(host.Filing().ChooserRuns()[0].proposedName, "Kestrin Reference.xml");
}

TEST_F(FunctionReferenceCommandTest, UnreadableInputsGiveOneAlertNamingTheFile)
{
    ASSERT_NE(command, nullptr);
    struct Case
    {
        const char* name;
        std::string database;
        std::string translation; // beside it, when not empty
        const char* named;       // the file the alert names
        // 0 means the alert's advice is not checked for a line number.
        int32_t line;            // 0: none
    };
    const std::string declared1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n";
    const Case cases[] = {
        {"truncated", "<?xml version=\"1.0\"?>\n<KestrinReference>\n<Item><Name>A</Na", "",
         "Kestrin Reference.xml", 3},
        {"unclosed", "<?xml version=\"1.0\"?>\n<KestrinReference>\n<Item>\n</KestrinReference>\n", "",
         "Kestrin Reference.xml", 4},
        {"wrong root", "<?xml version=\"1.0\"?>\n<Reference/>\n", "", "Kestrin Reference.xml", 0},
        {"bad encoding",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KestrinReference>\n<Item><Name>caf\xE9</Name>"
         "</Item>\n</KestrinReference>\n",
         "", "Kestrin Reference.xml", 3},
        {"control byte",
         "<?xml version=\"1.0\"?>\n<KestrinReference>\n\n<Item><Name>A\x01</Name></Item>\n"
         "</KestrinReference>\n",
         "", "Kestrin Reference.xml", 4},
        {"empty", "", "", "Kestrin Reference.xml", 0},
        {"lacking",
         declared1252 + "<KestrinReference>\n<Item><Name>A</Name><Description>\x8A</Description>"
                        "</Item>\n</KestrinReference>\n",
         "", "Kestrin Reference.xml", 3},
        {"translation", kGood, "<?xml version=\"1.0\"?>\n<KestrinReference locale=\"de-de\">\n<Item><Name>A",
         "Kestrin Reference.de-de.xml", 3},
    };
    // The root is rebuilt for every case, so only this case's database and translation exist.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        Write("Kestrin Reference.xml", c.database);
        if (!c.translation.empty()) Write("Kestrin Reference.de-de.xml", c.translation);
        const auto before = Files();
        // Alerts accumulate across cases, so the count before the run is where this case's single
        // new alert is found.
        const std::size_t alerts = host.Dialogs().Alerts().size();
        // A translation that cannot be read leaves its language out; the editor still opens.
        DialogScript script = DialogScript().ChooseFile("Kestrin Reference.xml");
        if (!c.translation.empty()) script.Cancel(); // nothing changed: nothing to ask
        Run(script);
        ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1);
        const AlertRecord& alert = host.Dialogs().Alerts()[alerts];
        EXPECT_EQ(alert.kind, AlertRecord::Kind::Critical);
        // The advice holds the full path of the file at fault. For the translation case that is
        // the .de-de file, not the database.
        EXPECT_NE(alert.advice.find((root / c.named).string()), std::string::npos) << alert.advice;
        if (c.line != 0)
        {
            EXPECT_NE(alert.advice.find("line " + std::to_string(c.line)), std::string::npos) << alert.advice;
        }
        // A failed read leaves every file in root byte for byte as it was.
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(FunctionReferenceCommandTest, AGoodDatabaseLoadsSilently)
{
    ASSERT_NE(command, nullptr);
    Write("Kestrin Reference.xml", kGood);
    const auto before = Files();
    Run(DialogScript().ChooseFile("Kestrin Reference.xml").Cancel());
    EXPECT_TRUE(host.Dialogs().Alerts().empty()); // nothing was changed: Cancel asks nothing
    EXPECT_EQ(Files(), before);
    // A clean load leaves at least one info-bar record and no alert.
    EXPECT_FALSE(host.Progress().InfoBars().empty());
}

// Translation items the file spells otherwise than the entries' names are
// named once, before editing, in one notice that fits the host's alert: those
// left unshown first, a long list ending with how many more. Nothing is written.
TEST_F(FunctionReferenceCommandTest, ItemsReadUnderAnotherSpellingAreNamedInANoticeThatFits)
{
    ASSERT_NE(command, nullptr);
    const auto item = [](const std::string& name) { return "<Item><Name>" + name + "</Name></Item>\n"; };
    std::string manyEntries, manyItems;
    // Entries E1 to E40 with items "e 1" to "e 40": each item is respelled, far more than one
    // notice can name.
    for (int i = 1; i <= 40; ++i)
    {
        manyEntries += item("E" + std::to_string(i));
        manyItems += item("e " + std::to_string(i));
    }
    const struct
    {
        const char* name;
        std::string entries;
        std::string items;
        std::string advice; // after the file's path; "" for no notice
    } cases[] = {
        {"one", item("AB"), item("a b"), ": a b is read as AB"},
        {"the unshown first", item("AB") + item("CD"), item("c d") + item("AB") + item("a b"),
         ": a b is not shown and stays as the file has it: AB has an item of its own; c d is read as CD"},
        {"names the entries have", item("AB"), item("ab") + item("X y"), ""},
        {"more than fit", manyEntries, manyItems, "*"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        Write("Kestrin Reference.xml",
              "<?xml version=\"1.0\"?>\n<KestrinReference>\n" + c.entries + "</KestrinReference>\n");
        Write("Kestrin Reference.de-de.xml",
              "<?xml version=\"1.0\"?>\n<KestrinReference locale=\"de-de\">\n" + c.items +
                  "</KestrinReference>\n");
        const auto before = Files();
        const std::size_t alerts = host.Dialogs().Alerts().size();
        Run(DialogScript().ChooseFile("Kestrin Reference.xml").Cancel());
        EXPECT_EQ(Files(), before);
        // An empty advice means no notice at all: no alert is added for this case.
        if (c.advice.empty())
        {
            EXPECT_EQ(host.Dialogs().Alerts().size(), alerts);
            continue;
        }
        ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1);
        const AlertRecord& alert = host.Dialogs().Alerts()[alerts];
        EXPECT_EQ(alert.kind, AlertRecord::Kind::Inform);
        EXPECT_EQ(alert.text,
                  "These translation files name entries otherwise than the database reads the names: "
                  "their texts are shown, and saved, under the entries' names.");
        const std::string path = (root / "Kestrin Reference.de-de.xml").string();
        if (c.advice != "*")
        {
            EXPECT_EQ(alert.advice, path + c.advice);
            continue;
        }
        // The notice has to fit 255 characters, whatever the length of the list.
        EXPECT_LE(alert.advice.size(), 255u);
        // The path's regex metacharacters are escaped first. The pattern then expects "e N is read
        // as EN; " repeated and "and M more". The backreference \2 ties each item's number to its
        // entry's number.
        const std::regex whole(std::regex_replace(path, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                               R"(: (e (\d+) is read as E\2; )+and (\d+) more)");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(alert.advice, match, whole)) << alert.advice;
        // Every listed item ends in ';', so the count of ';' is the number listed; with the "more"
        // count it must make 40.
        const std::size_t listed =
            static_cast<std::size_t>(std::count(alert.advice.begin(), alert.advice.end(), ';'));
        EXPECT_EQ(listed + std::stoul(match[3].str()), 40u);
    }
}

// A file deep in folders keeps its name in the notice, and the items their room.
TEST_F(FunctionReferenceCommandTest, ARespelledNoticeKeepsTheFileNameOfALongPathAndTheItems)
{
    // Three folder names of 90 characters each make the path alone longer than the 255 a notice
    // may hold.
    const std::string folder =
        "/" + std::string(90, 'a') + "/" + std::string(90, 'b') + "/" + std::string(90, 'c');
    const KXFR::UI::RespelledFiles files = {{TXString((folder + "/Kestrin Reference.de-de.xml").c_str()),
                                             {{"Strasse Name", "StraenName", true}}}};
    const std::string advice = KXFR::UI::DescribeRespelled(files).GetCharPtr();
    EXPECT_LE(advice.size(), 255u);
    // The path is shortened to "/..." before the file name, and the file name and the item stay
    // whole.
    EXPECT_NE(advice.find("/.../Kestrin Reference.de-de.xml: Strasse Name is read as StraenName"),
              std::string::npos)
        << advice;
}

// The sample database with its German translation, copied into the root.
class FunctionReferenceEditTest : public FunctionReferenceCommandTest
{
protected:
    // Copies both sample files, the database and its German translation, into root.
    void CopySample()
    {
        for (const char* name : {"Kestrin Reference.xml", "Kestrin Reference.de-de.xml"})
            fs::copy_file(fs::path(TestPaths::SourceDir()) / "Examples/Reference" / name, root / name);
    }
};

TEST_F(FunctionReferenceEditTest, OKAfterTranslationEditsAloneWritesThemAndAsksNothing)
{
    ASSERT_NE(command, nullptr);
    CopySample();
    const auto before = Files();
    // The German row, the first entry's description, then OK.
    Run(DialogScript()
            .ChooseFile("Kestrin Reference.xml")
            .Choose(5, int16_t{1})
            .SetText(43, "Neue Beschreibung")
            .OK());
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
    const auto after = Files();
    // Only the German file changes; the database keeps its bytes, and no alert asked before the
    // write.
    EXPECT_EQ(after.at("Kestrin Reference.xml"), before.at("Kestrin Reference.xml"));
    EXPECT_NE(after.at("Kestrin Reference.de-de.xml"), before.at("Kestrin Reference.de-de.xml"));
    EXPECT_NE(after.at("Kestrin Reference.de-de.xml").find("Neue Beschreibung"), std::string::npos);
}

TEST_F(FunctionReferenceEditTest, CancelWritesNothingAndAsksFirst)
{
    ASSERT_NE(command, nullptr);
    CopySample();
    const auto before = Files();
    // The script presses Cancel twice and answers each alert it raises. Two alerts are recorded,
    // and no file is written.
    Run(DialogScript()
            .ChooseFile("Kestrin Reference.xml")
            .Choose(5, int16_t{1})
            .SetText(43, "Neue Beschreibung")
            .Cancel()
            .AnswerAlert(2)
            .Cancel()
            .AnswerAlert(1));
    EXPECT_EQ(host.Dialogs().Alerts().size(), 2u);
    EXPECT_EQ(Files(), before);
}

TEST_F(FunctionReferenceEditTest, TranslationsThatCannotBeSavedAreNamedInOneAlert)
{
    ASSERT_NE(command, nullptr);
    CopySample();
    // A French file that cannot be read is left out, and a save never writes over it.
    const fs::path french = root / "Kestrin Reference.fr-fr.xml";
    // The French file is cut off after "<Item>", so it cannot be read.
    Write(french.filename().string(), "<?xml version=\"1.0\"?>\n<KestrinReference locale=\"fr-fr\">\n<Item>");
    const auto before = Files();
    Run(DialogScript()
            .ChooseFile("Kestrin Reference.xml")
            .Choose(5, "French - France (fr-fr)")
            .SetText(43, "Nouveau")
            .OK());
    ASSERT_EQ(host.Dialogs().Alerts().size(), 2u); // the file not read, then the one not saved
    const AlertRecord& alert = host.Dialogs().Alerts()[1];
    EXPECT_EQ(alert.kind, AlertRecord::Kind::Critical);
    EXPECT_EQ(alert.text, "1 translation file could not be saved; its changes are lost.");
    EXPECT_NE(alert.advice.find(french.string()), std::string::npos) << alert.advice;
    // The unreadable French file keeps its bytes after the save.
    EXPECT_EQ(Files().at(french.filename().string()), before.at(french.filename().string()));
}

// The HTML button's four choices through the command, the editor and its road.
TEST_F(FunctionReferenceEditTest, TheHTMLButtonsChoicesAndTheirCancels)
{
    ASSERT_NE(command, nullptr);
    CopySample();
    fs::copy(fs::path(TestPaths::SourceDir()) / "Examples/Reference/Help", root / "Help",
             fs::copy_options::recursive);
    // The host's scratch folder, where the Python listing goes.
    const fs::path scratch = host.Filing().Folder(StandIn::FilingService::kScratchFolder);
    fs::create_directories(scratch);
    // Every window the road shows besides the scripted ones: its title and text.
    std::vector<std::pair<std::string, std::string>> shown;
    // Records the title and the item-4 text of every window not scripted elsewhere, and OKs it.
    host.Dialogs().SetScriptWriter(
        [&](const StandIn::DialogLayout& layout)
        {
            const StandIn::DialogItem* text = layout.Find(4);
            shown.emplace_back(layout.title, text != nullptr ? text->text : "");
            return std::optional<DialogScript>(DialogScript().OK());
        });
    // Reads the wiki file the MediaWiki choice writes into root.
    const auto wiki = [&]
    {
        std::ifstream in(root / "kx.wiki.xml", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Case
    {
        const char* name;
        int16_t choice;      // -1: the choices are cancelled
        const char* names;   // the entry names typed (null: that window is cancelled or not shown)
        const char* chooser; // the chooser's answer, after the button
        std::function<void()> check;
    };
    // Choice n is pressed as item 3 + n. Choices 1 and 2 also ask for entry names in a window of
    // their own. In "wiki", the names typed in lower or upper case find CreateLine and LineLength,
    // and kPi stays out.
    const Case cases[] = {
        {"choices cancelled", -1, nullptr, nullptr, [&] { EXPECT_TRUE(shown.empty()); }},
        {"names cancelled", 1, nullptr, nullptr,
         [&]
         {
             EXPECT_TRUE(shown.empty());
             EXPECT_EQ(host.Filing().ChooserRuns().size(), 1u); // the database's alone
         }},
        {"html", 0, nullptr, "Help/",
         [&]
         {
             EXPECT_TRUE(fs::exists(root / "Help/Pages/KXByName.html"));
             ASSERT_FALSE(shown.empty());
             EXPECT_EQ(shown[0].first, "New pages");
             EXPECT_NE(shown[0].second.find("KXByName.html\r\n"), std::string::npos);
         }},
        {"wiki", 1, "createline, LINELENGTH", "kx.wiki.xml",
         [&]
         {
             const std::string text = wiki();
             EXPECT_NE(text.find("<title>KX:CreateLine</title>"), std::string::npos);
             EXPECT_NE(text.find("<title>KX:LineLength</title>"), std::string::npos);
             EXPECT_EQ(text.find("<title>KX:kPi</title>"), std::string::npos);
         }},
        {"wiki table", 2, "CreateLine", nullptr,
         [&]
         {
             ASSERT_EQ(shown.size(), 1u);
             EXPECT_EQ(shown[0].second, "<listCategoryTable indent=\"1\" cols=\"4\">\r\n"
                                        "[[Objects - Lines|KX:CreateLine|CreateLine]]\r\n"
                                        "</listCategoryTable>\r\n");
         }},
        {"python", 3, nullptr, nullptr,
         [&]
         {
             std::ifstream in(scratch / "python.out");
             const std::string text{std::istreambuf_iterator<char>(in), {}};
             EXPECT_NE(text.find("KX:CreateLine\tdef kx.CreateLine("), std::string::npos) << text;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        shown.clear();
        // The chooser runs are cleared each pass, so the "names cancelled" check counts only this
        // case's runs.
        host.Filing().ClearChooserRuns();
        const std::size_t progressBefore = host.Progress().Dialogs().size();
        // Button 97 is pressed in the editor. A chooser answer ending in '/' is taken as a folder,
        // otherwise as a file.
        DialogScript editor = DialogScript().ChooseFile("Kestrin Reference.xml").Press(97);
        if (c.chooser != nullptr)
        {
            if (std::string(c.chooser).back() == '/')
                editor.ChooseFolder(c.chooser);
            else
                editor.ChooseFile(c.chooser);
        }
        host.Dialogs().QueueScript(editor.Cancel());
        host.Dialogs().QueueScript(c.choice < 0
                                       ? DialogScript("Export the HTML Reference").Cancel()
                                       : DialogScript("Export the HTML Reference").Press(3 + c.choice));
        // Only choices 1 and 2 open the MediaWiki entries window, so it is scripted for them
        // alone.
        const bool asksNames = c.choice == 1 || c.choice == 2;
        if (asksNames)
            host.Dialogs().QueueScript(
                c.names == nullptr
                    ? DialogScript("Entries of the MediaWiki export").Cancel()
                    : DialogScript("Entries of the MediaWiki export").SetText(5, c.names).OK());
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
        // A cancel before the export opens no progress dialog. Any export that ran must have
        // closed its dialog.
        if (c.choice < 0 || (asksNames && c.names == nullptr))
            EXPECT_EQ(host.Progress().Dialogs().size(), progressBefore);
        else
            EXPECT_TRUE(host.Progress().Dialogs().back().closed);
        c.check();
    }
    host.Dialogs().SetScriptWriter({});
}

namespace
{
// A host whose progress dialog fails at a step: the failure is thrown inside
// the export, as any failure of its own would be.
class FailingProgress final : public StandIn::RefCounted<Quadrix::UI::IProgressDialog>
{
public:
    // `closed` is held by reference, so the caller's bool must outlive this dialog. IsCancelled
    // always answers false, so only a DoStep failure stops an export.
    FailingProgress(int32_t failAt, bool& closed) : fFailAt(failAt), fClosed(closed) {}
    int32_t Open(const char*) override { return 0; }
    int32_t Close() override
    {
        fClosed = true;
        return 0;
    }
    int32_t SetStepSize(int32_t) override { return 0; }
    int32_t SetStepCount(int32_t) override { return 0; }
    int32_t SetText(const char*) override { return 0; }
    int32_t SetSecondText(const char*) override { return 0; }
    int32_t SetThirdText(const char*) override { return 0; }
    int32_t IsCancelled(bool& cancelled) override
    {
        cancelled = false;
        return 0;
    }
    int32_t DoStep() override
    {
        // The count rises before the comparison, so failAt 1 throws on the first DoStep.
        if (++fSteps == fFailAt) throw std::runtime_error("the disk went away");
        return 0;
    }
    int32_t BeginTask(bool) override { return 0; }

private:
    int32_t fFailAt;
    int32_t fSteps = 0;
    bool& fClosed;
};
} // namespace

// Each button of the editor, cancelled at a step of its progress or failing
// there: every target keeps its bytes, the messages so far are shown with the
// reason last, and the progress is closed.
TEST_F(FunctionReferenceEditTest, ACancelOrAFailureInAnyExportLeavesEveryTargetAsItWas)
{
    ASSERT_NE(command, nullptr);
    CopySample();
    fs::copy(fs::path(TestPaths::SourceDir()) / "Examples/Reference/Help", root / "Help",
             fs::copy_options::recursive);
    // Every file a button may write is written first with "earlier\n". Any write in a later run
    // then shows up in tree().
    ASSERT_TRUE(host.Filing().SetApplicationFolder("Tree/App/Build/Release"));
    const char* const targets[] = {
        "Tree/Source/CoreKestrin/Source/Pascal.Execute.Defs.h",
        "Tree/Source/CoreKestrin/Source/Pascal.ProcCalls.Defs.h",
        "Tree/Source/CoreKestrin/Source/Pascal.ProcCallsInit.Defs.cpp",
        "Tree/Source/CoreKestrin/Source/Pascal.ProcCallsSwitch.Defs.cpp",
        "Tree/Source/CoreKestrin/Source/Python.ProcCalls.cpp",
        "Tree/Source/Core/MacResources/PascalStrings.r",
        "Tree/Source/Core/MacResources/PascalIndex.r",
        "Tree/Source/SDKLib/Include/kx.py",
        "Help/Pages/KXByName.html",
        "Help/Pages/ObjectsLines.html",
        "StandardMethodDefs.def",
    };
    for (const char* target : targets)
    {
        fs::create_directories((root / target).parent_path());
        Write(target, "earlier\n");
    }
    // Maps the full path to the bytes of every regular file under root, recursively, so the Help
    // and Tree targets count too.
    const auto tree = [&]
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
        {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    };
    std::vector<std::string> shown;
    host.Dialogs().SetScriptWriter(
        [&](const StandIn::DialogLayout& layout)
        {
            const StandIn::DialogItem* text = layout.Find(4);
            shown.push_back(text != nullptr ? text->text : "");
            return std::optional<DialogScript>(DialogScript().OK());
        });
    struct Case
    {
        int32_t button;
        int32_t step;
        bool fails; // else cancelled
    };
    // Buttons 96, 97 and 99 are each stopped at a step, either by a cancel or by a failing DoStep.
    const Case cases[] = {{96, 1, false}, {96, 4, false}, {97, 2, false}, {97, 6, false},
                          {99, 1, false}, {96, 3, true},  {97, 4, true},  {99, 1, true}};
    const auto before = tree();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "button " << c.button << (c.fails ? ", failing" : ", cancelled")
                                        << " at step " << c.step);
        shown.clear();
        bool closed = false;
        if (c.fails)
            host.Registry().OfferFactory(Quadrix::UI::IID_ProgressDialog,
                                         [&, step = c.step]() -> IQXUnknown*
                                         { return (new FailingProgress(step, closed))->ForRegistry(); });
        else
            host.Progress().CancelAtStep(c.step);
        DialogScript editor = DialogScript().ChooseFile("Kestrin Reference.xml").Press(c.button);
        if (c.button == 97) editor.ChooseFolder("Help/");
        if (c.button == 99) editor.ChooseFile("StandardMethodDefs.def");
        host.Dialogs().QueueScript(editor.Cancel());
        // Item 3 is choice 0, the HTML pages.
        if (c.button == 97) host.Dialogs().QueueScript(DialogScript("Export the HTML Reference").Press(3));
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
        EXPECT_EQ(tree(), before);
        // The messages window is the only window not scripted elsewhere. It ends with the reason.
        ASSERT_EQ(shown.size(), 1u);
        const std::string last =
            c.fails ? "ERROR -- The export failed (the disk went away); no file was written.\r\n"
                    : "ERROR -- The export was cancelled; no file was written.\r\n";
        // std::min keeps substr in range when the text is shorter than the expected last line.
        EXPECT_EQ(shown[0].substr(shown[0].size() - std::min(shown[0].size(), last.size())), last)
            << shown[0];
        EXPECT_TRUE(c.fails ? closed : host.Progress().Dialogs().back().closed);
        if (!c.fails)
        {
            EXPECT_TRUE(host.Progress().Dialogs().back().cancelled);
        }
    }
    host.Dialogs().SetScriptWriter({});
}

// Another session's save of the database and the German file, stopped while the
// editor was open: with its journal written (it is finished, and this session's
// save, made from the files as they were before it, writes nothing over it), or
// before (its scratch file is removed, and the save goes on).
TEST_F(FunctionReferenceEditTest, ASaveInterruptedSinceTheOpenIsSettledAndNeverWrittenOver)
{
    ASSERT_NE(command, nullptr);
    const std::string kDB = "Kestrin Reference.xml", kDE = "Kestrin Reference.de-de.xml";
    // The sample file with every "CreateLine" replaced by "DrawLine". Replacing 10 characters
    // keeps the search moving past each replacement.
    const auto renamed = [&](const std::string& name)
    {
        std::ifstream in(fs::path(TestPaths::SourceDir()) / "Examples/Reference" / name, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        for (std::size_t at = 0; (at = bytes.find("CreateLine", at)) != std::string::npos;)
            bytes.replace(at, 10, "DrawLine");
        return bytes;
    };
    struct Case
    {
        const char* name;
        bool journal;  // else only scratch files are left
        bool baseEdit; // and Save; else a German edit
    };
    const Case cases[] = {
        {"journal, German edit", true, false},
        {"journal, base edit and Save", true, true},
        {"scratch files, German edit", false, false},
        {"scratch files, base edit and Save", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        CopySample();
        const auto sample = Files();
        host.Dialogs().ClearAlerts();
        host.Filing().QueueChooserAnswer(kDB);
        // Runs when the editor window opens, after the command has read the folder. It plays the
        // other session's stopped save and then makes this session's edit.
        host.Dialogs().SetScriptWriter(
            [&](const StandIn::DialogLayout& layout)
            {
                // Stopped after it wrote its scratch files (and, with a journal, one move).
                Write(".qxwrite-s0." + kDE, renamed(kDE));
                Write(".qxwrite-0123456789abcdef", "half a file");
                if (c.journal)
                {
                    Write(kDB, renamed(kDB));
                    // Each journal line pairs a scratch file with the path it replaces. The
                    // database line lists scratch s1 although only s0 is written, and the database
                    // already holds the renamed bytes.
                    Write(QXFC::Tools::COutputSet::kJournalName,
                          ".qxwrite-s1." + kDB + "\t" + (root / kDB).string() + "\n.qxwrite-s0." + kDE +
                              "\t" + (root / kDE).string() + "\n");
                }
                EXPECT_EQ(layout.resource, 22000);
                DialogScript script;
                if (c.baseEdit)
                    script.SetText(68, "CreateLine(1, 2, 3, 4);");
                else
                    script.Choose(5, "German - Germany (de-de)").SetText(43, "Neu.");
                return std::optional<DialogScript>(script.OK());
            });
        if (c.baseEdit) host.Dialogs().QueueAlertAnswer(1); // Save
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
        host.Dialogs().SetScriptWriter({});

        const auto files = Files();
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        // The map orders names, and "Kestrin Reference.de-de.xml" sorts before "Kestrin
        // Reference.xml" ('d' before 'x'). Exactly these two names mean every journal, scratch and
        // lock file is gone.
        EXPECT_EQ(names, (std::vector<std::string>{kDE, kDB})); // no journal, scratch file or lock
        const std::vector<AlertRecord>& alerts = host.Dialogs().Alerts();
        ASSERT_FALSE(alerts.empty());
        const AlertRecord& told = alerts.back();
        // With a journal, the other session's save is finished first and this session's save
        // writes nothing. Both files hold the renamed bytes.
        if (c.journal)
        {
            EXPECT_EQ(told.kind, AlertRecord::Kind::Critical);
            EXPECT_EQ(
                told.text.rfind("Nothing was saved. Files of a save interrupted in the database's folder "
                                "after it was opened, finished first: 2.",
                                0),
                0u)
                << told.text;
            EXPECT_EQ(told.advice, "Finished: " + kDB + ", " + kDE);
            EXPECT_EQ(files.at(kDB), renamed(kDB));
            EXPECT_EQ(files.at(kDE), renamed(kDE));
            continue;
        }
        // Without a journal, the scratch files are removed and the save goes on. The edited file
        // changes, the other keeps the sample's bytes, and no DrawLine appears.
        EXPECT_EQ(told.kind, AlertRecord::Kind::Inform);
        EXPECT_EQ(told.text,
                  "Unfinished files of a save interrupted in the database's folder, removed: 2. It had "
                  "replaced no file, so each file is as it was before it.");
        EXPECT_EQ(told.advice, "As before it: " + kDE);
        EXPECT_NE(files.at(c.baseEdit ? kDB : kDE), sample.at(c.baseEdit ? kDB : kDE));
        EXPECT_EQ(files.at(c.baseEdit ? kDE : kDB), sample.at(c.baseEdit ? kDE : kDB));
        EXPECT_EQ(files.at(kDB).find("DrawLine"), std::string::npos);
    }
}

// Another session's save, finished while the editor was open: a save that would
// write a file it changed (the database, whose names the translations follow,
// or a translation file, one that appeared or went counting too) writes
// nothing, leaves the other's files whole, and names those files and the
// changes not kept. A rename changes what every translation file means, so a
// save renaming an entry counts each of them, written or not. A file written
// again with the same bytes, or one this save neither writes nor renames in,
// is no reason to refuse.
TEST_F(FunctionReferenceEditTest, ASaveWritesNothingOverAFileAnotherSaveChangedSinceTheOpen)
{
    ASSERT_NE(command, nullptr);
    const std::string kDB = "Kestrin Reference.xml", kDE = "Kestrin Reference.de-de.xml",
                      kFR = "Kestrin Reference.fr-fr.xml";
    // Reads a sample file's bytes from the source tree.
    const auto sampleOf = [](const std::string& name)
    {
        std::ifstream in(fs::path(TestPaths::SourceDir()) / "Examples/Reference" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string french =
        "<?xml version=\"1.0\"?>\n<KestrinReference locale=\"fr-fr\">\n</KestrinReference>\n";
    const std::string german = sampleOf(kDE), database = sampleOf(kDB);
    const std::string otherGerman = std::regex_replace(german, std::regex("Erzeugt"), "Zeichnet");
    const std::string otherDatabase = std::regex_replace(database, std::regex("CreateLine"), "DrawLine");
    // A text for ForEachObject, which the sample's German file lacks.
    const std::string forEachGerman = std::regex_replace(
        german, std::regex("</Classes>"),
        "</Classes>\n  <Item><Name>ForEachObject</Name><Description>Je Objekt.</Description></Item>");
    // Every refusal alert begins with this text. One of the two endings follows, chosen by how
    // many changes are lost.
    const std::string kText1 =
        "Nothing was saved: another save changed 1 file of the database's folder since "
        "you opened it. ";
    const std::string kLost1 = "1 change of yours is not kept: open the database again and make it there.";
    const std::string kLost2 =
        "2 changes of yours are not kept: open the database again and make them there.";

    enum class EEdit
    {
        kGerman,          // CreateLine's German text, OK
        kFrench,          // CreateLine's French text (no French file at the open), OK
        kBase,            // CreateLine's example, OK, Save
        kRenameAndGerman, // CreateLine renamed to DrawLine, LineLength's German text, OK, Save
        kRename           // ForEachObject, which has no translation, renamed to DrawLine, OK, Save
    };
    struct Case
    {
        const char* name;
        EEdit edit;
        std::function<void()> other; // what the other save does while the editor is open
        const char* text;            // after kText1; null: the save lands
        const char* advice;
    };
    // Each case pairs what the other save does with this session's edit. In "German file
    // rewritten, base edit and Save", the save lands because that save does not write the German
    // file. Rewriting the same bytes is never a refusal.
    const Case cases[] = {
        {"German file rewritten, German edit", EEdit::kGerman, [&] { Write(kDE, otherGerman); }, "1",
         "Changed since the open: Kestrin Reference.de-de.xml\rNot kept: German - Germany text of "
         "CreateLine"},
        {"database renamed, German edit", EEdit::kGerman, [&] { Write(kDB, otherDatabase); }, "1",
         "Changed since the open: Kestrin Reference.xml\rNot kept: German - Germany text of CreateLine"},
        {"German file removed, German edit", EEdit::kGerman, [&] { fs::remove(root / kDE); }, "1",
         "Changed since the open: Kestrin Reference.de-de.xml\rNot kept: German - Germany text of "
         "CreateLine"},
        {"French file made, French edit", EEdit::kFrench, [&] { Write(kFR, french); }, "1",
         "Changed since the open: Kestrin Reference.fr-fr.xml\rNot kept: French - France text of CreateLine"},
        {"database renamed, base edit and Save", EEdit::kBase, [&] { Write(kDB, otherDatabase); }, "1",
         "Changed since the open: Kestrin Reference.xml\rNot kept: Entry CreateLine changed"},
        {"German file rewritten, rename, German edit and Save", EEdit::kRenameAndGerman,
         [&] { Write(kDE, otherGerman); }, "2",
         "Changed since the open: Kestrin Reference.de-de.xml\rNot kept: CreateLine renamed to DrawLine\r"
         "German - Germany text of LineLength"},
        {"a letter of the German file changed, German edit", EEdit::kGerman,
         [&] { Write(kDE, std::regex_replace(german, std::regex("Erzeugt"), "Erzeugd")); }, "1",
         "Changed since the open: Kestrin Reference.de-de.xml\rNot kept: German - Germany text of "
         "CreateLine"},
        {"German text given to the entry renamed", EEdit::kRename, [&] { Write(kDE, forEachGerman); }, "1",
         "Changed since the open: Kestrin Reference.de-de.xml\rNot kept: ForEachObject renamed to DrawLine"},
        {"French file made, rename", EEdit::kRename, [&] { Write(kFR, french); }, "1",
         "Changed since the open: Kestrin Reference.fr-fr.xml\rNot kept: ForEachObject renamed to DrawLine"},
        {"German file removed, rename", EEdit::kRename, [&] { fs::remove(root / kDE); }, "1",
         "Changed since the open: Kestrin Reference.de-de.xml\rNot kept: ForEachObject renamed to DrawLine"},
        {"German file written again alike, German edit", EEdit::kGerman, [&] { Write(kDE, german); }, nullptr,
         nullptr},
        {"German file written again alike, rename", EEdit::kRename, [&] { Write(kDE, german); }, nullptr,
         nullptr},
        {"French file made, base edit and Save", EEdit::kBase, [&] { Write(kFR, french); }, nullptr, nullptr},
        {"French file made, German edit", EEdit::kGerman, [&] { Write(kFR, french); }, nullptr, nullptr},
        // The German file is not written with the database.
        {"German file rewritten, base edit and Save", EEdit::kBase, [&] { Write(kDE, otherGerman); }, nullptr,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        CopySample();
        host.Dialogs().ClearAlerts();
        host.Filing().QueueChooserAnswer(kDB);
        std::map<std::string, std::string> between;
        host.Dialogs().SetScriptWriter(
            [&](const StandIn::DialogLayout& layout)
            {
                if (layout.resource != 22000) // the name of the renamed entry
                    return std::optional<DialogScript>(DialogScript().SetText(5, "DrawLine").OK());
                // The other save happens only once the editor is open. `between` then captures the
                // folder as that save left it.
                c.other();
                between = Files();
                DialogScript script;
                switch (c.edit)
                {
                case EEdit::kGerman:
                    script.Choose(5, "German - Germany (de-de)").SetText(43, "Neu.");
                    break;
                case EEdit::kFrench:
                    script.Choose(5, "French - France (fr-fr)").SetText(43, "Nouveau.");
                    break;
                case EEdit::kBase:
                    script.SetText(68, "CreateLine(1, 2, 3, 4);");
                    break;
                case EEdit::kRenameAndGerman:
                    script.Press(29)
                        .Choose(5, "German - Germany (de-de)")
                        .ListBrowserEvent(14, 3, 1, 0)
                        .SetText(43, "Neu.");
                    break;
                case EEdit::kRename:
                    script.ListBrowserEvent(14, 3, 3, 0).Press(29);
                    break;
                }
                return std::optional<DialogScript>(script.OK());
            });
        // The base and rename edits end with a Save alert, answered with 1; the two translation
        // edits ask nothing.
        if (c.edit != EEdit::kGerman && c.edit != EEdit::kFrench) host.Dialogs().QueueAlertAnswer(1);
        host.Extensions().ChooseMenuItem(*command, 0);
        Enter();
        host.Dialogs().SetScriptWriter({});

        const auto files = Files();
        const std::vector<AlertRecord>& alerts = host.Dialogs().Alerts();
        if (c.text == nullptr)
        {
            for (const AlertRecord& alert : alerts)
                EXPECT_NE(alert.kind, AlertRecord::Kind::Critical) << alert.text;
            // Base and rename edits write the database, German edits the German file. Refusal
            // cases never reach this point, so kRenameAndGerman is never checked here.
            const bool base = c.edit == EEdit::kBase || c.edit == EEdit::kRename;
            const std::string written = base ? kDB : kDE;
            const char* text = c.edit == EEdit::kBase     ? "CreateLine(1, 2, 3, 4);"
                               : c.edit == EEdit::kRename ? "<Name>DrawLine</Name>"
                                                          : "Neu.";
            EXPECT_NE(files.at(written).find(text), std::string::npos);
            // Apart from the file this save wrote, every file keeps what the other save left.
            for (const auto& [name, bytes] : between)
            {
                if (name == written) continue;
                EXPECT_EQ(files.at(name), bytes) << name;
            }
            continue;
        }
        // A refused save leaves the folder exactly as the other save left it.
        EXPECT_EQ(files, between); // the other save's files stay whole; nothing else is written
        ASSERT_FALSE(alerts.empty());
        const AlertRecord& refused = alerts.back();
        EXPECT_EQ(refused.kind, AlertRecord::Kind::Critical);
        EXPECT_EQ(refused.text, kText1 + (std::string(c.text) == "1" ? kLost1 : kLost2));
        EXPECT_EQ(refused.advice, c.advice);
    }
}

// Reading waits while another session holds the folder's lock; a save
// interrupted in a folder the host cannot write keeps the database from being
// read half saved.
TEST_F(FunctionReferenceEditTest, TheDatabaseIsReadOnlyOnceItsFolderIsWhole)
{
    ASSERT_NE(command, nullptr);
    CopySample();
    {
        // The lock file is opened from the test, so it stands for another session's hold. A thread
        // closes it after 300 ms while the command is waiting.
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> name;
        ASSERT_EQ(name.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        ASSERT_EQ(name->SetFullPath((root / QXFC::Tools::COutputSet::kLockName).c_str()), 0);
        QXCOMPtr<Quadrix::Filing::IRawOSFile> held;
        ASSERT_EQ(held.Query(Quadrix::Filing::IID_RawOSFile), 0);
        ASSERT_EQ(held->Open(name.Get(), false, true, false, false), 0);
        // Let go while the command waits for it.
        std::thread release(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                held->Close();
            });
        Run(DialogScript().ChooseFile("Kestrin Reference.xml").Cancel());
        release.join();
        EXPECT_TRUE(host.Dialogs().Alerts().empty());
        // No script is left pending, so the editor's Cancel was consumed: the command opened the
        // editor once the lock was let go.
        EXPECT_EQ(host.Dialogs().PendingScripts(), 0u); // the editor opened
    }

    // A journal points its scratch file at the database. Once the folder loses its write
    // permissions, that journal cannot be finished.
    Write(QXFC::Tools::COutputSet::kJournalName,
          ".qxwrite-s0.Kestrin Reference.xml\t" + (root / "Kestrin Reference.xml").string() + "\n");
    Write(".qxwrite-s0.Kestrin Reference.xml", "<KestrinReference/>\n");
    const auto before = Files();
    fs::permissions(root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Run(DialogScript().ChooseFile("Kestrin Reference.xml"));
    // The owner's write permission comes back, so the fixture's destructor can remove root.
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(host.Dialogs().Alerts().size(), 1u);
    const AlertRecord& alert = host.Dialogs().Alerts()[0];
    EXPECT_EQ(alert.kind, AlertRecord::Kind::Critical);
    EXPECT_EQ(alert.text, "The Kestrin reference database could not be read.");
    EXPECT_NE(alert.advice.find((root / QXFC::Tools::COutputSet::kJournalName).string()), std::string::npos)
        << alert.advice;
    EXPECT_NE(alert.advice.find("cannot be finished"), std::string::npos) << alert.advice;
    EXPECT_EQ(Files(), before);
}

// A save waits for the folder's lock while another session holds it, and takes
// it once let go. Still held when its patience runs out, the save writes
// nothing, even over an interrupted save left in the folder it did not settle:
// taken later, the lock's sweep would finish that save under a check made
// before it. It says so, naming the lock and the changes not kept.
TEST_F(FunctionReferenceEditTest, ASaveWritesOnlyUnderTheLockItWaitedFor)
{
    ASSERT_NE(command, nullptr);
    CopySample();
    const std::string kDB = "Kestrin Reference.xml";
    // Loads the database and its translations straight through the provider and records the
    // folder's stamps at read time. It then changes one locale text, so the save has a change to
    // name.
    KXFR::Data::CItemsProvider provider;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> database;
    ASSERT_EQ(database.Query(Quadrix::Filing::IID_FileIdentifier), 0);
    ASSERT_EQ(database->SetFullPath((root / kDB).c_str()), 0);
    provider.SetFileID(database);
    ASSERT_TRUE(provider.Load(nullptr));
    Quadrix::Filing::IFolderIdentifier* rawFolder = nullptr;
    ASSERT_EQ(database->GetFolder(&rawFolder), 0);
    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> folder;
    folder = rawFolder;
    rawFolder->Release();
    provider.GetLocalesManager().LoadLocales(folder.Get(), provider.TranslationEntries());
    const QXFC::Tools::CFileStamps read = KXFR::UI::StampRead(folder.Get(), database.Get());
    provider.GetLocalesManager().GetLocaleData(59, "LineLength").fDescription = "Neu.";

    const fs::path lockPath = root / QXFC::Tools::COutputSet::kLockName;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> lockName;
    ASSERT_EQ(lockName.Query(Quadrix::Filing::IID_FileIdentifier), 0);
    ASSERT_EQ(lockName->SetFullPath(lockPath.c_str()), 0);
    // Opens the lock file from the test, standing for another session's hold.
    const auto hold = [&](QXCOMPtr<Quadrix::Filing::IRawOSFile>& held)
    {
        ASSERT_EQ(held.Query(Quadrix::Filing::IID_RawOSFile), 0);
        ASSERT_EQ(held->Open(lockName.Get(), false, true, false, false), 0);
    };
    {
        QXCOMPtr<Quadrix::Filing::IRawOSFile> held;
        hold(held);
        std::thread release(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                held->Close();
            });
        // The hold ends after 300 ms, well inside the 10-second patience, so the lock is taken and
        // no alert is shown.
        QXFC::Tools::COutputLock lock;
        EXPECT_EQ(KXFR::UI::LockForSaving(lock, read, provider, folder.Get(), KXFR::Data::SDatabaseChanges(),
                                          false, std::chrono::seconds(10)),
                  KXFR::UI::ESaveLock::kHeld);
        release.join();
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(host.Dialogs().Alerts().empty());
    }

    // Another session's save, stopped with its journal written; the lock held past the patience.
    Write(".qxwrite-s0." + kDB, "<KestrinReference/>\n");
    Write(QXFC::Tools::COutputSet::kJournalName, ".qxwrite-s0." + kDB + "\t" + (root / kDB).string() + "\n");
    // What the lock's holder leaves of its file is not the save's.
    const auto unlocked = [&]
    {
        auto files = Files();
        files.erase(QXFC::Tools::COutputSet::kLockName);
        return files;
    };
    const auto before = unlocked();
    QXCOMPtr<Quadrix::Filing::IRawOSFile> held;
    hold(held);
    QXFC::Tools::COutputLock lock;
    // The hold lasts past the 200 ms patience, so the lock is refused and is not held afterwards.
    // The alert reports the wait as 0 seconds.
    EXPECT_EQ(KXFR::UI::LockForSaving(lock, read, provider, folder.Get(), KXFR::Data::SDatabaseChanges(),
                                      false, std::chrono::milliseconds(200)),
              KXFR::UI::ESaveLock::kRefused);
    held->Close();
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(unlocked(), before);
    ASSERT_EQ(host.Dialogs().Alerts().size(), 1u);
    const AlertRecord& alert = host.Dialogs().Alerts()[0];
    EXPECT_EQ(alert.kind, AlertRecord::Kind::Critical);
    EXPECT_EQ(alert.text,
              "Nothing was saved: another session kept the database's folder locked for 0 seconds, "
              "longer than a save waits. 1 change of yours is not kept: open the database again and "
              "make it there.");
    EXPECT_EQ(alert.advice,
              "Locked by it: " + lockPath.string() + "\rNot kept: German - Germany text of LineLength");
}
