// Contracts of the host's text files, script plug-in files, file chooser and
// folder identifiers in the stand-in host.
#include "Filing/FileChooser.h"
#include "Filing/FileIdentifier.h"
#include "Filing/FilingText.h"
#include "Filing/ScriptFile.h"
#include "Filing/StdFile.h"
#include "Session/HostSession.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Quadrix/ScriptInterfaces.h"
#include "Support/ModuleHost.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Quadrix::Filing;

namespace
{
struct FilesReleaser
{
    void operator()(IQXUnknown* p) const
    {
        // A null pointer is skipped, so a FilesRef wrapping an out-parameter that a failed call
        // left null can still be destroyed.
        if (p != nullptr) p->Release();
    }
};
// FilesRef owns one interface reference and gives it back through Release, not delete, when it
// goes out of scope.
template <class I> using FilesRef = std::unique_ptr<I, FilesReleaser>;

// Assign replaces the whole value with exactly length bytes, so one FilesText can be reused across
// calls and holds only the latest answer.
class FilesText final : public IHostTextOut
{
public:
    void Assign(const char* bytes, std::size_t length) override { value.assign(bytes, length); }
    std::string value;
};

// Clear empties the vector and Append copies exactly length bytes per entry, so the texts need not
// end in a zero byte.
class FilesTextList final : public IHostTextListOut
{
public:
    void Clear() override { values.clear(); }
    void Append(const char* bytes, std::size_t length) override { values.emplace_back(bytes, length); }
    std::vector<std::string> values;
};

// Each test gets its own root under the system temp folder and a HostSession whose filing service
// is pointed at that root.
class FilingFilesTest : public ::testing::Test
{
protected:
    // The folder name joins the process id and the test's name, so separate tests or processes
    // never share a root. For example, process 4242 running ScratchFolderLiesUnderTheRoot uses
    // qx-files-4242-ScratchFolderLiesUnderTheRoot.
    FilingFilesTest()
        : root(std::filesystem::temp_directory_path() /
               ("qx-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(root);
        // The root is set before any test body makes an identifier, because every path check below
        // is measured against it.
        host.Filing().SetRoot(root);
    }
    ~FilingFilesTest() override
    {
        std::error_code error;
        // The error_code overloads swallow failures, so teardown never throws even when a test has
        // already removed or locked things.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(root, error);
    }

    // Set's result is checked with EXPECT rather than ASSERT, because a gtest ASSERT cannot be
    // used in a function that returns a value. A failure is recorded and the identifier is still
    // returned.
    FilesRef<IFileIdentifier> Scratch(const std::string& name)
    {
        FilesRef<IFileIdentifier> file(new StandIn::FileIdentifier(host.Filing()));
        EXPECT_EQ(file->Set(StandIn::FilingService::kScratchFolder, true, name.c_str()), 0);
        return file;
    }
    std::string Bytes(const std::filesystem::path& path)
    {
        // Binary mode keeps line ends and UTF-16 bytes exactly as written. A file that cannot be
        // opened yields an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path root;
    StandIn::HostSession host;
};

TEST_F(FilingFilesTest, ScratchFolderLiesUnderTheRoot)
{
    auto file = Scratch("_Test.kx");
    FilesText path;
    ASSERT_EQ(file->GetFileFullPath(path), 0);
    EXPECT_EQ(std::filesystem::path(path.value), root / "scratch" / "_Test.kx");
    // The folder comes back through a raw out-parameter and is wrapped at once, so its reference
    // is released when the test ends.
    IFolderIdentifier* raw = nullptr;
    ASSERT_EQ(file->GetFolder(&raw), 0);
    FilesRef<IFolderIdentifier> folder(raw);
    bool exists = false;
    // The scratch folder already exists on disk after Scratch, before anything has been written.
    folder->ExistsOnDisk(exists);
    EXPECT_TRUE(exists);
    folder->GetFullPath(path);
    EXPECT_EQ(std::filesystem::path(path.value), root / "scratch");
    // PrepareForNewWrite succeeds even though the file itself does not exist yet.
    EXPECT_EQ(file->PrepareForNewWrite(), 0);
}

TEST_F(FilingFilesTest, FolderIdentifierCreatesItsFolder)
{
    FilesRef<IFileIdentifier> file(new StandIn::FileIdentifier(host.Filing()));
    // With false, Set does not make the folder: ExistsOnDisk reports false until CreateOnDisk is
    // called.
    ASSERT_EQ(file->Set(7, false, "a.txt"), 0);
    IFolderIdentifier* raw = nullptr;
    ASSERT_EQ(file->GetFolder(&raw), 0);
    FilesRef<IFolderIdentifier> folder(raw);
    // exists starts true, so the check proves that ExistsOnDisk actually wrote false.
    bool exists = true;
    folder->ExistsOnDisk(exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(folder->CreateOnDisk(), 0);
    folder->ExistsOnDisk(exists);
    EXPECT_TRUE(exists);
}

TEST_F(FilingFilesTest, ReadOnlyByFileModeWhoeverRuns)
{
    auto file = Scratch("locked.kx");
    std::ofstream(root / "scratch" / "locked.kx") << "old\n";
    // locked starts true, so the first check proves that IsFileLocked wrote false.
    bool locked = true;
    file->IsFileLocked(locked);
    EXPECT_FALSE(locked);
    // Only owner_read and group_read remain, so the file is locked by its mode bits. The result
    // must be the same for a user who could write it anyway.
    std::filesystem::permissions(root / "scratch" / "locked.kx",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    file->IsFileLocked(locked);
    EXPECT_TRUE(locked);
    StandIn::StdFile out;
    // Opening the locked file for a new write fails and leaves its old content untouched.
    EXPECT_NE(out.OpenNewWrite(file.get()), 0);
    EXPECT_EQ(Bytes(root / "scratch" / "locked.kx"), "old\n");
}

TEST_F(FilingFilesTest, StdFileWritesLinesWithLFAndReadsThemBack)
{
    struct Case
    {
        std::vector<std::string> lines;
        std::string bytes;
    };
    // The cases cover an empty list (an empty file), one empty line (a single LF), and ordinary
    // lines, each ended by LF.
    const std::vector<Case> cases = {
        {{}, ""},
        {{""}, "\n"},
        {{"PROCEDURE Test;", "BEGIN", "END;"}, "PROCEDURE Test;\nBEGIN\nEND;\n"},
        {{"\tIt's", "  "}, "\tIt's\n  \n"},
        // A shorter line after a longer one, and Mac Roman e acute in UTF-8 at
        // either side of an eight-byte boundary.
        {{"a longer line first", "ab", "caf\x8E", "12345678\x8E",
          "\x8E"
          "2345678",
          "x"},
         "a longer line first\nab\ncaf\xC3\xA9\n12345678\xC3\xA9\n\xC3\xA9"
         "2345678\nx\n"},
    };
    // Every case reuses lines.kx, so the byte comparison shows that each OpenNewWrite leaves no
    // trace of the previous case's longer content.
    for (const auto& c : cases)
    {
        auto file = Scratch("lines.kx");
        StandIn::StdFile out;
        out.SetOption(1);
        ASSERT_EQ(out.OpenNewWrite(file.get()), 0);
        for (const auto& line : c.lines)
            EXPECT_EQ(out.WriteLine(line.c_str()), 0);
        EXPECT_EQ(out.Close(), 0);
        // On disk the text is UTF-8; the e acute byte is written out as its two-byte UTF-8 form.
        EXPECT_EQ(Bytes(root / "scratch" / "lines.kx"), c.bytes);

        StandIn::StdFile in;
        ASSERT_EQ(in.OpenRead(file.get(), false), 0);
        std::vector<std::string> read;
        FilesText line;
        // ReadLine returns 0 for each line and nonzero at the end, so the loop gathers every line.
        while (in.ReadLine(line) == 0)
            read.push_back(line.value);
        // Reading converts back, so the lines equal the bytes that were written, not the UTF-8
        // that sits on disk.
        EXPECT_EQ(read, c.lines);
        EXPECT_EQ(in.Close(), 0);
    }
}

TEST_F(FilingFilesTest, StdFileRefusesALineWithALineBreakOfItsOwn)
{
    auto file = Scratch("breaks.kx");
    StandIn::StdFile out;
    ASSERT_EQ(out.OpenNewWrite(file.get()), 0);
    // Lines holding LF or CR are refused and write nothing.
    EXPECT_NE(out.WriteLine("one\ntwo"), 0);
    EXPECT_NE(out.WriteLine("one\rtwo"), 0);
    // The valid line that follows is still written, so a refused line neither closes nor spoils
    // the file.
    EXPECT_EQ(out.WriteLine("three"), 0);
    out.Close();
    EXPECT_EQ(Bytes(root / "scratch" / "breaks.kx"), "three\n");
}

TEST_F(FilingFilesTest, StdFileReadsEveryLineEndStyleAsTheSameLines)
{
    // The same lines, an empty one among them, with each style's ends: LF,
    // CR LF, a lone CR (classic Mac text) and the three mixed.
    const std::vector<std::string> lines = {"class IFoo", "{", "", "};"};
    struct Case
    {
        const char* style;
        std::string bytes;
        std::vector<std::string> read;
    };
    // Worked example for "only ends": CR, then CR LF, then LF make three empty lines.
    const std::vector<Case> cases = {
        {"LF", "class IFoo\n{\n\n};\n", lines},
        {"CR LF", "class IFoo\r\n{\r\n\r\n};\r\n", lines},
        {"CR", "class IFoo\r{\r\r};\r", lines},
        {"mixed", "class IFoo\r{\n\r\n};", lines},
        {"the last line without an end", "class IFoo\r{\r\r};", lines},
        // LF CR is two ends, an empty line between them; a CR at the file's end ends its line.
        {"LF CR", "a\n\rb\r", {"a", "", "b"}},
        {"only ends", "\r\r\n\n", {"", "", ""}},
        {"empty", "", {}},
        // A CR before a multi-byte character stays an end of its own.
        {"CR before UTF-8", "caf\xC3\xA9\r\xC3\xA9t\xC3\xA9", {"caf\x8E", "\x8Et\x8E"}},
    };
    // The folder is made by hand because the input is written with ofstream before any identifier
    // exists.
    std::filesystem::create_directories(root / "scratch");
    for (const auto& c : cases)
    {
        // binary|trunc writes the bytes exactly and replaces the previous case's content.
        std::ofstream(root / "scratch" / "in.txt", std::ios::binary | std::ios::trunc) << c.bytes;
        auto file = Scratch("in.txt");
        StandIn::StdFile in;
        ASSERT_EQ(in.OpenRead(file.get(), false), 0) << c.style;
        std::vector<std::string> read;
        FilesText line;
        while (in.ReadLine(line) == 0)
            read.push_back(line.value);
        EXPECT_EQ(read, c.read) << c.style;
        // Another read after the end must still fail, rather than start over or return an empty
        // line.
        EXPECT_NE(in.ReadLine(line), 0) << c.style << ": read on past the end";
        EXPECT_EQ(in.Close(), 0) << c.style;
    }
    StandIn::StdFile missing;
    EXPECT_NE(missing.OpenRead(Scratch("none.txt").get(), false), 0);
}

TEST_F(FilingFilesTest, StdFileTellsAReadThatFailsFromTheEndOfTheFile)
{
    // A folder opens as a file but fails every read (EISDIR), as a failing disk would.
    std::filesystem::create_directories(root / "scratch" / "folder");
    StandIn::StdFile in;
    // A folder opens as if it were a file; the failure only shows up at the first read.
    ASSERT_EQ(in.OpenRead(Scratch("folder").get(), false), 0);
    FilesText line, why;
    // The failure is kFilingFailed, and GetLastProblem gives the strerror text for EISDIR.
    EXPECT_EQ(in.ReadLine(line), kFilingFailed);
    ASSERT_EQ(in.GetLastProblem(why), 0);
    EXPECT_EQ(why.value, std::strerror(EISDIR));
    in.Close();
    // The end of a file read whole is no failure.
    std::ofstream(root / "scratch" / "one.txt", std::ios::binary) << "one";
    StandIn::StdFile whole;
    ASSERT_EQ(whole.OpenRead(Scratch("one.txt").get(), false), 0);
    EXPECT_EQ(whole.ReadLine(line), 0);
    // Running out of a file is kFilingNotFound with no problem recorded, so callers can tell the
    // end of a file from a failure by the code alone.
    EXPECT_EQ(whole.ReadLine(line), kFilingNotFound);
    EXPECT_NE(whole.GetLastProblem(why), 0);
}

TEST_F(FilingFilesTest, StdFileWritesUTF16LinesLittleEndianAfterAByteOrderMark)
{
    auto file = Scratch("strings.txt");
    StandIn::StdFile out;
    ASSERT_EQ(out.OpenNewWrite(file.get()), 0);
    // PrepareUTF16Writing writes the FF FE byte order mark and switches the file to UTF-16 lines.
    ASSERT_EQ(out.PrepareUTF16Writing(), 0);
    const std::u16string first = u"\"1\" = \"Ok\u00e9\";";
    EXPECT_EQ(out.WriteUTF16Line(first.data(), first.size()), 0);
    EXPECT_EQ(out.WriteUTF16Line(u"", 0), 0);
    // A UTF-16 line that holds LF is refused, just as an 8-bit line would be.
    EXPECT_NE(out.WriteUTF16Line(u"a\nb", 3), 0);
    EXPECT_NE(out.WriteLine("8-bit"), 0); // no 8-bit line among UTF-16 ones
    out.Close();
    std::string expected = "\xFF\xFE";
    // Each char16_t is written low byte first. For example, the quote 0x0022 becomes 22 00, and
    // U+00E9 becomes E9 00.
    for (const char16_t c : first)
        expected += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    // These are the ends of the two lines written, the first line's and the empty line's, each LF
    // as 0A 00.
    expected += std::string("\n\0\n\0", 4);
    EXPECT_EQ(Bytes(root / "scratch" / "strings.txt"), expected);
}

TEST_F(FilingFilesTest, ScriptFileListsSurviveClosingAndReopening)
{
    std::filesystem::create_directories(root / "scratch");
    std::ofstream(root / "scratch" / "Plugin.qxp")
        << R"({"lists":[{"name":"Dialog","id":11000,"strings":["OK","Cancel"]}]})";
    auto file = Scratch("Plugin.qxp");
    {
        StandIn::ScriptFile plugin;
        ASSERT_EQ(plugin.Open(file.get()), 0);
        uint32_t count = 0;
        plugin.GetListCount(count);
        EXPECT_EQ(count, 1u);
        FilesText name;
        FilesTextList strings;
        uint16_t id = 0;
        // GetList returns true for index 0; index 1, past the single list, returns false.
        ASSERT_TRUE(plugin.GetList(0, name, id, strings));
        EXPECT_EQ(name.value, "Dialog");
        EXPECT_EQ(id, 11000);
        EXPECT_EQ(strings.values, (std::vector<std::string>{"OK", "Cancel"}));
        EXPECT_FALSE(plugin.GetList(1, name, id, strings));
        const char* texts[] = {"OK", "It's", "Cancel"};
        // SetListStrings replaces all of list 0's strings with the three given.
        EXPECT_EQ(plugin.SetListStrings(0, texts, 3), 0);
        EXPECT_EQ(plugin.SetListName(0, "Main"), 0);
        // 65535 is the largest id a uint16_t can hold, and it is accepted.
        EXPECT_EQ(plugin.AddList("Help", 65535, texts, 1), 0);
        // An index past the lists is refused.
        EXPECT_NE(plugin.SetListName(5, "x"), 0);
        // Close writes the changes, and the reopened file below shows they persisted.
        EXPECT_EQ(plugin.Close(), 0);
    }
    StandIn::ScriptFile again;
    ASSERT_EQ(again.Open(file.get()), 0);
    uint32_t count = 0;
    again.GetListCount(count);
    ASSERT_EQ(count, 2u);
    FilesText name;
    FilesTextList strings;
    uint16_t id = 0;
    again.GetList(0, name, id, strings);
    EXPECT_EQ(name.value, "Main");
    EXPECT_EQ(strings.values, (std::vector<std::string>{"OK", "It's", "Cancel"}));
    again.GetList(1, name, id, strings);
    EXPECT_EQ(name.value, "Help");
    EXPECT_EQ(id, 65535);
}

TEST_F(FilingFilesTest, ScriptFileRefusesMissingAndMalformedFiles)
{
    std::filesystem::create_directories(root / "scratch");
    // Each of these must fail Open: not JSON, lists that are not an array, an id above 65535, a
    // negative id, a fractional id, and a list without strings.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"notjson", "lists"},
        {"noarray", R"({"lists":3})"},
        {"bigid", R"({"lists":[{"name":"a","id":65536,"strings":[]}]})"},
        {"negid", R"({"lists":[{"name":"a","id":-1,"strings":[]}]})"},
        {"realid", R"({"lists":[{"name":"a","id":1.5,"strings":[]}]})"},
        {"nostrings", R"({"lists":[{"name":"a","id":1}]})"},
    };
    for (const auto& [name, content] : cases)
    {
        std::ofstream(root / "scratch" / name) << content;
        StandIn::ScriptFile plugin;
        EXPECT_NE(plugin.Open(Scratch(name).get()), 0) << name;
    }
    StandIn::ScriptFile missing;
    // A file that does not exist cannot be opened either.
    EXPECT_NE(missing.Open(Scratch("absent").get()), 0);
}

TEST_F(FilingFilesTest, FullPathsStayUnderTheRoot)
{
    std::filesystem::create_directories(root / "in");
    std::error_code error;
    // This link inside the root leads to /etc, so a path through it leaves the root.
    std::filesystem::create_directory_symlink("/etc", root / "in" / "link", error);
    ASSERT_FALSE(error) << error.message();
    // A link to itself: whatever lies beneath it cannot be looked at, which is
    // neither inside the root nor out of it.
    std::filesystem::create_directory_symlink("loop", root / "in" / "loop", error);
    ASSERT_FALSE(error) << error.message();
    // Its string begins with the root's string, so comparing strings by prefix alone would wrongly
    // accept it; it must be refused.
    const std::string sibling = root.string() + "-sibling/x.kx"; // shares the root's name as a prefix
    struct Case
    {
        std::string path;
        int32_t answer; // 0 accepted, kFilingBadArgument refused, kFilingFailed not looked at
    };
    // A ".." that stays inside the root is accepted; the root itself, relative paths and the empty
    // path are refused.
    const std::vector<Case> cases = {
        {(root / "a.kx").string(), 0},
        {(root / "in" / "deep" / "b.kx").string(), 0},
        {(root / "in" / ".." / "c.kx").string(), 0},
        {(root / ".." / "outside.kx").string(), kFilingBadArgument},
        {(root / "in" / ".." / ".." / "outside.kx").string(), kFilingBadArgument},
        {(root / "in" / "link" / "passwd").string(), kFilingBadArgument}, // a link leading out
        {root.string(), kFilingBadArgument},
        {sibling, kFilingBadArgument},
        {"/etc/passwd", kFilingBadArgument},
        {"relative.kx", kFilingBadArgument},
        {"", kFilingBadArgument},
        {(root / "in" / "loop" / "x.kx").string(), kFilingFailed},
    };
    for (const auto& c : cases)
    {
        FilesRef<IFileIdentifier> file(new StandIn::FileIdentifier(host.Filing()));
        // Each identifier first points at scratch/kept.kx, so a refused SetFullPath can be shown
        // to leave that path unchanged.
        ASSERT_EQ(file->Set(StandIn::FilingService::kScratchFolder, false, "kept.kx"), 0);
        EXPECT_EQ(file->SetFullPath(c.path.c_str()), c.answer) << c.path;
        FilesText path;
        ASSERT_EQ(file->GetFileFullPath(path), 0);
        // A refused path leaves the identifier as it was.
        const std::filesystem::path expected =
            c.answer == 0 ? std::filesystem::path(c.path).lexically_normal() : root / "scratch" / "kept.kx";
        EXPECT_EQ(std::filesystem::path(path.value), expected) << c.path;
        // One not looked at says why, in the system's words.
        FilesText why;
        if (c.answer == kFilingFailed)
        {
            EXPECT_TRUE(file->GetLastProblem(why) == 0 &&
                        why.value.find("symbolic links") != std::string::npos)
                << why.value;
        }
    }
    FilesRef<IFileIdentifier> none(new StandIn::FileIdentifier(host.Filing()));
    // A null path is refused.
    EXPECT_NE(none->SetFullPath(nullptr), 0);
}

TEST_F(FilingFilesTest, ChooserAnswersFromTheQueueAndStaysUnderTheRoot)
{
    struct Case
    {
        std::string queued;
        bool chosen;
        std::filesystem::path path;
        const char* problem = nullptr; // what the host notes of a refused answer
    };
    // "out/Dialog" gains the default kx extension; "Dialog.py" is kept as given. An empty answer,
    // or one that leaves the root, chooses nothing.
    const std::vector<Case> cases = {
        {"out/Dialog", true, "out/Dialog.kx"}, // default extension added
        {"Dialog.py", true, "Dialog.py"},
        {"", false, {}},
        {"../outside.kx", false, {}},
        {"a/../../outside.kx", false, {}},
        {"/etc/passwd", false, {}},
        // A name the host's text encoding carries, and names it lacks: the
        // module could never name such a file, so the host refuses it, and says so.
        {"Z\u00FCrich a\u00E7\u00E3o/Dialog.kx", true, "Z\u00FCrich a\u00E7\u00E3o/Dialog.kx"},
        {"\u0414\u043E\u043A\u0443\u043C\u0435\u043D\u0442\u044B/Dialog.kx",
         false,
         {},
         "cannot carry its name"},
        {"\u51FA\u529B/Dialog.kx", false, {}, "cannot carry its name"},
    };
    for (const auto& c : cases)
    {
        // Problems left by earlier cases are drained first, so each case sees only its own.
        host.Filing().TakeProblems();
        // The answer is queued before the chooser runs, and the run takes it from the queue.
        host.Filing().QueueChooserAnswer(c.queued);
        StandIn::FileChooser chooser(host.Filing());
        chooser.SetTitle("Export");
        chooser.AddFileType("kx;py", "Scripts");
        chooser.SetDefaultExtension("kx");
        EXPECT_EQ(chooser.RunSaveDialog() == 0, c.chosen) << c.queued;
        IFileIdentifier* raw = nullptr;
        // GetSelectedFile succeeds exactly when the run chose a file.
        EXPECT_EQ(chooser.GetSelectedFile(0, &raw) == 0, c.chosen) << c.queued;
        FilesRef<IFileIdentifier> file(raw);
        const std::vector<std::string> problems = host.Filing().TakeProblems();
        if (c.problem != nullptr)
        {
            // There must be exactly one note; it begins with the full path the answer would have
            // had and contains the case's phrase.
            EXPECT_TRUE(problems.size() == 1 && problems[0].rfind((root / c.queued).string(), 0) == 0 &&
                        problems[0].find(c.problem) != std::string::npos)
                << c.queued << ": " << ::testing::PrintToString(problems);
        }
        if (!c.chosen) continue;
        FilesText path;
        file->GetFileFullPath(path);
        // The full path comes back in the application encoding and is turned into UTF-8 before it
        // is compared with the filesystem path.
        EXPECT_EQ(std::filesystem::path(StandIn::FilingText::ToUTF8(path.value)), root / c.path);
        // The "kx;py" file type is split on the semicolon into its two extensions.
        EXPECT_EQ(chooser.Extensions(), (std::vector<std::string>{"kx", "py"}));
    }
    StandIn::FileChooser unanswered(host.Filing());
    EXPECT_NE(unanswered.RunOpenDialog(), 0);
    // Every run is recorded, refused and unanswered ones included: nine cases plus the open dialog
    // make ten.
    ASSERT_EQ(host.Filing().ChooserRuns().size(), cases.size() + 1);
    EXPECT_EQ(host.Filing().ChooserRuns()[0].title, "Export");
    EXPECT_TRUE(host.Filing().ChooserRuns()[0].saving);
    EXPECT_FALSE(host.Filing().ChooserRuns().back().saving);
}
} // namespace

namespace
{
class FilingQueryTest : public ModuleHostTest
{
};

TEST_F(FilingQueryTest, EveryFileAndScriptInterfaceAnswersTheHostQuery)
{
    Enter();
    QXCOMPtr<IFileChooserDialog> chooser;
    QXCOMPtr<IFileIdentifier> identifier;
    QXCOMPtr<IStdFile> text;
    QXCOMPtr<Quadrix::IScriptFile> plugin;
    QXCOMPtr<Quadrix::Scripting::IKestrinScriptEngine> engine;
    EXPECT_EQ(chooser.Query(IID_FileChooserDialog), 0);
    EXPECT_EQ(identifier.Query(IID_FileIdentifier), 0);
    EXPECT_EQ(text.Query(IID_StdFile), 0);
    EXPECT_EQ(plugin.Query(Quadrix::IID_ScriptFile), 0);
    // The engine uses ASSERT because it is dereferenced on the next line.
    ASSERT_EQ(engine.Query(Quadrix::Scripting::IID_KestrinScriptEngine), 0);
    EXPECT_EQ(engine->RunScript("PROCEDURE T; BEGIN END; RUN(T);"), 0);
    EXPECT_NE(engine->RunScript("BEGIN"), 0);
    ASSERT_EQ(host.Scripting().Runs().size(), 2u);
    // "BEGIN" alone fails, and the error text begins with its position; column 6 is just past the
    // five letters of BEGIN.
    EXPECT_EQ(host.Scripting().Runs()[1].error.rfind("line 1, column 6: ", 0), 0u)
        << host.Scripting().Runs()[1].error;
}
} // namespace
