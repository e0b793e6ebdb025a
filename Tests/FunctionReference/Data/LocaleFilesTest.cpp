#include "FunctionReference/Data/CLocaleLoader.h"
#include "FunctionReference/Data/CLocalesManager.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Support/ModuleHost.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace KXFR::Data;
using Quadrix::Filing::IFileIdentifier;

namespace
{
class LocaleFilesTest : public ModuleHostTest
{
protected:
    LocaleFilesTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("qx-locales-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host.Filing().SetRoot(folder);
        Enter();
    }
    ~LocaleFilesTest() override { std::filesystem::remove_all(folder); }

    QXCOMPtr<IFileIdentifier> File(const std::string& name)
    {
        QXCOMPtr<IFileIdentifier> file;
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        file->SetFullPath((folder / name).c_str());
        return file;
    }
    void WriteBytes(const std::string& name, const std::string& bytes)
    {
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
    german.fClasses.push_back({"Lines", "Linien & <Kurven>"});
    SLocaleData& foo = locales.GetLocaleData(59, "Foo");
    foo.fDescription = "Zeile 1\r\nZeile 2 \"zitiert\"";
    foo.fParams = {{"erster"}, {""}, {"dritter"}};
    locales.GetLocaleData(59, "FOO").fResult = "same record";
    locales.GetLocaleData(59, "Bar").fResult = "Ergebnis";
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
    EXPECT_FALSE(locales.ExportLocale(61, File("not-loaded.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder / "not-loaded.xml"));
    ExpectWellFormed({"de.xml", "de-at.xml"});

    TXString code = "DE-de";
    SLocale read;
    ASSERT_TRUE(CLocaleLoader::LoadLocale(File("de.xml"), code, read));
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
    WriteBytes("in.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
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
    EXPECT_STREQ(read.fData.at("foo").fDescription, "premier");
    ASSERT_EQ(read.fClasses.size(), 2u);
    EXPECT_STREQ(read.fClasses[1].fBaseName, "B");
    EXPECT_STREQ(read.fInfo.fResult, "R");
    EXPECT_STREQ(read.fInfo.fDeprecated, "D");
    EXPECT_STREQ(read.fNotes.at("n").fText, "t");

    TXString other = "de-de";
    SLocale passed;
    SLocaleFileProblem problem;
    EXPECT_FALSE(CLocaleLoader::LoadLocale(File("in.xml"), other, passed, &problem));
    EXPECT_EQ(problem.fKind, SLocaleFileProblem::kNone); // passed over, not unreadable
}

TEST_F(LocaleFilesTest, ImportStoresUnderEveryRowOfTheCode)
{
    WriteBytes("no.xml", "<KestrinReference locale=\"No-No\"><Item><Name>Foo</Name></Item></KestrinReference>");
    WriteBytes("xx.xml", "<KestrinReference locale=\"xx\"><Item><Name>Foo</Name></Item></KestrinReference>");
    WriteBytes("none.xml", "<KestrinReference><Item><Name>Foo</Name></Item></KestrinReference>");
    WriteBytes("fr.xml", "<KestrinReference locale=\"de-de\"><Item><Name>Foo</Name></Item></KestrinReference>");
    CLocalesManager locales;
    locales.GetLocaleData(81, "Old");
    EXPECT_EQ(locales.ImportLocale(File("no.xml")), 82);
    EXPECT_TRUE(locales.HasLocaleData(81, "Foo"));
    EXPECT_FALSE(locales.HasLocaleData(81, "Old"));
    EXPECT_TRUE(locales.HasLocaleData(82, "Foo"));
    EXPECT_EQ(locales.GetLocales().size(), 2u);

    EXPECT_EQ(locales.ImportLocale(File("xx.xml")), 0);
    EXPECT_EQ(locales.ImportLocale(File("none.xml")), 0);
    EXPECT_EQ(locales.GetLocales().size(), 2u);
    // The attribute decides, not the file's name.
    EXPECT_EQ(locales.ImportLocale(File("fr.xml")), 59);
}
} // namespace
