/*
 * Exercises translation files through CLocalesManager and CLocaleLoader, inside a per-test
 * temporary folder set as the host's filing root. The tests export a locale and read it back, feed
 * the reader loose element order and letter case, and import by the file's locale attribute. They
 * also scan a folder of per-language files, save back only records that changed and may be
 * written, and recover from a save killed part-way. Every file the tests write is checked for
 * well-formedness with one xmllint run.
 */
#include "FunctionReference/Data/CLocaleLoader.h"
#include "FunctionReference/Data/CLocalesManager.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Tools/XMLNodeRef.h"
#include "Support/KilledChild.h"
#include "Support/ModuleHost.h"

#include <filesystem>
#include <map>
#include <fstream>
#include <unistd.h>

using namespace KXFR::Data;
using Quadrix::Filing::IFileIdentifier;

namespace
{
class LocaleFilesTest : public ModuleHostTest
{
protected:
    // The folder name carries the process id and the test name, so concurrent runs and separate
    // tests never share files.
    LocaleFilesTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("qx-locales-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // The folder is cleared first so nothing already there affects the test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host.Filing().SetRoot(folder);
        Enter();
    }
    ~LocaleFilesTest() override { std::filesystem::remove_all(folder); }

    QXCOMPtr<IFileIdentifier> File(const std::string& name)
    {
        QXCOMPtr<IFileIdentifier> file;
        // Query returns 0 when the host hands out a file identifier. The path it is then given
        // need not exist yet.
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        file->SetFullPath((folder / name).c_str());
        return file;
    }
    void WriteBytes(const std::string& name, const std::string& bytes)
    {
        // Binary mode writes the bytes exactly, with no newline translation.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Bytes(const std::string& name)
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One xmllint run over every file written.
    void ExpectWellFormed(const std::vector<std::string>& names)
    {
        std::string command = "xmllint --noout";
        for (const std::string& name : names)
            command += " '" + (folder / name).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::filesystem::path folder;
};

// Two captions; three parameters with an empty middle; Foo and FOO; a class;
// notes; and a record whose texts are all empty.
void FillGerman(CLocalesManager& locales)
{
    SLocale& german = locales.GetLocale(59);
    german.fInfo.fDeprecated = "Veraltet";
    german.fInfo.fAvailableFrom = "Verfügbar ab";
    german.fClasses.push_back({"Objects", "Objekte"});
    // The ampersand and angle brackets here check that export escapes them.
    german.fClasses.push_back({"Lines", "Linien & <Kurven>"});
    SLocaleData& foo = locales.GetLocaleData(59, "Foo");
    foo.fDescription = "Zeile 1\r\nZeile 2 \"zitiert\"";
    // The empty middle parameter must keep its position, so three parameters read back.
    foo.fParams = {{"erster"}, {""}, {"dritter"}};
    // "FOO" reaches the "Foo" record, leaving fData with Foo, Bar and Empty.
    locales.GetLocaleData(59, "FOO").fResult = "same record";
    locales.GetLocaleData(59, "Bar").fResult = "Ergebnis";
    // A lookup alone creates a record with all texts empty, and that record must still export and
    // read back.
    locales.GetLocaleData(59, "Empty");
    german.fNotes["Intro"] = {"Intro", "Einleitung", "internal"};
    german.fNotes["Tail"] = {"Tail", "", ""};
}

TEST_F(LocaleFilesTest, ExportedLanguageReadsBackEqual)
{
    CLocalesManager locales;
    FillGerman(locales);
    locales.GetLocale(60); // no captions, classes, entries or notes
    SLocaleFileProblem problem;
    ASSERT_TRUE(locales.ExportLocale(59, File("de.xml"), &problem)) << problem.fPath.GetCharPtr();
    ASSERT_TRUE(locales.ExportLocale(60, File("de-at.xml")));
    // Locale 61 was never created, so export fails before any file is made.
    EXPECT_FALSE(locales.ExportLocale(61, File("not-loaded.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder / "not-loaded.xml"));
    ExpectWellFormed({"de.xml", "de-at.xml"});

    // The code is both input and output. A given code must match the file's attribute in any
    // letter case, and an empty one accepts any attribute and receives it, here "de-at".
    TXString code = "DE-de";
    SLocale read;
    ASSERT_TRUE(CLocaleLoader::LoadLocale(File("de.xml"), code, read));
    // SameContent compares everything written against the original record.
    EXPECT_TRUE(read.SameContent(locales.GetLocale(59)));
    EXPECT_EQ(read.fData.size(), 3u);
    EXPECT_EQ(read.fData.at("Foo").fParams.size(), 3u);

    // A file holding only its attribute is still a translation: it loads, empty.
    TXString empty;
    SLocale emptyRead;
    EXPECT_TRUE(CLocaleLoader::LoadLocale(File("de-at.xml"), empty, emptyRead));
    EXPECT_STREQ(empty, "de-at");
    EXPECT_FALSE(emptyRead.HasContent());
}

TEST_F(LocaleFilesTest, ReaderTakesAnyOrderAndCaseAndFirstOfAName)
{
    // The root element is not named as export writes it, and attribute, element and tag names vary
    // in case. "Foo" and "FOO" both appear, and the first description wins. An Item with no Name,
    // a Foreign element, an Unknown element and a second Info block are also present; both Info
    // blocks contribute.
    WriteBytes("in.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Other LOCALE=\"fr-fr\" locale=\"FR-FR\">\n"
               " <note><TAG>N</TAG><text>t</text></note>\n"
               " <Item><Name>Foo</Name><Description>premier</Description></Item>\n"
               " <Classes><Class name=\"A\">a</Class><Foreign/><class name=\"B\">b</class></Classes>\n"
               " <ITEM><name>FOO</name><Description>second</Description>\n"
               "  <Params><Param><Desc>x</Desc></Param><Other/><Param/></Params></ITEM>\n"
               " <Item><Description>no name</Description></Item>\n"
               " <Info><Result>R</Result></Info>\n"
               " <Info><Deprecated>D</Deprecated></Info>\n"
               " <Unknown/>\n"
               "</Other>\n");
    TXString code = "fr-fr";
    SLocale read;
    ASSERT_TRUE(CLocaleLoader::LoadLocale(File("in.xml"), code, read));
    ASSERT_EQ(read.fData.size(), 1u);
    // The data map, like the notes map below, finds entries ignoring case.
    EXPECT_STREQ(read.fData.at("foo").fDescription, "premier");
    ASSERT_EQ(read.fClasses.size(), 2u);
    EXPECT_STREQ(read.fClasses[1].fBaseName, "B");
    EXPECT_STREQ(read.fInfo.fResult, "R");
    EXPECT_STREQ(read.fInfo.fDeprecated, "D");
    EXPECT_STREQ(read.fNotes.at("n").fText, "t");

    TXString other = "de-de";
    SLocale passed;
    SLocaleFileProblem problem;
    // A readable file for another code returns false but leaves the problem kind at kNone, meaning
    // the file was passed over.
    EXPECT_FALSE(CLocaleLoader::LoadLocale(File("in.xml"), other, passed, &problem));
    EXPECT_EQ(problem.fKind, SLocaleFileProblem::kNone); // passed over, not unreadable
}

TEST_F(LocaleFilesTest, ImportStoresUnderEveryRowOfTheCode)
{
    // "No-No" matches no-no in any case, so the entry is stored under both of its rows, 81 and 82.
    // The earlier "Old" record of 81 is replaced, and the second row is returned.
    WriteBytes("no.xml",
               "<KestrinReference locale=\"No-No\"><Item><Name>Foo</Name></Item></KestrinReference>");
    WriteBytes("xx.xml", "<KestrinReference locale=\"xx\"><Item><Name>Foo</Name></Item></KestrinReference>");
    WriteBytes("none.xml", "<KestrinReference><Item><Name>Foo</Name></Item></KestrinReference>");
    WriteBytes("fr.xml",
               "<KestrinReference locale=\"de-de\"><Item><Name>Foo</Name></Item></KestrinReference>");
    CLocalesManager locales;
    locales.GetLocaleData(81, "Old");
    EXPECT_EQ(locales.ImportLocale(File("no.xml")), 82);
    EXPECT_TRUE(locales.HasLocaleData(81, "Foo"));
    EXPECT_FALSE(locales.HasLocaleData(81, "Old"));
    EXPECT_TRUE(locales.HasLocaleData(82, "Foo"));
    EXPECT_EQ(locales.GetLocales().size(), 2u);

    // An unknown code and a missing attribute both return 0 and add no locale.
    EXPECT_EQ(locales.ImportLocale(File("xx.xml")), 0);
    EXPECT_EQ(locales.ImportLocale(File("none.xml")), 0);
    EXPECT_EQ(locales.GetLocales().size(), 2u);
    // The attribute decides, not the file's name.
    EXPECT_EQ(locales.ImportLocale(File("fr.xml")), 59);
}
// A translation file of the code with one entry; `extra` goes inside the root.
std::string Translation(const char* code, const char* entry = "Foo", const char* extra = "")
{
    // Builds a minimal translation for one code and one entry whose description is "<code> text".
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KestrinReference locale=\"") + code +
           "\">\n<Item><Name>" + entry + "</Name><Description>" + code + " text</Description></Item>" +
           extra + "\n</KestrinReference>\n";
}

class LocaleScanTest : public LocaleFilesTest
{
protected:
    // The translations lie in a folder of their own below the root.
    LocaleScanTest()
    {
        std::filesystem::create_directories(folder / "db");
        WriteBytes("db/Kestrin Reference.de-de.xml", Translation("de-de", "First"));
        WriteBytes("db/kestrin reference.DE-DE.XML", Translation("de-de", "Second"));
        WriteBytes("db/Kestrin Reference.xml", Translation("de-de"));
        WriteBytes("db/Kestrin Reference..xml", Translation(""));
        WriteBytes("db/Kestrin Reference.xx.xml", Translation("xx"));
        WriteBytes("db/Kestrin Reference.az-az.xml", Translation("az-az"));
        WriteBytes("db/Kestrin Reference.fr-fr.xml", Translation("de-de", "Mismatched"));
        WriteBytes("db/Kestrin Reference.sv-se.xml",
                   "<KestrinReference locale=\"sv-se\"><Info><Result>Resultat</Result></Info>"
                   "<Classes><Class name=\"Objects\">Objekt</Class></Classes>"
                   "<Note><Tag>N</Tag><Text>Anteckning</Text></Note></KestrinReference>");
        WriteBytes("db/Kestrin Reference.it-it.xml",
                   "<KestrinReference locale=\"it-it\">\n<Item><Name>Foo</Name>\n<Desc");
        WriteBytes(
            "db/Kestrin Reference.ja.xml",
            Translation("ja", "Foo", "\n<Note><Tag>N</Tag><Text>\xe6\x97\xa5\xe6\x9c\xac</Text></Note>"));
        std::filesystem::create_directories(folder / "db/Kestrin Reference.nl-nl.xml");
    }

    using FolderRef = std::unique_ptr<Quadrix::Filing::IFolderIdentifier, QXFC::Tools::QXUnknownReleaser>;
    FolderRef Folder()
    {
        Quadrix::Filing::IFolderIdentifier* raw = nullptr;
        // The folder is reached through a file identifier inside db, and the returned pointer
        // releases it when dropped.
        File("db/Kestrin Reference.xml")->GetFolder(&raw);
        return FolderRef(raw);
    }

    std::string Path(const char* name) { return (folder / name).string(); }
};

TEST_F(LocaleScanTest, LoadsTheFirstFileOfEachLanguageAndListsWhatItCannotRead)
{
    CLocalesManager locales;
    locales.GetLocale(5); // forgotten by the scan
    locales.LoadLocales(Folder().get());

    std::vector<ELocale> loaded;
    for (const auto& [locale, record] : locales.GetLocales())
        loaded.push_back(locale);
    // Only az-az, under its first row 20, de-de (59) and sv-se (119) load, and they come back in
    // ascending order. Locale 5, created before the scan, is gone.
    EXPECT_EQ(loaded, (std::vector<ELocale>{20, 59, 119}));
    EXPECT_TRUE(locales.HasLocaleData(59, "First"));
    // fFilePath records which de-de spelling the entry came from: the first, holding "First".
    EXPECT_EQ(std::string(locales.GetLocales().at(59).fFilePath.GetCharPtr()),
              Path("db/Kestrin Reference.de-de.xml"));
    // Without an Item the captions, classes and notes still count.
    EXPECT_STREQ(locales.GetLocaleInfo(119).fResult, "Resultat");
    EXPECT_STREQ(locales.GetLocaleClass(119, "objects"), "Objekt");

    const auto& problems = locales.GetLoadProblems();
    // Only the truncated it-it file and the ja file count as problems. The passed-over, unknown,
    // codeless and folder entries are not reported.
    ASSERT_EQ(problems.size(), 2u);
    std::map<std::string, const SLocaleFileProblem*> byPath;
    for (const SLocaleFileProblem& p : problems)
        byPath[p.fPath.GetCharPtr()] = &p;
    for (const char* name : {"db/Kestrin Reference.it-it.xml", "db/Kestrin Reference.ja.xml"})
    {
        const SLocaleFileProblem* p = byPath[Path(name)];
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->fKind, SLocaleFileProblem::kUnreadable);
        EXPECT_GT(p->fLine, 0) << name;
        EXPECT_FALSE(p->fReason.IsEmpty()) << name;
    }
    // The reported line is where the rejected note bytes begin.
    EXPECT_EQ(byPath[Path("db/Kestrin Reference.ja.xml")]->fLine, 4);

    // The file the scan passed over for its attribute is still a good import.
    EXPECT_EQ(locales.ImportLocale(File("db/Kestrin Reference.fr-fr.xml")), 59);
    EXPECT_TRUE(locales.HasLocaleData(59, "Mismatched"));

    CLocalesManager none;
    none.GetLocale(59);
    // A null folder still drops the locales loaded before.
    none.LoadLocales(nullptr);
    EXPECT_TRUE(none.GetLocales().empty());
}

TEST_F(LocaleScanTest, SaveWritesOnlyWhatItMayWhereItMay)
{
    const std::vector<std::string> untouched = {
        "db/kestrin reference.DE-DE.XML", "db/Kestrin Reference.fr-fr.xml", "db/Kestrin Reference.it-it.xml",
        "db/Kestrin Reference.ja.xml",    "db/Kestrin Reference.xx.xml",    "db/Kestrin Reference.sv-se.xml"};
    std::map<std::string, std::string> before;
    for (const std::string& name : untouched)
        before[name] = Bytes(name);

    CLocalesManager locales;
    locales.LoadLocales(Folder().get());
    locales.GetLocaleData(133, "Foo");                             // a lookup alone: not written
    locales.GetLocaleData(21, "Foo").fDescription = "Kyrillisch";  // the other row of az-az
    locales.GetLocaleData(52, "Foo").fDescription = "Francais";    // fr-fr: a file the scan passed over
    locales.GetLocaleData(72, "Foo").fDescription = "Nihongo";     // ja: a file the scan could not read
    locales.GetLocaleData(70, "Foo").fDescription = "Italiano";    // it-it: likewise
    locales.GetLocaleData(98, "Foo").fDescription = "Espanol";     // es-es: a new file
    locales.GetLocaleData(59, "First").fDescription = "geaendert"; // back to the file it came from
    locales.GetLocaleData(119, "Foo");                             // sv-se: read, looked at, left as it was

    // Records loaded from a file go back to that file, and new ones get a file of their code.
    // Locale 21 reports kSharedFile because az-az's file belongs to row 20. Locales 52, 70 and 72
    // report kFileInTheWay because a file of their code exists that they were not loaded from.
    // Unchanged records such as 119 and the lookup for 133 write nothing.
    const std::vector<SLocaleFileProblem> problems = locales.SaveLocales(Folder().get());

    std::map<ELocale, SLocaleFileProblem::EKind> kinds;
    for (const SLocaleFileProblem& p : problems)
        kinds[p.fLocale] = p.fKind;
    EXPECT_EQ(kinds, (std::map<ELocale, SLocaleFileProblem::EKind>{{21, SLocaleFileProblem::kSharedFile},
                                                                   {52, SLocaleFileProblem::kFileInTheWay},
                                                                   {70, SLocaleFileProblem::kFileInTheWay},
                                                                   {72, SLocaleFileProblem::kFileInTheWay}}));
    for (const std::string& name : untouched)
        EXPECT_EQ(Bytes(name), before[name]) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "db/Kestrin Reference.zu.xml"));
    ExpectWellFormed({"db/Kestrin Reference.de-de.xml", "db/Kestrin Reference.es-es.xml",
                      "db/Kestrin Reference.az-az.xml"});

    CLocalesManager again;
    again.LoadLocales(Folder().get());
    EXPECT_STREQ(again.GetLocaleData(59, "First").fDescription, "geaendert");
    EXPECT_STREQ(again.GetLocaleData(98, "Foo").fDescription, "Espanol");
    EXPECT_STREQ(again.GetLocaleInfo(119).fResult, "Resultat");
    EXPECT_EQ(again.GetLocaleNotes(119).count("N"), 1u);
    // The az-az file still holds its own text, as 21's change was refused.
    EXPECT_STREQ(again.GetLocaleData(20, "Foo").fDescription, "az-az text");
}

TEST_F(LocaleScanTest, ImportOfASharedCodeIsSavedOnceToTheFileItReplaced)
{
    CLocalesManager locales;
    locales.LoadLocales(Folder().get());
    // "AZ-AZ" matches in any case, and import answers with the second row, 21, while storing the
    // entry under 20 as well.
    WriteBytes("chosen.xml", Translation("AZ-AZ", "Imported"));
    EXPECT_EQ(locales.ImportLocale(File("chosen.xml")), 21);
    EXPECT_TRUE(locales.HasLocaleData(20, "Imported"));
    // The import replaced the scanned az-az record, so the save writes that file once and reports
    // no shared-file problem.
    EXPECT_TRUE(locales.SaveLocales(Folder().get()).empty());
    CLocalesManager again;
    again.LoadLocales(Folder().get());
    EXPECT_TRUE(again.HasLocaleData(20, "Imported"));
}

TEST_F(LocaleScanTest, ASaveAfterAKilledOneLeavesNoScratchFile)
{
    using StandIn::FaultPlan;
    using StandIn::FileStep;
    // Lists the scratch files in db, those whose names start with ".qxwrite-".
    const auto scratchFiles = [&]
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "db"))
            if (entry.path().filename().string().rfind(".qxwrite-", 0) == 0)
                found.push_back(entry.path().filename().string());
        return found;
    };
    // Where the save is killed: writing the document, closing it, its scratch
    // file taking its name, and that file taking the translation's place.
    const struct
    {
        FileStep step;
        uint64_t n;
    } kills[] = {{FileStep::Write, 1}, {FileStep::Close, 1}, {FileStep::Rename, 1}, {FileStep::Rename, 2}};
    for (const auto& kill : kills)
    {
        // The trace value tags each case by its step and count.
        SCOPED_TRACE(static_cast<int>(kill.step) * 10 + kill.n);
        CLocalesManager locales;
        locales.LoadLocales(Folder().get());
        locales.GetLocaleData(59, "First").fDescription = "vor dem Abbruch";
        // Faults are cleared before planning so only this kill applies.
        host.Filing().Faults().Clear();
        host.Filing().Faults().FailAt(kill.step, kill.n, FaultPlan::kProcessKilled);
        // KilledChild::Run runs the save in a child process killed at the planned file step, and
        // the run must not report success.
        ASSERT_FALSE(KilledChild::Run([&] { locales.SaveLocales(Folder().get()); }, std::nullopt));
        // The faults are cleared so the save below runs without interruption.
        host.Filing().Faults().Clear();
        ASSERT_FALSE(scratchFiles().empty()) << "the kill left no scratch file";

        // A text of its own: a text the file holds already would write nothing.
        const std::string after = "danach " + std::to_string(static_cast<int>(kill.step) * 10 + kill.n);
        locales.GetLocaleData(59, "First").fDescription = after.c_str();
        // The next complete save must succeed, leave no scratch file behind, and hold the new text
        // when read again.
        EXPECT_TRUE(locales.SaveLocales(Folder().get()).empty());
        EXPECT_EQ(scratchFiles(), std::vector<std::string>{});
        CLocalesManager again;
        again.LoadLocales(Folder().get());
        EXPECT_STREQ(again.GetLocaleData(59, "First").fDescription, after.c_str());
    }
}

TEST_F(LocaleFilesTest, ExportThatCannotBeWrittenSaysSo)
{
    CLocalesManager locales;
    locales.GetLocaleData(59, "Foo").fDescription = "x";
    SLocaleFileProblem problem;
    // The target folder does not exist, so export fails and reports kWriteFailed along with the
    // locale it was writing.
    EXPECT_FALSE(locales.ExportLocale(59, File("missing/folder/de.xml"), &problem));
    EXPECT_EQ(problem.fKind, SLocaleFileProblem::kWriteFailed);
    EXPECT_EQ(problem.fLocale, 59);
}
} // namespace
