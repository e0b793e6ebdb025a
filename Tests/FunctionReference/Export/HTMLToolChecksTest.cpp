// The HTML reference of the sample database and of a database of hostile
// texts, checked by the real tools: tidy against a baseline of the legacy
// markup's message kinds, our link checker, and a render in headless Chromium.
#include "Support/Golden.h"
#include "HTMLFixture.h"

#include "FunctionReference/Export/CKXExport.h"

#include "Support/ToolBatch.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <unistd.h>

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
const fs::path kHere = fs::path(TestPaths::SourceDir()) / "Tests/FunctionReference/Export";

// Runs a command through the shell and returns everything it printed. Both streams go into a
// temporary file whose name carries the process id, so test processes running side by side do not
// share it. `status` gets the value `std::system` returns, which is zero when the command exits
// with zero.
std::string RunTool(const std::string& command, int& status)
{
    const fs::path out = fs::temp_directory_path() / ("qx-html-tool-" + std::to_string(::getpid()) + ".txt");
    // Standard error is redirected too, so the caller sees a tool's complaints whichever stream it
    // uses.
    status = std::system((command + " >'" + out.string() + "' 2>&1").c_str());
    std::ifstream in(out, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is removed after reading, so later calls in the same process can reuse the name.
    fs::remove(out);
    return text;
}

// `command -v` exits with zero only when the shell can find the tool on its path; all output is
// discarded.
bool Installed(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class HTMLToolChecksTest : public HTMLTest
{
protected:
    // Entries whose every text a user could type is hostile.
    void AddHostile()
    {
        // Every text below holds quotes, angle brackets or ampersands, so the pages pass tidy and
        // the link checker only if each one is escaped where it lands.
        CItemData& a = Add("Quote", "Q\"uo<te>s & 'more'");
        a.SetDescription(
            "a < b && c > \"d\" [[BR]] \xE9t\xE9 \x01 [[fig:pic.gif]] [[fig:../x.gif]] [[note:none]]");
        a.AddParam({"p<1>", intMode, "<script>alert(1)</script>"});
        // The `&amp;` is already escaped, so escaping it a second time would show up in the page.
        a.AddParam({"q&amp;", globPtVarMode, "&"});
        a.SetExample("Quote(1); Lt; &amp; <b>");
        // This see-also list has an empty item, a name with a bracket, and a name that no entry
        // has.
        a.SetSeeAlso("Lt, , Nothing<");
        a.SetVersion("<12>");
        a.SetOldVersion("1\"3");
        CItemData& lt = Add("Lt", "", kEntryFunction);
        lt.SetReturnType("RE<AL>");
        // The result text holds the characters that close an HTML comment.
        lt.SetResultInfo("--> end of comment?");
        Add("Amp", "\xE9\xE8\xEA");
        // This entry has the same hostile second text as `Quote`.
        Add("Empty", "Q\"uo<te>s & 'more'");
    }
};

// The six index pages must exist after a sample export. Two pages are compared byte for byte with
// their golden files, and then the German locale is exported over the same folder.
TEST_F(HTMLToolChecksTest, SampleDatabaseMatchesItsGoldens)
{
    LoadSample();
    Export();
    const std::vector<std::string> pages = {"KXByName.html",     "KXByClass.html", "KXByVersion.html",
                                            "KXByObsolete.html", "KXViewBy.html",  "KXAdditional.html"};
    for (const std::string& page : pages)
        EXPECT_TRUE(fs::exists(folder / "Help/Pages" / page)) << page;
    for (const std::string& page : {std::string("KXByName.html"), std::string("DialogsMessages.html")})
        Golden::Expect("Tests/FunctionReference/Export/golden/Pages/" + page + ".golden", Page(page));
    // A figure of the graphics folder, with its size.
    EXPECT_TRUE(
        Has(Page("DialogsMessages.html"), "<IMG SRC = \"../Graphics/message.gif\" border = \"0\" width = "));

    // The German translation: its sections and captions.
    ASSERT_TRUE(provider.ActivateLocale(German()));
    // The second export writes over the first one's pages, so the checks below read only the
    // German text.
    Export();
    const std::string lines = Page("ObjectsLines.html");
    EXPECT_TRUE(
        Has(lines, "<h3>Beschreibung</h3>\n<BLOCKQUOTE>\nErzeugt eine Linie von (x1, y1) nach (x2, y2)."))
        << lines;
    EXPECT_TRUE(Has(lines, "<h3>Ergebnis</h3>\n<BLOCKQUOTE>\nDie L\xC3\xA4nge, 0 f\xC3\xBCr keine Linie."));
    EXPECT_TRUE(Has(lines, "<td width = \"300\" valign=\"top\" nowrap=\"\" align=\"left\">Anfang X.</td>"));
    EXPECT_TRUE(Has(lines, "width=\"675\""));
}

// Both help folders are run through the link checker. Then every page of both goes into one tidy
// run, and tidy's messages are compared with a baseline by kind.
TEST_F(HTMLToolChecksTest, PagesPassTidyAndTheLinkChecker)
{
    if (ToolBatch::Skipped()) GTEST_SKIP() << "tool checks are off";
    LoadSample();
    Export();
    // The hostile database into a second help folder.
    fs::copy(folder / "Help", folder / "Hostile", fs::copy_options::recursive);
    fs::remove_all(folder / "Hostile/Pages");
    provider.Clear();
    AddHostile();
    // The next folder chooser answers `Hostile/`, so this export writes there and not into `Help`.
    host.Filing().QueueChooserAnswer("Hostile/");
    CKXExport exporter;
    exporter.ExportHTML(provider, nullptr);
    ASSERT_TRUE(fs::exists(folder / "Hostile/Pages/KXByName.html"));

    int status = 0;
    for (const char* help : {"Help", "Hostile"})
    {
        const std::string faults = RunTool(
            "python3 '" + (fs::path(TestPaths::SourceDir()) / "Tests/Support/check_html_links.py").string() +
                "' '" + (folder / help).string() + "'",
            status);
        // A nonzero exit fails the check and prints what the checker reported for that folder.
        EXPECT_EQ(status, 0) << help << ":\n" << faults;
    }

    std::string files;
    for (const char* help : {"Help/Pages", "Hostile/Pages"})
        for (const auto& entry : fs::directory_iterator(folder / help))
            files += " '" + entry.path().string() + "'";
    // tidy's exit status is not checked, because it is nonzero whenever there are warnings. Only
    // the kinds of its messages are judged.
    const std::string messages = RunTool("tidy -q -e" + files, status);
    // A message kind: its text without the place and the quoted values.
    const std::regex place("^line [0-9]+ column [0-9]+ - "), quoted("\"[^\"]*\"");
    std::set<std::string> kinds;
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, place))
            kinds.insert(std::regex_replace(std::regex_replace(line, place, ""), quoted, "\"\""));
    std::set<std::string> baseline;
    std::ifstream in(kHere / "tidy-baseline.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') baseline.insert(line);
    // Only a kind missing from the baseline fails. A baseline kind that tidy no longer reports
    // passes.
    for (const std::string& kind : kinds)
        EXPECT_TRUE(baseline.count(kind) != 0) << "tidy says something new: " << kind << "\n" << messages;
}

TEST_F(HTMLToolChecksTest, FramesetRendersInHeadlessChromium)
{
    // `chromium` is tried first, then `chromium-browser`.
    const char* browser = Installed("chromium")           ? "chromium"
                          : Installed("chromium-browser") ? "chromium-browser"
                                                          : nullptr;
    if (browser == nullptr || ToolBatch::Skipped()) GTEST_SKIP() << "no headless Chromium here";
    LoadSample();
    Export();
    // The frameset puts the name index in the left frame and a page opened at its `Message` anchor
    // in the right frame.
    std::ofstream(folder / "Help/frames.html")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 "
           "Frameset//EN\">\n<HTML><HEAD><TITLE>Reference</TITLE></HEAD>\n"
           "<FRAMESET cols=\"30%,70%\"><FRAME src=\"Pages/KXViewBy.html\" name=\"functionListFrame\">"
           "<FRAME src=\"Pages/DialogsMessages.html#Message\" "
           "name=\"documentationFrame\"></FRAMESET></HTML>\n";
    // The shot is taken in the test's own folder: the suite in one process and the case alone run
    // side by side, and both keep theirs as the artefact.
    const fs::path shot = folder / "html-reference.png";
    int status = 0;
    const std::string output =
        RunTool(std::string(browser) +
                    " --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1000,700 "
                    "--screenshot='" +
                    shot.string() + "' 'file://" + (folder / "Help/frames.html").string() + "'",
                status);
    // A nonzero exit fails the check and prints the browser's output.
    ASSERT_EQ(status, 0) << output;
    std::ifstream in(shot, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file must begin with the eight-byte PNG signature.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A blank page compresses to almost nothing.
    EXPECT_GT(png.size(), 8000u) << shot;
    const fs::path artefacts = fs::current_path() / "artefacts";
    fs::create_directories(artefacts);
    // The shot is copied under a name that carries the process id, then renamed over the shared
    // name. A reader then sees only a whole file, and two processes keeping theirs at once each
    // replace it completely.
    const fs::path kept = artefacts / ("html-reference.png." + std::to_string(::getpid()));
    fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    fs::rename(kept, artefacts / "html-reference.png");
}
} // namespace
