// The item-list and list-browser info texts kept in a control's value.
#include "DialogBuilder/Controls/ListPresentation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace DialogBuilder::Controls;

namespace
{
// Converts to std::string so gtest can compare the vectors and print them on failure.
std::vector<std::string> Strings(const std::vector<TXString>& items)
{
    std::vector<std::string> out;
    for (const TXString& item : items)
        out.emplace_back(item.GetCharPtr());
    return out;
}

std::vector<TXString> Texts(const std::vector<std::string>& items)
{
    std::vector<TXString> out;
    for (const std::string& item : items)
        out.emplace_back(item.c_str());
    return out;
}
} // namespace

TEST(ItemListFormat, StoredTextsReadAndWriteBack)
{
    struct Case
    {
        const char* stored;
        std::vector<std::string> items;
        const char* written; // what the items write back as
    } cases[] = {
        {"a&DCMb;c;", {"a;b", "c"}, "a&DCMb;c;"},
        {"x&UNDy&DOTz;", {"x_y.z"}, "x&UNDy&DOTz;"},
        {"a;;b", {"a", "", "b"}, "a;;b;"},
        {"a;b", {"a", "b"}, "a;b;"},
        {"", {}, ""},
        {";", {""}, ";"},
        {"&AMPUND;", {"&UND"}, "&AMPUND;"},
        {"&AMP&UND&DDT&DCM&OSB&CSB&OAB&CAB&DOT&CMA&UPL;",
         {"&_:;()[].,|"},
         "&AMP&UND&DDT&DCM&OSB&CSB&OAB&CAB&DOT&CMA&UPL;"},
    };
    for (const Case& c : cases)
    {
        // Starting with a stale entry that the expected items omit shows that DecodeListInfo
        // replaces the vector's contents instead of appending.
        std::vector<TXString> items{"left over"};
        DecodeListInfo(c.stored, items);
        EXPECT_EQ(Strings(items), c.items) << c.stored;
        // Encoding ends every item with ";", so "a;b" writes back as "a;b;". "a;;b" has an empty
        // middle item, ";" is one empty item, and "" is none. "&AMPUND;" decodes to "&UND" because
        // the escaped "&" is not scanned again.
        EXPECT_STREQ(EncodeListInfo(items).GetCharPtr(), c.written) << c.stored;
    }
}

TEST(ItemListFormat, EachSpecialCharacterHasItsEscape)
{
    const std::pair<const char*, const char*> escapes[] = {
        {"&", "&AMP"}, {"_", "&UND"}, {":", "&DDT"}, {";", "&DCM"}, {"(", "&OSB"}, {")", "&CSB"},
        {"[", "&OAB"}, {"]", "&CAB"}, {".", "&DOT"}, {",", "&CMA"}, {"|", "&UPL"}};
    // Each of the eleven special characters, placed between "a" and "b", must encode to exactly
    // its escape and decode back to the original.
    for (const auto& [plain, escaped] : escapes)
    {
        const std::string stored = std::string("a") + escaped + "b;";
        EXPECT_STREQ(EncodeListInfo(Texts({std::string("a") + plain + "b"})).GetCharPtr(), stored.c_str());
        std::vector<TXString> items;
        DecodeListInfo(stored.c_str(), items);
        EXPECT_EQ(Strings(items), std::vector<std::string>{std::string("a") + plain + "b"}) << plain;
    }
}

TEST(ItemListFormat, DecodingUndoesEncodingOfAnyMixOfSpecialsAmpersandsAndLetters)
{
    // Letters that spell the escapes' names make look-alike escapes more likely.
    const std::string alphabet = "&_:;()[].,|AMPUNDCSBOAB";
    // The fixed seed makes any failing round repeatable. Each round builds 0 to 3 items of 0 to 11
    // characters and checks that decoding the encoding returns them unchanged.
    std::mt19937 random(20261213);
    for (int round = 0; round < 400; ++round)
    {
        std::vector<std::string> items(random() % 4);
        for (std::string& item : items)
            for (std::size_t n = random() % 12; n > 0; --n)
                item += alphabet[random() % alphabet.size()];
        std::vector<TXString> decoded;
        DecodeListInfo(EncodeListInfo(Texts(items)), decoded);
        // A list of one empty item and the empty list are told apart only by the ";".
        EXPECT_EQ(Strings(decoded), items);
    }
}

namespace
{
// Flattens a column into a form that can be compared with the defaulted operator== and printed on
// failure.
struct ColumnView
{
    std::string name;
    int32_t width;
    int32_t type;
    std::string items; // "text/flag/style/just" joined with " "
    bool operator==(const ColumnView&) const = default;
};

// Joins each item as text/T-or-F/style/justification separated by spaces, so a flagged item "a"
// with style 0 and justification 1 is "a/T/0/1".
std::vector<ColumnView> View(const std::vector<SListBrowserPresColumn>& columns)
{
    std::vector<ColumnView> out;
    for (const SListBrowserPresColumn& c : columns)
    {
        std::string items;
        for (const SListBrowserPresItem& i : c.items)
            items += (items.empty() ? "" : " ") + std::string(i.text.GetCharPtr()) + "/" +
                     (i.flag ? "T" : "F") + "/" + std::to_string(i.style) + "/" +
                     std::to_string(i.justification);
        out.push_back({c.name.GetCharPtr(), c.width, c.type, items});
    }
    return out;
}
} // namespace

TEST(ListBrowserInfoText, TextsReadAsTheirColumnsAndWriteBack)
{
    struct Case
    {
        const char* text;
        bool hasOption1, option1, hasOption2, option2;
        std::vector<ColumnView> columns;
        const char* written; // null: the text itself
    } cases[] = {
        {"TRUE;FALSE;FALSE;Name.100.0.[a,TRUE,0,1]b,FALSE,0,1];",
         true,
         true,
         true,
         false,
         {{"Name", 100, 0, "a/T/0/1 b/F/0/1"}},
         nullptr},
        {"FALSE;FALSE;FALSE;a&DOTb.60.0.;", true, false, true, false, {{"a.b", 60, 0, ""}}, nullptr},
        {"FALSE;TRUE;FALSE;c.60.2.[x&CMAy&CAB,TRUE,3,2];",
         true,
         false,
         true,
         true,
         {{"c", 60, 2, "x,y]/T/3/2"}},
         nullptr},
        {"", false, false, false, false, {}, "FALSE;FALSE;FALSE;"},
        {"TRUE;TRUE;", true, true, true, true, {}, "TRUE;TRUE;FALSE;"},
        {"true;x;FALSE;Name", true, true, true, false, {{"Name", 60, 0, ""}}, "TRUE;FALSE;FALSE;Name.60.0.;"},
        // Items lacking fields take the defaults of an added item.
        {"FALSE;FALSE;FALSE;c.70.1.[a]b,false]",
         true,
         false,
         true,
         false,
         {{"c", 70, 1, "a/T/0/1 b/F/0/1"}},
         "FALSE;FALSE;FALSE;c.70.1.[a,TRUE,0,1]b,FALSE,0,1];"},
        {"FALSE;FALSE;FALSE;;x.5",
         true,
         false,
         true,
         false,
         {{"column", 60, 0, ""}, {"x", 5, 0, ""}},
         "FALSE;FALSE;FALSE;column.60.0.;x.5.0.;"},
    };
    for (const Case& c : cases)
    {
        for (const bool before : {false, true})
        {
            SListBrowserPres pres{before, before};
            std::vector<SListBrowserPresColumn> columns;
            DecodeListBrowserInfo(c.text, pres, columns);
            EXPECT_EQ(pres.option1, c.hasOption1 ? c.option1 : before) << c.text;
            EXPECT_EQ(pres.option2, c.hasOption2 ? c.option2 : before) << c.text;
            EXPECT_EQ(View(columns), c.columns) << c.text;
            // Encoding is checked only from the false start, because options the text leaves unset
            // would otherwise encode as TRUE.
            if (before) continue;
            EXPECT_STREQ(EncodeListBrowserInfo(pres, columns).GetCharPtr(),
                         c.written != nullptr ? c.written : c.text);
        }
    }
}

TEST(ListBrowserInfoText, DecodingAppendsToTheColumnsGiven)
{
    SListBrowserPres pres;
    std::vector<SListBrowserPresColumn> columns(1);
    // The one default column already in the vector is kept ahead of the decoded one, which also
    // shows a new column is named "column" with width 60 and type 0.
    DecodeListBrowserInfo("TRUE;TRUE;FALSE;b.1.1.;", pres, columns);
    EXPECT_EQ(View(columns), (std::vector<ColumnView>{{"column", 60, 0, ""}, {"b", 1, 1, ""}}));
}

TEST(ListBrowserInfoText, NamesAndTextsWithSeparatorsComeBackUnchanged)
{
    // Each text contains a separator or escape-like sequence used by the format, and each must
    // survive the round trip as both a column name and an item text.
    const std::vector<std::string> texts = {"a.b", "x,y]", "[;]", "&DOT", "a_b:c|d(e)"};
    SListBrowserPres pres{true, false};
    std::vector<SListBrowserPresColumn> columns;
    for (const std::string& text : texts)
    {
        SListBrowserPresColumn column;
        column.name = text.c_str();
        column.items.push_back({false, 5, 2, text.c_str()});
        columns.push_back(column);
    }
    const TXString info = EncodeListBrowserInfo(pres, columns);
    SListBrowserPres read;
    std::vector<SListBrowserPresColumn> back;
    DecodeListBrowserInfo(info, read, back);
    EXPECT_EQ(View(back), View(columns)) << info.GetCharPtr();
    EXPECT_TRUE(read.option1);
    EXPECT_FALSE(read.option2);
}
