// The reference database: reading, lazy parsing, adding, sorting, locales,
// the host extensions' functions and the writer.
#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"
#include "Support/ModuleHost.h"
#include "Support/TestPaths.h"

#include "Extensions/KXFunctionsExtension.h"
#include "Filing/FaultPlan.h"
#include "Filing/FileIdentifier.h"
#include "Filing/XMLDocument.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Tools/OutputSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <unistd.h>
#include <vector>
#include "FunctionReference/ReferenceTexts.h"

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
// Fixture that gives each test its own folder under the temporary directory and makes it the
// host's filing root. The constructor calls Enter and points gSDK at the host's SDK. The
// destructor clears gSDK and removes the folder.
class ItemsProviderTest : public ModuleHostTest
{
protected:
    ItemsProviderTest()
        : root(fs::temp_directory_path() / ("qx-provider-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::create_directories(root);
        host.Filing().SetRoot(root);
        Enter();
        // Set after Enter and cleared in the destructor, so it never outlives this host.
        gSDK = &host.SDK();
    }
    ~ItemsProviderTest() override
    {
        gSDK = nullptr;
        std::error_code error;
        // The error_code overload, so a failed removal cannot throw out of the destructor.
        fs::remove_all(root, error);
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        // Binary mode writes the bytes exactly as given, so CR bytes and encodings reach the
        // reader untouched.
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name)
    {
        std::ifstream in(root / name, std::ios::binary);
        // Reads the whole file. A missing file reads as empty text.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A provider on a file of the root.
    void Open(CItemsProvider& provider, const std::string& name)
    {
        // The identifier is created on the host's filing, handed to the provider, then released,
        // which drops this helper's own reference.
        auto* file = new StandIn::FileIdentifier(host.Filing());
        // An ASSERT in a void helper returns only from the helper; the calling test goes on.
        ASSERT_EQ(file->SetFullPath((root / name).c_str()), 0);
        provider.SetFileID(file);
        file->Release();
    }
    // A database file of these children of the root element.
    void Database(const std::string& name, const std::string& children)
    {
        // Wraps the children in the declaration and the one root element the reader accepts; the
        // wrong-root case below shows another root fails.
        Write(name, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<KestrinReference>\n" + children +
                        "</KestrinReference>\n");
    }

    fs::path root;
};

// One item with a Name element, any further child elements, and a line break.
std::string Item(const std::string& name, const std::string& more = {})
{
    return "<Item><Name>" + name + "</Name>" + more + "</Item>\n";
}
} // namespace

// Reading rules shown by this file. The name is cleaned ("get value" gives GetValue). Type and the
// OldVersion Mode attribute match ignoring case, but ImplementationDetails does not: "criteria"
// reads as normal, while the sort test reads "Criteria" as its own kind. An unknown parameter type
// reads as intMode, CRLF in texts becomes LF, and elements other than Param inside Params are
// skipped. An item without a Name is dropped. Of notes whose tags differ only in case, the first
// is kept; a note without a tag is dropped.
TEST_F(ItemsProviderTest, ReadsAnItemAsTheFormatSays)
{
    Database("db.xml",
             Item("get value") +
                 Item("Second",
                      "<Type>fUnCtIoN</Type><ImplementationDetails>criteria</ImplementationDetails>"
                      "<OldVersion Mode=\"aswarning\">0900</OldVersion>"
                      "<Params><Param><Name>a b</Name><Type>rVarMode</Type><Desc>one\r\ntwo</Desc>"
                      "</Param><Other/><Param><Name>c</Name><Type>nonsense</Type></Param></Params>"
                      "<Implemented>TRUE</Implemented><ChangedDate>2009:03:14T10:30:00</ChangedDate>") +
                 "<Item><Version>1</Version></Item>\n"
                 "<Note><Tag>x</Tag><Text>first</Text><Comment>c1</Comment></Note>\n"
                 "<Note><Tag>X</Tag><Text>second</Text></Note>\n<Note><Text>no tag</Text></Note>\n"
                 "<Other/>\n");
    CItemsProvider provider;
    Open(provider, "db.xml");
    // Load takes an info bar for progress; null means none is shown.
    ASSERT_TRUE(provider.Load(nullptr));
    ASSERT_EQ(provider.GetItemsCount(), 2u);
    const CItemData& first = provider.GetItemData(0);
    EXPECT_EQ(S(first.GetName()), "GetValue");
    EXPECT_EQ(first.GetType(), kEntryProcedure);
    EXPECT_EQ(S(first.GetVersion()), "");
    // An item read without a ChangedDate has an empty stamp, unlike a new CItemData, which is
    // stamped.
    EXPECT_TRUE(first.GetChangedDate().IsEmpty());
    EXPECT_EQ(first.GetParamsCount(), 0u);

    const CItemData& second = provider.GetItemData(1);
    EXPECT_EQ(second.GetType(), kEntryFunction);
    EXPECT_EQ(second.GetImplementationDetails(), kImplementationNormal);
    EXPECT_EQ(second.GetOldVersionMode(), kOldVersionWarning);
    EXPECT_EQ(S(second.GetOldVersion()), "0900");
    EXPECT_TRUE(second.GetImplemented());
    EXPECT_EQ(S(second.GetChangedDate().ToString()), "2009:03:14T10:30:00");
    ASSERT_EQ(second.GetParamsCount(), 2u);
    EXPECT_EQ(S(second.GetParam(0).fName), "a b");
    EXPECT_EQ(second.GetParam(0).fType, rVarMode);
    // The CRLF inside the description is stored as a single LF.
    EXPECT_EQ(S(second.GetParam(0).fDescription), "one\ntwo");
    // The type "nonsense" is unknown and reads as intMode.
    EXPECT_EQ(second.GetParam(1).fType, intMode);

    // The note map holds one note, under the first tag's spelling.
    ASSERT_EQ(provider.GetNotes().size(), 1u);
    EXPECT_EQ(S(provider.GetNotes().begin()->second.fText), "first");
    EXPECT_EQ(S(provider.GetNotes().begin()->second.fComment), "c1");
}

// After Load, FindItem answers from the names alone and reads no element; the first GetItemData of
// an entry parses it. ElementReads is a running count, so only the difference from the value after
// Load is compared.
TEST_F(ItemsProviderTest, FindReadsNamesOnlyUntilAnEntryIsUsed)
{
    std::string items;
    for (int i = 0; i < 20; ++i)
        items += Item("Entry" + std::to_string(i), "<Description>text</Description><Category>c</Category>");
    Database("db.xml", items);
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    const uint64_t afterLoad = StandIn::XMLDocument::ElementReads();
    // Matching ignores case, so entry7 finds Entry7 at index 7, and an unknown name gives -1.
    EXPECT_EQ(provider.FindItem("entry7"), 7);
    EXPECT_EQ(provider.FindItem("missing"), -1);
    EXPECT_EQ(StandIn::XMLDocument::ElementReads(), afterLoad);
    EXPECT_EQ(S(provider.GetItemData(7).GetDescription()), "text");
    EXPECT_GT(StandIn::XMLDocument::ElementReads(), afterLoad);
}

TEST_F(ItemsProviderTest, AddItemValidatesNamesAndTakesTheNextID)
{
    Database("db.xml", Item("Foo", "<ID>3</ID>") + Item("foo1", "<ID>17</ID>") + Item("Bar"));
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
        provider.GetItemData(i);
    // With host version 1.14, a new entry's version text is 1400.
    host.SDK().SetVersion(1, 14, 0, 0);
    // " foo " is trimmed and cleaned to Foo. Foo and Foo1 (read from foo1) are taken, so the first
    // free numbered form, Foo2, is used. Its ID is one more than the highest, 17 + 1 = 18.
    const std::size_t index = provider.AddItem(" foo ");
    const CItemData& added = provider.GetItemData(index);
    EXPECT_EQ(S(added.GetName()), "Foo2");
    EXPECT_EQ(S(added.GetID()), "18");
    EXPECT_EQ(S(added.GetVersion()), "1400");
    EXPECT_EQ(S(added.GetIDName()), "procFoo2");
    EXPECT_TRUE(added.GetImplemented());

    CItemData given(provider.GetLocalesManager());
    given.SetProvidedByExtension(true); // as a host extension's function is
    given.SetType(kEntryFunction);
    given.SetVersion("0800");
    // With a template entry, its type, version and extension flag are kept. The extension rule
    // keeps the first letter lower, so "my func" gives myFunc, and the function prefix gives
    // funcmyFunc.
    const std::size_t other = provider.AddItem("my func", given);
    EXPECT_EQ(S(provider.GetItemData(other).GetName()), "myFunc");
    EXPECT_EQ(S(provider.GetItemData(other).GetIDName()), "funcmyFunc");
    EXPECT_EQ(S(provider.GetItemData(other).GetVersion()), "0800");
}

// Each order runs on a fresh provider. Ties and empty keys are settled so every order is complete:
// by ID, entries without one come first, ordered by IDName (procA, procB), then IDs in numeric
// order (2 before 10). Categories compare ignoring case, with ties by name. Details put Special,
// then Criteria, then normal. Versions run from high to low (1200, 1200, 900), with no version
// last. Entries with an old version come first. Ties by name put Alpha before Delta, although
// Delta comes first in the file.
TEST_F(ItemsProviderTest, SortsAreStableAndCompleteOrderings)
{
    Database("db.xml",
             Item("Delta", "<ID>10</ID><Category>b</Category><Version>1200</Version>"
                           "<ImplementationDetails>Special</ImplementationDetails>") +
                 Item("alpha", "<ID>2</ID><Category>B</Category><Version>1200</Version>") +
                 Item("Charlie", "<IDName>procB</IDName><Category>a</Category><Version>900</Version>"
                                 "<OldVersion>5</OldVersion>") +
                 Item("Bravo", "<IDName>procA</IDName><Category>a</Category>"
                               "<ImplementationDetails>Criteria</ImplementationDetails>"));
    struct Case
    {
        int32_t order;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {kSortByID, {"Bravo", "Charlie", "Alpha", "Delta"}},
        {kSortByName, {"Alpha", "Bravo", "Charlie", "Delta"}},
        {kSortByCategory, {"Bravo", "Charlie", "Alpha", "Delta"}},
        {kSortByDetails, {"Delta", "Bravo", "Alpha", "Charlie"}},
        {kSortByCategoryThenName, {"Bravo", "Charlie", "Alpha", "Delta"}},
        {kSortByVersion, {"Alpha", "Delta", "Charlie", "Bravo"}},
        {kSortByOldVersion, {"Charlie", "Alpha", "Bravo", "Delta"}},
    };
    for (const Case& c : cases)
    {
        CItemsProvider provider;
        Open(provider, "db.xml");
        ASSERT_TRUE(provider.Load(nullptr));
        provider.Sort(7); // parses all, keeps the order
        // Delta comes first in the file, so this shows Sort(7) kept the file's order.
        EXPECT_EQ(S(provider.GetItemData(0).GetName()), "Delta");
        provider.Sort(c.order);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
            names.push_back(S(provider.GetItemData(i).GetName()));
        EXPECT_EQ(names, c.names) << c.order;
    }
}

// ActivateLocale refuses an unknown locale (5000) and leaves the entries at 0. For locale 59 it
// sets the active locale of all entries, including Bar, which has no record. Reading through the
// locale then creates no record, and adds nothing to the one that exists.
TEST_F(ItemsProviderTest, ActivatingALanguageWritesNothingIntoIt)
{
    Database("db.xml",
             Item("Foo", "<Description>base</Description><Result>r</Result>"
                         "<Params><Param><Name>a</Name><Type>intMode</Type><Desc>pa</Desc></Param>"
                         "<Param><Name>b</Name><Type>intMode</Type><Desc>pb</Desc></Param></Params>") +
                 Item("Bar", "<Description>bar</Description>") +
                 "<Note><Tag>t</Tag><Text>text</Text><Comment>comment</Comment></Note>");
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    EXPECT_FALSE(provider.ActivateLocale(5000));
    EXPECT_EQ(provider.GetItemData(0).GetActiveLocale(), 0);

    CLocalesManager& locales = provider.GetLocalesManager();
    // A record for locale 59 exists before activation; it holds only a description.
    locales.GetLocaleData(59, "Foo").fDescription = "deutsch";
    EXPECT_TRUE(provider.ActivateLocale(59));
    EXPECT_EQ(provider.GetItemData(1).GetActiveLocale(), 59);
    // Reading the language shows what it holds and copies no base text into it.
    const CItemData& foo = provider.GetItemData(0);
    EXPECT_EQ(S(foo.Localized_GetDescription()), "deutsch");
    EXPECT_TRUE(foo.Localized_GetResultInfo().IsEmpty());
    // Past the record's empty parameter list, the base text pb is shown.
    EXPECT_EQ(S(foo.Localized_GetParam(1).fDescription), "pb");
    EXPECT_TRUE(provider.GetItemData(1).Localized_GetDescription().IsEmpty());
    // Reading Bar's localized description created no record for it.
    EXPECT_FALSE(locales.HasLocaleData(59, "Bar"));
    const SLocaleData& data = locales.GetLocaleData(59, "Foo");
    EXPECT_TRUE(data.fResult.IsEmpty());
    EXPECT_TRUE(data.fParams.empty());
    EXPECT_TRUE(locales.GetLocaleNotes(59).empty());
}

// CleanName with true trims and cleans a typed name. CheckName then refuses a name with no letter,
// a keyword in any case, an exact existing name (kTaken), and a name that differs only in case
// (kCaseTwin), putting the holder's name in other. Passing the entry's own index as except lets
// Bar take another case of its own name.
TEST_F(ItemsProviderTest, NamesAreCheckedForWhatTheyCleanTo)
{
    Database("db.xml", Item("Foo") + Item("foo") + Item("Bar") + Item("FOO"));
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    struct Case
    {
        const char* typed;
        std::size_t except;
        const char* cleaned;
        ENameRefusal refusal;
        const char* other;
    } cases[] = {
        {"--", CItemsProvider::kNoEntry, "", ENameRefusal::kNoLetter, ""},
        {"123", CItemsProvider::kNoEntry, "", ENameRefusal::kNoLetter, ""},
        {"if", CItemsProvider::kNoEntry, "If", ENameRefusal::kKeyword, ""},
        {" end ", CItemsProvider::kNoEntry, "End", ENameRefusal::kKeyword, ""},
        {"bar", CItemsProvider::kNoEntry, "Bar", ENameRefusal::kTaken, "Bar"},
        {"BAR", CItemsProvider::kNoEntry, "BAR", ENameRefusal::kCaseTwin, "Bar"},
        {"BAR", 2, "BAR", ENameRefusal::kNone, ""}, // the entry itself in another case
        {"Baz 2", CItemsProvider::kNoEntry, "Baz2", ENameRefusal::kNone, ""},
    };
    for (const Case& c : cases)
    {
        const TXString cleaned = provider.CleanName(c.typed, true);
        EXPECT_EQ(S(cleaned), c.cleaned) << c.typed;
        TXString other;
        EXPECT_EQ(provider.CheckName(cleaned, c.except, other), c.refusal) << c.typed;
        EXPECT_EQ(S(other), c.other) << c.typed;
    }
}

// The case-twin notice names each spelling of a name once; a name held only
// in one spelling, however often, is no case twin.
TEST_F(ItemsProviderTest, CaseTwinsAreNamesOfMoreThanOneSpelling)
{
    // Each group lists the spellings of one name, each once, in file order. In the last case Bar's
    // group comes before TWIN's although TWIN comes first in the file.
    struct Case
    {
        std::vector<const char*> names;
        const char* twins; // the lists joined, "; " between lists
    } cases[] = {
        // The reader cleans a stored name as the editor does: "foo" reads as "Foo".
        {{"Foo", "foo", "Bar", "FOO"}, "Foo, FOO"},
        {{"Twin", "Twin"}, ""},
        {{"Twin", "Twin", "TWIN"}, "Twin, TWIN"},
        {{"TWIN", "Twin", "TWIN", "Bar", "BAR", "Bar"}, "Bar, BAR; TWIN, Twin"},
        {{"Solo"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        std::string items, told;
        for (const char* name : c.names)
            items += Item(name);
        SCOPED_TRACE(items);
        Database("db.xml", items);
        CItemsProvider provider;
        Open(provider, "db.xml");
        ASSERT_TRUE(provider.Load(nullptr));
        for (const std::vector<TXString>& twins : provider.CaseTwins())
        {
            // The groups are joined with "; " and the spellings within a group with ", ".
            told += told.empty() ? "" : "; ";
            for (std::size_t i = 0; i < twins.size(); ++i)
                told += (i == 0 ? "" : ", ") + S(twins[i]);
        }
        EXPECT_EQ(told, c.twins);
    }
}

// CarryTranslations(index, from, to) moves every locale's record from the old name to the new one
// and renames the record itself. When another entry still bears the old name once cleaned ("foo"
// reads as Foo), the record stays for it and the renamed entry gets a copy.
TEST_F(ItemsProviderTest, ARenameCarriesItsTranslations)
{
    Database("db.xml", Item("Foo") + Item("foo") + Item("Bar"));
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    CLocalesManager& locales = provider.GetLocalesManager();
    locales.GetLocaleData(59, "Bar").fDescription = "deutsch";
    // Records in two locales, so the move is shown to cover each locale that has one.
    locales.GetLocaleData(52, "Bar").fParams = {{"un"}};
    locales.GetLocaleData(59, "Foo").fDescription = "geteilt";

    provider.CarryTranslations(2, "Bar", "Baz");
    for (ELocale locale : {59, 52})
    {
        EXPECT_FALSE(locales.HasLocaleData(locale, "Bar")) << locale;
        EXPECT_EQ(S(locales.GetLocaleData(locale, "Baz").fName), "Baz") << locale;
    }
    EXPECT_EQ(S(locales.GetLocaleData(59, "Baz").fDescription), "deutsch");
    EXPECT_EQ(S(locales.GetLocaleData(52, "Baz").fParams.at(0).fDescription), "un");

    // "foo" still bears the name "Foo" had: it keeps the record, and the renamed entry takes a copy.
    provider.CarryTranslations(0, "Foo", "Qux");
    EXPECT_EQ(S(locales.GetLocaleData(59, "foo").fDescription), "geteilt");
    EXPECT_EQ(S(locales.GetLocaleData(59, "Qux").fDescription), "geteilt");
}

TEST_F(ItemsProviderTest, UnreadableFilesAreNeverReplaced)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int32_t line;
    };
    const Case cases[] = {
        {"truncated.xml", "<?xml version=\"1.0\"?>\n<KestrinReference>\n<Item><Name>A</Name>", 3},
        {"wrong-root.xml", "<?xml version=\"1.0\"?>\n<Reference/>\n", 0},
        {"empty.xml", "", 0},
    };
    for (const Case& c : cases)
    {
        Write(c.name, c.bytes);
        CItemsProvider provider;
        Open(provider, c.name);
        EXPECT_FALSE(provider.Load(nullptr)) << c.name;
        EXPECT_EQ(provider.GetItemsCount(), 0u);
        // Compared as paths, since the error holds the file's full path.
        EXPECT_EQ(fs::path(S(provider.GetReadError().fFile)), root / c.name) << c.name;
        if (c.line != 0)
        {
            EXPECT_EQ(provider.GetReadError().fLine, c.line) << c.name;
        }
        EXPECT_TRUE(provider.GetReadError().IsSet());
        EXPECT_EQ(Read(c.name), c.bytes) << c.name;
    }
    // Where no file is, a new empty database is written.
    CItemsProvider provider;
    Open(provider, "new.xml");
    // A missing file is no error: Load answers true.
    EXPECT_TRUE(provider.Load(nullptr));
    EXPECT_NE(Read("new.xml").find("KestrinReference"), std::string::npos);
}

// Functions offered by a host extension are listed after the file's entries. From the cases: a
// function without a category is left out, and so is one whose argument or result code
// GetPascalType refuses. A point argument expands into X and Y reals. The last argument of a
// function with a result becomes its return type. Names are cleaned with the extension rule and
// numbered away from names already held, ignoring case. MyFunc, of version 1500, shows its version
// as _Unknown_.
TEST_F(ItemsProviderTest, HostExtensionFunctions)
{
    using Function = StandIn::KXFunctionsExtension::Function;
    StandIn::KXFunctionsExtension extension;
    extension.functions = {
        Function{"NoCategory", "", "d", 1700, 0, false, {}},
        Function{"MyFunc", "Cat", "d", 1500, 0, false, {}},
        Function{"qxfunc7", "Cat", "d", 1500, 0, false, {}},
        Function{"Newer", "Cat", "desc", 1700, 0, false, {}},
        Function{"PointProc", "Cat", "d", 1700, 0, false, {{"pt", 9}}},
        Function{"Fn", "Cat", "d", 1700, 0, true, {{"n", 1}, {"result", 5}}},
        Function{"BadZero", "Cat", "d", 1700, 0, false, {{"x", 0}}},
        Function{"Bad21", "Cat", "d", 1700, 0, false, {{"x", 21}}},
        Function{"Bad28", "Cat", "d", 1700, 0, false, {{"x", 28}}},
        Function{"Unset31", "Cat", "d", 1700, 0, false, {{"x", 31}}},
        Function{"Outside", "Cat", "d", 1700, 0, false, {{"x", 49}}},
        Function{"BadResult", "Cat", "d", 1700, 0, true, {{"x", 1}, {"r", 0}}},
        Function{"my func", "Cat", "d", 1700, 0, false, {}},
        Function{"Existing", "Cat", "d", 1700, 0, false, {}},
    };
    // Any identifier other than the command's own; the extension is offered under it.
    const QXIID kExtension = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    host.Registry().OfferInGroup(Quadrix::Extension::GROUPID_ExtensionKXFunctions, kExtension, &extension);
    // The command's own identifier among the group is never asked.
    StandIn::KXFunctionsExtension own;
    own.functions = {Function{"Own", "Cat", "d", 1700, 0, false, {}}};
    host.Registry().OfferInGroup(Quadrix::Extension::GROUPID_ExtensionKXFunctions,
                                 KXFR::kFunctionReferenceCommandIID, &own);

    Database("db.xml", Item("Existing"));
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    struct Listed
    {
        const char* name;
        const char* version;
        std::vector<std::pair<std::string, EPascalType>> params;
        const char* returnType;
    };
    const Listed listed[] = {
        {"Existing", "", {}, ""},
        {"MyFunc", "_Unknown_", {}, ""},
        {"Newer", "1700", {}, ""},
        {"PointProc", "1700", {{"ptX", realMode}, {"ptY", realMode}}, ""},
        {"Fn", "1700", {{"n", intMode}}, "REAL"},
        {"myFunc1", "1700", {}, ""}, // 'my func': myFunc, taken (ignoring case) by MyFunc
        {"Existing1", "1700", {}, ""},
    };
    ASSERT_EQ(provider.GetItemsCount(), std::size(listed));
    for (std::size_t i = 0; i < std::size(listed); ++i)
    {
        const CItemData& entry = provider.GetItemData(i);
        EXPECT_EQ(S(entry.GetName()), listed[i].name);
        EXPECT_EQ(S(entry.GetVersion()), listed[i].version) << listed[i].name;
        EXPECT_EQ(S(entry.GetReturnType()), listed[i].returnType) << listed[i].name;
        ASSERT_EQ(entry.GetParamsCount(), listed[i].params.size()) << listed[i].name;
        for (std::size_t p = 0; p < entry.GetParamsCount(); ++p)
        {
            EXPECT_EQ(S(entry.GetParam(p).fName), listed[i].params[p].first);
            EXPECT_EQ(entry.GetParam(p).fType, listed[i].params[p].second);
        }
        // Only the first entry, the file's own Existing, is not from the extension.
        EXPECT_EQ(entry.GetProvidedByExtension(), i > 0) << listed[i].name;
    }
    // Newer's description also fills its short description.
    EXPECT_EQ(S(provider.GetItemData(2).GetDescription()), "desc");
    EXPECT_EQ(S(provider.GetItemData(2).GetShortDescription()), "desc");
    // The resource file is saved and restored around the one extension asked.
    int saves = 0, restores = 0;
    for (const auto& call : host.SDK().Calls())
    {
        saves += call.operation == StandIn::SDKOp::GetCurrentResourceFile;
        restores += call.operation == StandIn::SDKOp::UseResourceFile;
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(restores, 1);
}

// For each number of children, the info bar's range and the steps taken must both be one per four
// children begun, and the bar must be ended once. So 0 children give 0 steps, 1 to 4 give 1, 5
// give 2, and 30 give 8 (steps before children 0, 4, 8, … 28).
TEST_F(ItemsProviderTest, LoadingFillsTheInfoBarExactly)
{
    // One step before every fourth child of the root, notes and other elements included.
    const struct Case
    {
        int children;
        int16_t steps;
    } cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {30, 8}};
    for (const Case& c : cases)
    {
        std::string children;
        for (int i = 0; i < c.children; ++i)
            children += i % 5 == 4 ? "<Note><Tag>t" + std::to_string(i) + "</Tag></Note>\n"
                                   : Item("Entry" + std::to_string(i));
        Database("db.xml", children);
        CItemsProvider provider;
        Open(provider, "db.xml");
        IQXUnknown* bar = nullptr;
        // The info bar comes from the registry; queryInterface returns 0 on success.
        ASSERT_EQ(StandIn::Registry::Table().queryInterface(Quadrix::UI::IID_InfoBar, &bar), 0);
        EXPECT_TRUE(provider.Load(static_cast<Quadrix::UI::IInfoBar*>(bar)));
        bar->Release();
        // The most recent bar the host recorded is the one this Load drove.
        const auto& record = host.Progress().InfoBars().back();
        EXPECT_EQ(record.range, c.steps) << c.children << " children";
        EXPECT_EQ(record.steps, c.steps) << c.children << " children";
        EXPECT_EQ(record.ends, 1) << c.children << " children";
    }
}

// The line-end helpers convert in place in both directions, and a CRLF already present stays a
// single CRLF. A provider whose file does not exist yet then saves two items and three notes. The
// output is checked for its layout, a description's LF written as a CR character reference before
// the line break, an empty note written as an empty element, and well-formed XML.
TEST_F(ItemsProviderTest, WriterFormatAndLineEnds)
{
    TXString lf("a\nb\r\nc");
    CItemsProvider::Use_CR_LF_LineEndings(lf);
    EXPECT_EQ(S(lf), "a\r\nb\r\nc");
    CItemsProvider::Use_LF_LineEndings(lf);
    EXPECT_EQ(S(lf), "a\nb\nc");

    CItemsProvider provider;
    Open(provider, "out.xml");
    std::size_t index = provider.AddItem("Bare");
    CItemData bare(provider.GetLocalesManager());
    bare.SetName("Bare");
    // An empty stamp, so Bare is written without a ChangedDate and matches the expected text
    // exactly.
    bare.SetChangedDate(SDateTime(TXString()));
    provider.SetItemData(index, bare);
    index = provider.AddItem("WithParam");
    // A copy of the entry, edited and stored back with SetItemData.
    CItemData entry = provider.GetItemData(index);
    entry.AddParam({"p", rVarMode, "a\nb"});
    provider.SetItemData(index, entry);
    provider.GetNotesForEdit().emplace("n1", SNote{"n1", "t", ""});
    provider.GetNotesForEdit().emplace("n2", SNote{"n2", "", "c"});
    // A note with no tag, text or comment; it is written as <Note/>.
    provider.GetNotesForEdit().emplace("n3", SNote{"", "", ""});
    IQXUnknown* bar = nullptr;
    ASSERT_EQ(StandIn::Registry::Table().queryInterface(Quadrix::UI::IID_InfoBar, &bar), 0);
    EXPECT_TRUE(provider.CanSave());
    EXPECT_TRUE(provider.Save(static_cast<Quadrix::UI::IInfoBar*>(bar)));
    bar->Release();
    const auto& record = host.Progress().InfoBars().back();
    EXPECT_EQ(record.range, 2); // five items: a step for every fourth begun
    EXPECT_EQ(record.steps, 2); // before the first slot and the third note
    const std::string written = Read("out.xml");
    EXPECT_NE(written.find("<Item>\n    <Name>Bare</Name>\n    <Type>Procedure</Type>\n  </Item>"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("<Desc>a&#13;\nb</Desc>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Note/>"), std::string::npos) << written;
    // Runs xmllint from the PATH; exit code 0 means the file parsed.
    EXPECT_EQ(std::system(("xmllint --noout '" + (root / "out.xml").string() + "'").c_str()), 0);

    // A file that cannot be written keeps its old bytes.
    fs::permissions(root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(provider.CanSave());
    // Permission is restored so the fixture's destructor can remove the folder.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
}

// The sample database from the sources is loaded, saved through a copy of the provider to another
// file, and read back. The read-back entries are compared field by field, along with the note
// count.
TEST_F(ItemsProviderTest, SampleDatabaseRoundTrips)
{
    fs::copy_file(fs::path(TestPaths::SourceDir()) / "Examples/Reference/Kestrin Reference.xml",
                  root / "sample.xml");
    CItemsProvider provider;
    Open(provider, "sample.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    ASSERT_GT(provider.GetItemsCount(), 20u);
    // Copies hold every entry in full, whatever was parsed before.
    CItemsProvider copy(provider);
    // Pointing the copy at written.xml leaves sample.xml as it was.
    Open(copy, "written.xml");
    ASSERT_TRUE(copy.Save(nullptr));
    EXPECT_EQ(std::system(("xmllint --noout '" + (root / "written.xml").string() + "'").c_str()), 0);
    CItemsProvider back;
    Open(back, "written.xml");
    ASSERT_TRUE(back.Load(nullptr));
    // ASSERT, since the loop below reads back's entries by provider's count.
    ASSERT_EQ(back.GetItemsCount(), provider.GetItemsCount());
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& a = provider.GetItemData(i);
        const CItemData& b = back.GetItemData(i);
        EXPECT_EQ(S(a.GetName()), S(b.GetName()));
        EXPECT_EQ(S(a.GetDescription()), S(b.GetDescription())) << S(a.GetName());
        EXPECT_EQ(S(a.GetVersion()), S(b.GetVersion())) << S(a.GetName());
        EXPECT_EQ(a.GetChangedDate(), b.GetChangedDate()) << S(a.GetName());
        EXPECT_EQ(a.GetImplementationDetails(), b.GetImplementationDetails()) << S(a.GetName());
        ASSERT_EQ(a.GetParamsCount(), b.GetParamsCount()) << S(a.GetName());
        for (std::size_t p = 0; p < a.GetParamsCount(); ++p)
            EXPECT_TRUE(a.GetParam(p) == b.GetParam(p)) << S(a.GetName()) << " " << p;
    }
    EXPECT_EQ(back.GetNotes().size(), provider.GetNotes().size());
}

// Each write, close and rename of a Save failing in turn: Save answers false
// and the old database keeps its bytes; with nothing failing it answers true.
TEST_F(ItemsProviderTest, AFailedSaveKeepsTheOldFile)
{
    // 400 items with 200-character descriptions, large enough that a save takes more than one
    // write (asserted below).
    std::string entries;
    for (int i = 0; i < 400; ++i) // a file of several writes
        entries +=
            Item("Entry" + std::to_string(i), "<Description>" + std::string(200, 'd') + "</Description>");
    Database("db.xml", entries);
    const std::string old = Read("db.xml");
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    // The non-const GetItemData hands out the entry itself; this edit makes the saved file differ
    // from the old one.
    provider.GetItemData(0).SetCategory("Changed");

    StandIn::FaultPlan& faults = host.Filing().Faults();
    faults.Clear();
    // A save with nothing failing records how many writes, closes and renames a save takes; each
    // of them is then failed in turn.
    ASSERT_TRUE(provider.Save(nullptr));
    const std::string saved = Read("db.xml");
    ASSERT_NE(saved, old);
    const struct
    {
        StandIn::FileStep step;
        int error;
        uint64_t count;
    } steps[] = {
        {StandIn::FileStep::Write, ENOSPC, faults.Count(StandIn::FileStep::Write)},
        {StandIn::FileStep::Close, EIO, faults.Count(StandIn::FileStep::Close)},
        {StandIn::FileStep::Rename, ENOSPC, faults.Count(StandIn::FileStep::Rename)},
    };
    // More than one write, so failures after the first write are tried too.
    ASSERT_GT(steps[0].count, 1u);
    for (const auto& step : steps)
        for (uint64_t n = 1; n <= step.count; ++n)
        {
            SCOPED_TRACE("step " + std::to_string(int(step.step)) + " #" + std::to_string(n));
            // The old bytes are written back before each attempt, so each failed save is checked
            // against the same original.
            Write("db.xml", old);
            faults.Clear();
            // Fails the nth step of that kind with the given errno.
            faults.FailAt(step.step, n, step.error);
            EXPECT_FALSE(provider.Save(nullptr));
            // The alert can say which file and why, in the system's words.
            EXPECT_EQ(std::string(provider.GetWriteError().fReason.GetCharPtr()), std::strerror(step.error));
            EXPECT_EQ(fs::path(provider.GetWriteError().fFile.GetCharPtr()).filename(), "db.xml");
            faults.Clear();
            EXPECT_EQ(Read("db.xml"), old);
            // Takes the problems the filing host recorded, so they do not carry into the next
            // attempt.
            host.Filing().TakeProblems();
        }
    std::vector<std::string> left;
    for (const auto& file : fs::directory_iterator(root))
        left.push_back(file.path().filename().string());
    // After all the failures, the folder holds db.xml alone, with no partial or temporary file
    // beside it.
    EXPECT_EQ(left, std::vector<std::string>{"db.xml"}) << "nothing left beside";
}

// What a save writes reads back into the same entries, and writing those again
// gives the same bytes: texts beyond ASCII, markup characters, line breaks of
// every kind, each field and flag, notes.
TEST_F(ItemsProviderTest, AWrittenFileReadsBackIntoTheSameEntriesAndWritesAlike)
{
    Database(
        "db.xml",
        Item("Caf\xE9"
             "Cr\xE8me",
             "<ChangedDate>2020:01:02T03:04:00</ChangedDate><Version>2100</Version>"
             "<OldVersion Mode=\"AsError\">Old</OldVersion><Category>A &amp; B</Category>"
             "<CategorySecondary>\x80 \"q\" 'a' &lt;x&gt;</CategorySecondary><Type>Function</Type>"
             "<ReturnType>REAL</ReturnType><Description>one[[BR]]two\nthree&#13;four&#13;\nfive \\ "
             "</Description>"
             "<ShortDesc>  spaced  </ShortDesc><Result>r</Result><SeeAlso>s</SeeAlso><Comments>c</Comments>"
             "<Example>x := 1;</Example><ID>7</ID><IDName>funcCafCrme</IDName><IDOverride>o</IDOverride>"
             "<SpecialOverride>so</SpecialOverride><InternalFunctionName>MP_X</InternalFunctionName>"
             "<ModernName>m</ModernName><Implemented>True</Implemented><UseRoutineSelector>u</"
             "UseRoutineSelector>"
             "<ImplementationDetails>Special</ImplementationDetails><LowLevel>True</LowLevel>"
             "<ExcessiveAbbreviation>True</ExcessiveAbbreviation><Placement3D>True</Placement3D>"
             "<DocumentationNeedsAttention>True</DocumentationNeedsAttention>"
             "<Params><Param><Name>x\xFC</Name><Type>realMode</Type><Desc>a&#13;\nb\nc&#13;d</Desc></Param>"
             "<Param><Type>intVarMode</Type></Param></Params>") +
            Item("Bare") + "<Note><Tag>n\xE9</Tag><Text>t[[BR]]u</Text><Comment>\xA9</Comment></Note>\n" +
            "<Note><Tag>only</Tag></Note>\n");
    CItemsProvider provider;
    Open(provider, "db.xml");
    ASSERT_TRUE(provider.Load(nullptr));
    // Repointed after loading, so the save writes one.xml and db.xml stays as it was.
    Open(provider, "one.xml");
    ASSERT_TRUE(provider.Save(nullptr));
    EXPECT_EQ(std::system(("xmllint --noout '" + (root / "one.xml").string() + "'").c_str()), 0);

    CItemsProvider back;
    Open(back, "one.xml");
    ASSERT_TRUE(back.Load(nullptr));
    ASSERT_EQ(back.GetItemsCount(), provider.GetItemsCount());
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& a = provider.GetItemData(i);
        const CItemData& b = back.GetItemData(i);
        // SameContent compares the entries' contents; the stamp is compared separately on the next
        // line.
        EXPECT_TRUE(a.SameContent(b)) << S(a.GetName());
        EXPECT_EQ(a.GetChangedDate(), b.GetChangedDate()) << S(a.GetName());
    }
    // Names keep their ASCII letters; the other texts keep every character, in
    // the application's encoding (Mac Roman: the file's euro sign and u umlaut).
    EXPECT_EQ(S(back.GetItemData(0).GetName()), "CafCrme");
    EXPECT_EQ(S(back.GetItemData(0).GetCategorySecondary()), "\xDB \"q\" 'a' <x>");
    EXPECT_EQ(S(back.GetItemData(0).GetParam(0).fName), "x\x9F");
    // [[BR]] stays as text. A CR character reference reads back as a CR, and a plain line break as
    // an LF.
    EXPECT_EQ(S(back.GetItemData(0).GetDescription()), "one[[BR]]two\nthree\rfour\r\nfive \\ ");
    EXPECT_EQ(S(back.GetItemData(0).GetParam(0).fDescription), "a\nb\nc\rd");
    // Notes compare whole, map against map.
    EXPECT_TRUE(back.GetNotes() == provider.GetNotes());
    // A file just read from written bytes holds no edits of the user's.
    EXPECT_TRUE(back.DatabaseChanges().fChanged.empty());

    Open(back, "two.xml");
    ASSERT_TRUE(back.Save(nullptr));
    // Writing what was read back gives byte-identical files.
    EXPECT_EQ(Read("two.xml"), Read("one.xml"));
}

// The database's own changes, found by comparing each entry used with the
// element it was read from; one row per kind of edit.
TEST_F(ItemsProviderTest, TheDatabasesOwnChangesAreKnownExactly)
{
    // One file, read fresh for every case. The stored name "gamma" reads as Gamma, which every
    // case reports as respelled.
    const std::string file = Item("Alpha", "<ChangedDate>2020:01:02T03:04:00</ChangedDate>"
                                           "<Description>d</Description><Params><Param><Name>p</Name>"
                                           "<Type>intMode</Type><Desc>low</Desc></Param></Params>") +
                             Item("Beta") + Item("gamma") + "<Note><Tag>n</Tag><Text>t</Text></Note>\n";
    using Edit = std::function<void(CItemsProvider&)>;
    // Wraps an edit of one entry as copy, change and SetItemData, so it passes through the
    // provider.
    const auto edit = [](std::size_t index, std::function<void(CItemData&)> change)
    {
        return [index, change](CItemsProvider& provider)
        {
            CItemData entry = provider.GetItemData(index);
            change(entry);
            provider.SetItemData(index, entry);
        };
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    using Names = std::vector<std::string>;
    // From the cases: reading every entry is no change. A base text, or only the letter case of a
    // parameter's description, is a change. An entry set before it was read is compared with the
    // file's element. A new stamp alone is no change. A rename shows as the old and new name, not
    // as changed. AddItem lists the added name, but an extension's entry is not listed. Editing a
    // note sets fNotes.
    const struct
    {
        const char* name;
        Edit edit;
        Pairs renamed;
        Names added, changed;
        bool notes;
    } cases[] = {
        {"nothing used", [](CItemsProvider&) {}, {}, {}, {}, false},
        {"every entry read", [](CItemsProvider& p) { p.SortedEntries(kSortByName); }, {}, {}, {}, false},
        {"a base text", edit(0, [](CItemData& e) { e.SetDescription("new"); }), {}, {}, {"Alpha"}, false},
        {"a parameter's letter case",
         edit(0,
              [](CItemData& e) {
                  // Only the description's letter case changes. SItemParam's == ignores that, yet
                  // the database counts it as a change.
                  e.SetParam(0, {"p", e.GetParam(0).fType, "LOW"});
              }),
         {},
         {},
         {"Alpha"},
         false},
        {"an entry set before it was read",
         [](CItemsProvider& p)
         {
             CItemData entry(p.GetLocalesManager());
             entry.SetName("Beta");
             entry.SetDescription("set");
             p.SetItemData(1, entry);
         },
         {},
         {},
         {"Beta"},
         false},
        {"a stamp alone", edit(0, [](CItemData& e) { e.SetChangedDateNow(); }), {}, {}, {}, false},
        {"renamed",
         edit(1, [](CItemData& e) { e.SetNameAndType("Delta", e.GetType()); }),
         {{"Beta", "Delta"}},
         {},
         {},
         false},
        {"a new entry", [](CItemsProvider& p) { p.AddItem("Fresh"); }, {}, {"Fresh"}, {}, false},
        {"an extension's entry",
         [](CItemsProvider& p)
         {
             CItemData entry(p.GetLocalesManager());
             entry.SetProvidedByExtension(true);
             p.AddItem("Ext", entry);
         },
         {},
         {},
         {},
         false},
        {"a note", [](CItemsProvider& p) { p.GetNotesForEdit()["n"].fText = "u"; }, {}, {}, {}, true},
    };
    Database("db.xml", file);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CItemsProvider provider;
        Open(provider, "db.xml");
        ASSERT_TRUE(provider.Load(nullptr));
        c.edit(provider);
        const SDatabaseChanges changes = provider.DatabaseChanges();
        Pairs renamed;
        for (const auto& [was, now] : changes.fRenamed)
            renamed.emplace_back(S(was), S(now));
        Names added, changed;
        for (const TXString& name : changes.fAdded)
            added.push_back(S(name));
        for (const TXString& name : changes.fChanged)
            changed.push_back(S(name));
        EXPECT_EQ(renamed, c.renamed);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(changes.fNotes, c.notes);
        // Any is true exactly when one of the four kinds is set; the respelling every case has
        // does not count.
        EXPECT_EQ(changes.Any(), !(c.renamed.empty() && c.added.empty() && c.changed.empty() && !c.notes));
        // The file spells "gamma" otherwise than the entry holds it; that is no change of the user's.
        ASSERT_EQ(changes.fRespelled.size(), 1u);
        EXPECT_EQ(S(changes.fRespelled[0].first), "gamma");
        // An entry edited back to what the file holds takes the file's stamp back.
        if (c.changed.empty())
        {
            // This includes the stamp-alone case: its new stamp is dropped, since nothing else
            // changed.
            EXPECT_EQ(S(provider.GetItemData(0).GetChangedDate().ToString()), "2020:01:02T03:04:00");
        }
    }
}

// Don't Save: the translations go back under the names the file holds.
TEST_F(ItemsProviderTest, TranslationsKeptToTheFileFollowItsNames)
{
    Database("db.xml", Item("Alpha") + Item("Beta") + Item("Gamma"));
    // A translation file beside the database, holding Alpha, Beta, and an Orphan that no entry
    // bears.
    Write("Kestrin Reference.de-de.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KestrinReference locale=\"de-de\">\n"
          "<Item><Name>Alpha</Name><Description>a</Description></Item>\n"
          "<Item><Name>Beta</Name><Description>b</Description></Item>\n"
          "<Item><Name>Orphan</Name><Description>o</Description></Item>\n</KestrinReference>\n");
    using Texts = std::map<std::string, std::string>;
    const struct
    {
        const char* name;
        std::function<void(CItemsProvider&)> edit;
        Texts german; // every German description afterwards
    } cases[] = {
        {"a rename goes back with an edit of its text",
         [](CItemsProvider& p)
         {
             CItemData entry = p.GetItemData(0);
             entry.SetNameAndType("Zeta", entry.GetType());
             p.SetItemData(0, entry);
             // Moves the record to Zeta, then edits it there. The text goes back under Alpha, the
             // name the file holds.
             p.CarryTranslations(0, "Alpha", "Zeta");
             p.GetLocalesManager().GetLocaleData(59, "Zeta").fDescription = "z";
         },
         {{"Alpha", "z"}, {"Beta", "b"}, {"Orphan", "o"}}},
        {"two entries trading names",
         [](CItemsProvider& p)
         {
             // Two entries swap names through a temporary one. Nothing else is edited, so each
             // text returns to its file name.
             for (const auto& [index, from, to] :
                  {std::tuple{0, "Alpha", "Tmp"}, std::tuple{1, "Beta", "Alpha"},
                   std::tuple{0, "Tmp", "Beta"}})
             {
                 CItemData entry = p.GetItemData(index);
                 entry.SetNameAndType(to, entry.GetType());
                 p.SetItemData(index, entry);
                 p.CarryTranslations(index, from, to);
             }
         },
         {{"Alpha", "a"}, {"Beta", "b"}, {"Orphan", "o"}}},
        {"a new entry's texts are dropped, a file's record under its name is kept as read",
         [](CItemsProvider& p)
         {
             // Orphan, added as a new entry, has the record read from the file, and it goes back
             // as read. Fresh's new text is dropped. Gamma, an entry of the file without a record,
             // keeps its new text.
             p.AddItem("Fresh");
             p.AddItem("Orphan");
             p.GetLocalesManager().GetLocaleData(59, "Fresh").fDescription = "f";
             p.GetLocalesManager().GetLocaleData(59, "Orphan").fDescription = "changed";
             p.GetLocalesManager().GetLocaleData(59, "Gamma").fDescription = "g";
         },
         {{"Alpha", "a"}, {"Beta", "b"}, {"Gamma", "g"}, {"Orphan", "o"}}},
        {"a renamed entry's old name given to a new one",
         [](CItemsProvider& p)
         {
             CItemData entry = p.GetItemData(1);
             entry.SetNameAndType("Omega", entry.GetType());
             p.SetItemData(1, entry);
             p.CarryTranslations(1, "Beta", "Omega");
             // The new Beta's text is dropped, and the file's record returns to Beta with b.
             p.AddItem("Beta");
             p.GetLocalesManager().GetLocaleData(59, "Beta").fDescription = "new one";
         },
         {{"Alpha", "a"}, {"Beta", "b"}, {"Orphan", "o"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CItemsProvider provider;
        Open(provider, "db.xml");
        ASSERT_TRUE(provider.Load(nullptr));
        Quadrix::Filing::IFolderIdentifier* folder = nullptr;
        // The translation files are read from the database's folder.
        ASSERT_EQ(provider.GetFileID()->GetFolder(&folder), 0);
        CLocalesManager& locales = provider.GetLocalesManager();
        locales.LoadLocales(folder);
        folder->Release();
        c.edit(provider);
        // Applied to the changes the edits just made.
        provider.KeepTranslationsToTheFile(provider.DatabaseChanges());
        Texts german;
        for (const auto& [name, record] : locales.GetLocale(59).fData)
            if (!record.fDescription.IsEmpty()) german[S(name)] = S(record.fDescription);
        EXPECT_EQ(german, c.german);
    }
}

// Translation items are matched to the entries by the names as the reader
// cleans them: an item the file spells otherwise takes the entry's name, unless
// another item names the entry already, which keeps it; nothing read is lost.
// The texts count as read: a save without an edit writes nothing, but one with
// the database writes each language whose items took an entry's name.
TEST_F(ItemsProviderTest, TranslationItemsAreMatchedToEntriesByTheCleanedName)
{
    // Entries StraenName (the file spells it "Straßen Name"), Alpha and KPi.
    Database("db.xml", Item("Stra\xa7"
                            "en Name") +
                           Item("Alpha") + Item("kPi"));
    // Names as the module holds them: "\xa7" is the file's sharp s in the
    // application's encoding (Mac Roman); the files are windows-1252.
    const auto windows1252 = [](std::string text)
    {
        // Swaps the one byte between the module's encoding and the file's before the name is
        // written into the file.
        std::replace(text.begin(), text.end(), '\xa7', '\xdf');
        return text;
    };
    using Texts = std::map<std::string, std::string>; // name as held -> description
    using Respelled = std::vector<std::tuple<std::string, std::string, bool>>;
    const struct
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> items; // name, description
        Texts german;
        // For each respelling: the name as the file spells it, the entry it was matched to, and
        // whether the item took that entry's name.
        Respelled respelled;
    } cases[] = {
        {"the file's spelling of a respelled name",
         {{"Stra\xa7"
           "enName",
           "s"},
          {"Alpha", "a"}},
         {{"Alpha", "a"}, {"StraenName", "s"}},
         {{"Stra\xa7"
           "enName",
           "StraenName", true}}},
        {"blanks and a first letter in lower case", {{"k pi", "k"}}, {{"KPi", "k"}}, {{"k pi", "KPi", true}}},
        {"an item of the entry's own name keeps it",
         {{"Stra\xa7"
           "enName",
           "s"},
          {"StraenName", "own"}},
         {{"Stra\xa7"
           "enName",
           "s"},
          {"StraenName", "own"}},
         {{"Stra\xa7"
           "enName",
           "StraenName", false}}},
        {"of two spellings the first by name takes it",
         {{"Stra\xa7"
           "enName",
           "second"},
          {"Stra\xa7"
           "en Name",
           "first"}},
         {{"Stra\xa7"
           "enName",
           "second"},
          {"StraenName", "first"}},
         {{"Stra\xa7"
           "en Name",
           "StraenName", true},
          {"Stra\xa7"
           "enName",
           "StraenName", false}}},
        {"another case or no entry: as read",
         {{"alpha", "a"}, {"No Such", "n"}},
         {{"alpha", "a"}, {"No Such", "n"}},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string german =
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<KestrinReference locale=\"de-de\">\n";
        for (const auto& [name, text] : c.items)
            german += "<Item><Name>" + windows1252(name) + "</Name><Description>" + text +
                      "</Description></Item>\n";
        german += "</KestrinReference>\n";
        Write("Kestrin Reference.de-de.xml", german);
        CItemsProvider provider;
        Open(provider, "db.xml");
        ASSERT_TRUE(provider.Load(nullptr));
        Quadrix::Filing::IFolderIdentifier* folder = nullptr;
        ASSERT_EQ(provider.GetFileID()->GetFolder(&folder), 0);
        CLocalesManager& locales = provider.GetLocalesManager();
        // Given the entries, the loader matches items to their cleaned names as it reads them.
        locales.LoadLocales(folder, provider.TranslationEntries());
        const auto held = [&]
        {
            Texts texts;
            for (const auto& [name, record] : locales.GetLocale(59).fData)
            {
                // After loading, each record's key equals the name the record holds.
                EXPECT_EQ(S(name), S(record.fName));
                texts[S(name)] = S(record.fDescription);
            }
            return texts;
        };
        EXPECT_EQ(held(), c.german);
        Respelled respelled;
        for (const SLocaleRespelling& r : locales.GetLocale(59).fRespelled)
            respelled.emplace_back(S(r.fSpelt), S(r.fEntry), r.fMatched);
        EXPECT_EQ(respelled, c.respelled);
        // Each entry shows its text.
        provider.ActivateLocale(59);
        for (const auto& [name, text] : c.german)
        {
            const int32_t index = provider.FindItem(TXString(name.c_str()));
            // A held name with no entry, such as "No Such", finds none and is skipped.
            if (index >= 0)
            {
                EXPECT_EQ(S(provider.GetItemData(static_cast<std::size_t>(index)).Localized_GetDescription()),
                          text);
            }
        }

        // Nothing edited: nothing written.
        EXPECT_TRUE(locales.SaveLocales(folder).empty());
        EXPECT_EQ(Read("Kestrin Reference.de-de.xml"), german);
        // With the database: written under the entries' names, read back alike.
        QXFC::Tools::COutputSet set(folder);
        EXPECT_TRUE(locales.SaveLocales(folder, set).empty());
        ASSERT_TRUE(set.Commit());
        const bool matched =
            std::any_of(c.respelled.begin(), c.respelled.end(), [](const auto& r) { return std::get<2>(r); });
        // The file changes exactly when some item took an entry's name.
        EXPECT_EQ(Read("Kestrin Reference.de-de.xml") != german, matched);
        CLocalesManager again;
        // A fresh manager reads the folder without entries, so it sees the names as they were
        // written.
        again.LoadLocales(folder);
        Texts reread;
        for (const auto& [name, record] : again.GetLocale(59).fData)
            reread[S(name)] = S(record.fDescription);
        EXPECT_EQ(reread, c.german);
        folder->Release();
    }
}

// A save writes only what the reader takes: the rest is named before the user chooses.
TEST_F(ItemsProviderTest, WhatASaveLeavesOutIsNamed)
{
    // From the cases, these are left out and named: foreign elements with their parent, and a
    // count when repeated; a second occurrence of an element an item holds once; items without a
    // Name; notes without a Tag; comments and processing instructions. An element dropped before
    // an item's single Params is named alone, not also as a second Params.
    const struct
    {
        const char* name;
        std::string children;
        const char* left;
    } cases[] = {
        {"only what the reader takes", Item("A", "<Description>d</Description><Params/>") + Item("B"), ""},
        {"foreign parts",
         "<!-- c -->\n<Extra/>\n" +
             Item("A", "<Colour>red</Colour><Colour>blue</Colour><Version>1</Version>") +
             Item("B", "<Version>1</Version><Version>2</Version><Params/><Params/>") +
             "<Item><Description>nameless</Description></Item>\n<Note><Text>untagged</Text></Note>\n",
         "<Extra> in <KestrinReference>, <Colour> in <Item> (2 times), a second <Version> in <Item>, a "
         "second "
         "<Params> in <Item>, an <Item> without a <Name>, a <Note> without a <Tag>, a comment or processing "
         "instruction"},
        // An element the writer drops, standing before the item's one <Params>, is that element alone.
        {"a dropped element before <Params>", Item("A", "<Deprecated/><Params/>"), "<Deprecated> in <Item>"},
        {"dropped elements in several items before their <Params>",
         Item("A", "<Deprecated/><Params/>") + Item("B", "<Deprecated/><Deprecated/><Params/>"),
         "<Deprecated> in <Item> (3 times)"},
        {"a second <Params> after a dropped element", Item("A", "<Deprecated/><Params/><Params/>"),
         "<Deprecated> in <Item>, a second <Params> in <Item>"},
    };
    // The parts a save leaves out, as the save question lists them.
    const auto leftOut = [](const CItemsProvider& provider)
    {
        // Joins the parts PartsLeftOutBySave returns with ", ".
        std::string text;
        for (const TXString& part : provider.PartsLeftOutBySave())
            text += (text.empty() ? "" : ", ") + S(part);
        return text;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Database("db.xml", c.children);
        CItemsProvider provider;
        Open(provider, "db.xml");
        ASSERT_TRUE(provider.Load(nullptr));
        EXPECT_EQ(leftOut(provider), c.left);
        // Once saved, the file holds what the entries hold and nothing more.
        ASSERT_TRUE(provider.Save(nullptr));
        EXPECT_EQ(leftOut(provider), "");
        EXPECT_FALSE(provider.DatabaseChanges().Any());
    }
}
