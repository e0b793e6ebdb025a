// The legacy import's two table readers, over fixtures in host folder 9.
#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Data/CLegacyImport.h"
#include "Support/ModuleHost.h"

#include "Filing/FileIdentifier.h"
#include "Framework/HostAccess/ModuleGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include "FunctionReference/ReferenceTexts.h"

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
// A table row of `count` cells named `cell`, with the texts given by position.
std::string Row(const char* cell, int count, const std::map<int, std::string>& texts)
{
    // Cell i gets texts[i] when present and is empty otherwise. For example, Row("TH", 3, {{1,
    // "x"}}) gives "<TR><TH></TH><TH>x</TH><TH></TH></TR>\n".
    std::string row = "<TR>";
    for (int i = 0; i < count; ++i)
    {
        const auto found = texts.find(i);
        row +=
            std::string("<") + cell + ">" + (found != texts.end() ? found->second : "") + "</" + cell + ">";
    }
    return row + "</TR>\n";
}

std::string Table(const std::string& rows)
{
    // Wraps the rows in a minimal HTML page with a single table.
    return "<html><body><table>\n" + rows + "</table></body></html>\n";
}

// Each test gets its own temporary root, named by process id and test name, with folder-9 inside
// it for the legacy tables. A CItemsProvider is loaded from a db.xml holding Foo with two
// parameters, Bar with a description, and one note tagged "kept".
class LegacyImportTest : public ModuleHostTest
{
protected:
    LegacyImportTest()
        : root(fs::temp_directory_path() / ("qx-legacy-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(root / "folder-9");
        host.Filing().SetRoot(root);
        Enter();
        // gSDK is set before the provider is made and cleared in the destructor.
        gSDK = &host.SDK();
        std::ofstream(root / "db.xml")
            << "<KestrinReference><Item><Name>Foo</Name><Params>"
               "<Param><Name>a</Name><Type>intMode</Type><Desc>pa</Desc></Param>"
               "<Param><Name>b</Name><Type>intMode</Type><Desc>pb</Desc></Param></Params></Item>"
               "<Item><Name>Bar</Name><Description>bar</Description></Item>"
               "<Note><Tag>kept</Tag><Text>old</Text></Note></KestrinReference>";
        auto* file = new StandIn::FileIdentifier(host.Filing());
        file->SetFullPath((root / "db.xml").c_str());
        // Made once the module reaches the host: it asks for its document at once.
        made = std::make_unique<CItemsProvider>();
        made->SetFileID(file);
        file->Release();
        // The tests below read items and notes from this document, so the load must succeed.
        EXPECT_TRUE(made->Load(nullptr));
    }
    ~LegacyImportTest() override
    {
        gSDK = nullptr;
        std::error_code error;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        fs::remove_all(root, error);
    }
    CItemsProvider& Database() { return *made; }
    void Write(const char* name, const std::string& text) { std::ofstream(root / "folder-9" / name) << text; }

    fs::path root;
    std::unique_ptr<CItemsProvider> made;
};
} // namespace

TEST_F(LegacyImportTest, FunctionsTableFillsTheJapaneseTranslation)
{
    // The inner table feeds Foo's parameters in order. "p-one" goes to parameter 0, the [[BR]]
    // cell clears to empty, and "extra" is a third cell beyond Foo's two parameters.
    const std::string inner = "<table><tr><td>p-one</td><td>[[BR]]</td><td>extra</td></tr></table>";
    Write(
        CLegacyImport::kFunctionsFile,
        Table(
            Row("TH", 46, {{2, "Class"}, {32, "Name"}}) +
            Row("TD", 46,
                {{2, "Math"}, {3, "Sugaku"}, {8, "[[BR]][[BR]]"}, {32, "foo"}, {38, "kekka"}, {45, inner}}) +
            Row("TD", 46, {{32, "NoSuchEntry"}, {8, "lost"}}) + Row("TD", 46, {{8, "no name"}})));
    CLegacyImport().ProcessKXFunctions(Database());
    // The import switches the active locale to Japanese, so the Localized_ getters below read its
    // texts.
    EXPECT_EQ(Database().GetActiveLocale(), CLegacyImport::kJapanese);
    const CItemData& foo = Database().GetItemData(static_cast<std::size_t>(Database().FindItem("Foo")));
    // A description cell made only of [[BR]] markers clears to an empty text.
    EXPECT_EQ(S(foo.Localized_GetDescription()), "");
    EXPECT_EQ(S(foo.Localized_GetResultInfo()), "kekka");
    EXPECT_EQ(S(foo.Localized_GetParam(0).fDescription), "p-one");
    EXPECT_EQ(S(foo.Localized_GetParam(1).fDescription), "pb"); // an empty cell changes nothing
    EXPECT_EQ(S(foo.GetParam(0).fDescription), "pa");           // the base stays
    // The class translation from cells 2 and 3 goes to the locales manager, not to an item.
    EXPECT_EQ(S(Database().GetLocalesManager().GetLocaleClass(CLegacyImport::kJapanese, "Math")), "Sugaku");
    const CItemData& bar = Database().GetItemData(static_cast<std::size_t>(Database().FindItem("Bar")));
    // A row whose name matches no item creates no Japanese record.
    EXPECT_FALSE(Database().GetLocalesManager().HasLocaleData(CLegacyImport::kJapanese, "NoSuchEntry"));
    EXPECT_EQ(S(bar.GetDescription()), "bar");
}

TEST_F(LegacyImportTest, NotesTableFillsTheBaseNotes)
{
    // Cell 0 is the tag, 1 the text and 3 the comment. Paired braces are stripped while an
    // unpaired "{{ab" is kept. "T1" repeats t1 in another case, and "kept" already exists, so
    // neither replaces a text. The row without a tag is dropped, and a malformed "[{BR]]" survives
    // clearing.
    Write(CLegacyImport::kNotesFile,
          Table(Row("TH", 4, {{0, "Note Tag"}}) +
                Row("TD", 4, {{0, "t1"}, {1, "{{Example}}"}, {3, "[[BR]]"}}) +
                Row("TD", 4, {{0, "t2"}, {1, "{{ab"}}) + Row("TD", 4, {{0, "T1"}, {1, "second"}}) +
                Row("TD", 4, {{0, "kept"}, {1, "new"}}) + Row("TD", 4, {{1, "no tag"}}) +
                Row("TD", 4, {{0, "t3"}, {1, "[[br]]"}, {3, "[{BR]]"}})));
    CLegacyImport().ProcessKXNotes(Database());
    const auto& notes = Database().GetNotes();
    // The four notes are the original "kept" plus t1, t2 and t3.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(S(notes.at("t1").fText), "Example");
    EXPECT_EQ(S(notes.at("t1").fComment), "");
    EXPECT_EQ(S(notes.at("t2").fText), "{{ab");
    EXPECT_EQ(S(notes.at("kept").fText), "old");
    EXPECT_EQ(S(notes.at("t3").fText), "");
    EXPECT_EQ(S(notes.at("t3").fComment), "[{BR]]");
}

TEST_F(LegacyImportTest, MissingTablesChangeNothing)
{
    // No notes file exists yet, so nothing changes.
    CLegacyImport().ProcessKXNotes(Database());
    EXPECT_EQ(Database().GetNotes().size(), 1u);
    // A page without a table changes nothing either.
    Write(CLegacyImport::kNotesFile, "<html><head/></html>");
    CLegacyImport().ProcessKXNotes(Database());
    EXPECT_EQ(Database().GetNotes().size(), 1u);
    std::vector<TXString> texts{"stale"};
    // A null table still empties the output vector, dropping the "stale" text.
    CLegacyImport::ProcessInnterTable(nullptr, texts);
    EXPECT_TRUE(texts.empty());
}
