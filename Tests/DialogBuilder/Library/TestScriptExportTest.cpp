// The test run: the procedure written into the scratch folder, read back and
// handed to the stand-in script engine, whose Kestrin checker has the last word.
#include "../BuilderFixture.h"
#include "DialogBuilder/Controls/LayoutData.h"
#include "DialogBuilder/Library/KXExporter/ExportTestScript.h"
#include "DialogBuilder/Library/KXExporter/ScriptClock.h"
#include "DialogBuilder/UI/CListBrowserPresDlg.h"
#include "Filing/StdFile.h"
#include "Scripting/KestrinChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace DialogBuilder::Library::KXExporter;
using DialogBuilder::Controls::CLayoutData;

#ifndef GOLDEN_TEST_SCRIPT
#define GOLDEN_TEST_SCRIPT ""
#endif

namespace
{
// A text file that throws on the first line holding `trigger`, as a writer
// failing halfway would.
class ThrowingFile final : public StandIn::RefCounted<Quadrix::Filing::IStdFile>
{
public:
    explicit ThrowingFile(std::string trigger) : fTrigger(std::move(trigger)) {}
    int32_t SetOption(int32_t option) override { return fFile.SetOption(option); }
    int32_t OpenRead(Quadrix::Filing::IFileIdentifier* f, bool w) override { return fFile.OpenRead(f, w); }
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* f) override { return fFile.OpenNewWrite(f); }
    int32_t ReadLine(IHostTextOut& line) override { return fFile.ReadLine(line); }
    int32_t WriteLine(const char* line) override
    {
        if (std::string(line).find(fTrigger) != std::string::npos) throw std::runtime_error("disk gone");
        return fFile.WriteLine(line);
    }
    int32_t PrepareUTF16Writing() override { return 0; }
    int32_t WriteUTF16Line(const char16_t*, std::size_t) override { return 1; }
    int32_t Close() override { return fFile.Close(); }

private:
    std::string fTrigger;
    StandIn::StdFile fFile;
};
} // namespace

class TestScriptExportTest : public BuilderTest
{
protected:
    TestScriptExportTest()
    {
        root = std::filesystem::temp_directory_path() /
               ("qx-testrun-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        host.Filing().SetRoot(root);
        CExportTestScript::ResetKeptSeed();
    }
    ~TestScriptExportTest() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    Handle WithId(const char* kind, double x, double y, int32_t id, const char* name)
    {
        const Handle h = Control(kind, x, y, name);
        P(h).SetParamLong("id", id);
        P(h).ResetObject();
        return h;
    }
    void Neighbour(Handle from, const char* which, Handle to) { Set(from, which, Text(to, "__UUID").c_str()); }

    std::string Scratch() const
    {
        std::ifstream in(root / "scratch" / CExportTestScript::kScratchFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::vector<StandIn::ScriptingService::Run>& Runs() { return host.Scripting().Runs(); }
    std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& alert : host.Dialogs().Alerts())
            texts.push_back(alert.text + "|" + alert.advice);
        return texts;
    }
    static void ExpectAccepted(const std::string& text)
    {
        const auto check = StandIn::Kestrin::Check(text, true);
        EXPECT_TRUE(check.ok) << text << "\nline " << check.line << ", column " << check.column << ": "
                              << check.message;
    }
    // The layout of the golden run.
    void SmallLayout()
    {
        const Handle group = WithId("kCheckGroup", 0, 0, 4, "Options");
        P(group).SetParamReal("ControlPoint02X", 200);
        P(group).SetParamReal("ControlPoint02Y", -100);
        P(group).ResetObject();
        const Handle inside = WithId("kCheckBox", 20, -20, 5, "Inner");
        P(inside).SetParamBool("bValue", true);
        P(inside).ResetObject();
        const Handle hidden = WithId("kCheckBox", 0, -200, 6, "Hidden box");
        P(hidden).SetParamBool("enabled", false);
        P(hidden).SetParamBool("visible", false);
        Set(hidden, "ctrlWidth", "#Labels");
        P(hidden).ResetObject();
        const Handle popup = WithId("kTextPopup", 0, -240, 7, "Colour");
        Set(popup, "value", "Red;Green;");
        P(popup).ResetObject();
        const Handle browser = WithId("kListBrowser", 0, -280, 8, "Table");
        std::vector<DialogBuilder::UI::SListBrowserPresColumn> columns(2);
        columns[0].name = "Name";
        columns[0].items.resize(2);
        columns[0].items[0].text = "a";
        columns[0].items[1].text = "b";
        columns[1].name = "It's";
        columns[1].width = 80;
        columns[1].items.resize(2);
        columns[1].items[0].text = "c";
        columns[1].items[1].text = "d";
        Set(browser, "value",
            DialogBuilder::UI::CListBrowserPresDlg::EncodeInfo({}, columns).GetCharPtr());
        P(browser).ResetObject();
        const Handle swap = WithId("kSwapControl", 0, -400, 9, "Pages");
        Set(swap, "value", "1");
        P(swap).ResetObject();
        const Handle left = WithId("kPushButton", 0, -500, 10, "Extra");
        P(left).SetParamBool("isLeftCtrl", true);
        Set(left, "ctrlWidth", "#labels");
        P(left).ResetObject();
        Neighbour(group, "__BottomUUID", hidden);
        Neighbour(hidden, "__BottomUUID", popup);
        Neighbour(popup, "__BottomUUID", browser);
        Neighbour(browser, "__BottomUUID", swap);
        Neighbour(swap, "__BottomUUID", left);

        CLayoutData layout;
        layout.fDialogName = "Small";
        layout.SetVariables({{"gap", "INTEGER", "4", ""}});
        ASSERT_TRUE(layout.SaveData(layer));
    }

    std::filesystem::path root;
};

TEST_F(TestScriptExportTest, GoldenScriptReachesTheEngineAndPassesTheChecker)
{
    SmallLayout();
    CExportTestScript().Export(kKXExportNormal);
    ASSERT_EQ(Runs().size(), 1u);
    const std::string& text = Runs()[0].text;
    EXPECT_EQ(Runs()[0].result, 0) << Runs()[0].error;
    ExpectAccepted(text);
    EXPECT_TRUE(AlertTexts().empty());
    const std::string run = "RUN( RUN_DB6TestDialog );";
    ASSERT_GE(text.size(), run.size());
    EXPECT_EQ(text.substr(text.size() - run.size()), run);
    std::string lf = text;
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.replace(at, 2, "\n");
    EXPECT_EQ(lf, GOLDEN_TEST_SCRIPT);
    std::ofstream("/tmp/h26/golden.txt") << lf;
}
