/*
 * Checks the static locale table and the on-demand records of a CLocalesManager. The table is a
 * fixed run of 134 rows, each describing the locale equal to its index, with a lowercase code and
 * an exact display name. Four codes are shared by two rows each, and every other code is unique. A
 * fresh manager holds no records: read-only queries answer with defaults, and only the writing
 * getters and setters create a locale. Names of entries, classes and notes are matched ignoring
 * case.
 */
#include "FunctionReference/Data/CLocalesManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

using namespace KXFR::Data;

namespace
{
TEST(LocaleTable, HoldsEveryLanguageByItsRow)
{
    // The checks below walk every row by index, so a wrong count ends the test here.
    ASSERT_EQ(CLocalesManager::GetLocaleDefsCount(), 134u);
    std::map<std::string, std::vector<ELocale>> rowsOfCode;
    for (uint32_t i = 0; i < CLocalesManager::GetLocaleDefsCount(); ++i)
    {
        const SLocaleDef& def = CLocalesManager::GetLocaleDefAt(i);
        // Row i describes locale i, which lets a locale number be used directly as a row index.
        EXPECT_EQ(def.fLocale, static_cast<ELocale>(i));
        for (const char* c = def.fCode; *c != 0; ++c)
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(*c))) << def.fCode;
        // Gathering the locales of each code lets the next loop find codes held by more than one
        // row.
        rowsOfCode[def.fCode].push_back(def.fLocale);
    }
    for (const auto& [code, rows] : rowsOfCode)
    {
        // Each of these four codes names two rows, as no-no does for 81 (Bokml) and 82 (Nynorsk).
        // Every other code must appear once.
        const bool shared = code == "az-az" || code == "no-no" || code == "sr-sp" || code == "uz-uz";
        EXPECT_EQ(rows.size(), shared ? 2u : 1u) << code;
    }
    EXPECT_EQ(rowsOfCode["no-no"], (std::vector<ELocale>{81, 82}));

    // Names as the editor shows them, letter for letter.
    const std::pair<ELocale, const char*> names[] = {
        {0, ""},
        {1, "Afrikaans"},
        {20, "Azeri - Latin"},
        {21, "Azeri - Cyrillic"},
        {43, "English - Phillippines"},
        {59, "German - Germany"},
        {72, "Japanese"},
        {76, "Macedonian (FYROM)"},
        {81, "Norwegian - Bokml"},
        {82, "Norwegian - Nynorsk"},
        {94, "Setsuana"},
        {133, "Zulu"},
    };
    for (const auto& [locale, name] : names)
        EXPECT_STREQ(CLocalesManager::GetLocaleDef(locale)->fName, name) << locale;
    // Row 0 has both an empty name and an empty code.
    EXPECT_STREQ(CLocalesManager::GetLocaleDef(0)->fCode, "");
    EXPECT_STREQ(CLocalesManager::GetLocaleDef(20)->fCode, "az-az");

    // 134 is one past the last row, so the valid range is 0 to 133. GetLocaleDef answers null
    // outside it, and IsValidLocale rejects both 134 and -1.
    EXPECT_EQ(CLocalesManager::GetLocaleDef(134), nullptr);
    EXPECT_FALSE(CLocalesManager::IsValidLocale(-1));
    EXPECT_FALSE(CLocalesManager::IsValidLocale(134));
    EXPECT_TRUE(CLocalesManager::IsValidLocale(0));
    EXPECT_TRUE(CLocalesManager::IsValidLocale(133));
    // The array holds one row beyond the counted ones, and that row's name is null.
    EXPECT_EQ(garrLocales[134].fName, nullptr);
}

TEST(CLocalesManager, LookupsCreateOnlyWhereTheyMay)
{
    CLocalesManager locales;
    // Queries on an empty manager create nothing: the info is default, an untranslated class comes
    // back as its base name, and neither locale becomes loaded.
    EXPECT_FALSE(locales.HasLocaleData(59, "Foo"));
    EXPECT_TRUE(locales.GetLocaleInfo(59) == SLocaleInfo{});
    EXPECT_STREQ(locales.GetLocaleClass(52, "Objects"), "Objects");
    EXPECT_FALSE(locales.IsLoaded(59));
    EXPECT_FALSE(locales.IsLoaded(52));

    // GetLocaleData creates the entry, and with it locale 59, so from here 59 counts as loaded.
    locales.GetLocaleData(59, "Foo").fDescription = "Beschreibung";
    EXPECT_TRUE(locales.IsLoaded(59));
    // "foo" and "FOO" reach the record made for "Foo", so fData still holds one entry.
    EXPECT_TRUE(locales.HasLocaleData(59, "foo"));
    EXPECT_STREQ(locales.GetLocaleData(59, "FOO").fDescription, "Beschreibung");
    EXPECT_EQ(locales.GetLocale(59).fData.size(), 1u);
    EXPECT_EQ(locales.GetLocale(59).fLocale, 59);

    locales.SetLocaleClass(52, "Objects", "Objets");
    // A class name differing only in case replaces the earlier translation instead of adding a
    // second class.
    locales.SetLocaleClass(52, "objects", "Les objets");
    ASSERT_EQ(locales.GetLocale(52).fClasses.size(), 1u);
    EXPECT_STREQ(locales.GetLocaleClass(52, "OBJECTS"), "Les objets");
    EXPECT_STREQ(locales.GetLocaleClass(52, "Lines"), "Lines");

    LocaleNotesMap notes;
    notes["Intro"] = {"Intro", "Einleitung", ""};
    locales.SetLocaleNotes(72, notes);
    // The notes map compares tags ignoring case, so "INTRO" finds the note stored under "Intro".
    EXPECT_EQ(locales.GetLocaleNotes(72).count("INTRO"), 1u);
}
} // namespace
