/*
 * Tests for CItemData, the class that holds one reference entry. They check how SetName cleans a
 * given name and how SetNameAndType derives the generated identifiers from the name and the type.
 * They check that assignment copies every field while the target keeps its own locales manager,
 * and that copy construction takes the source's manager. They check what a new entry holds, and
 * how parameters and texts are split between the entry's base fields and the active locale's
 * record in the CLocalesManager it was built with. Each case builds its own CLocalesManager, so
 * records made by one case are never seen by another.
 */
#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CLocalesManager.h"

#include <gtest/gtest.h>

using namespace KXFR::Data;

namespace
{
// Builds a parameter from a plain integer type code, cast unchecked to EPascalType, so cases can
// give codes as numbers.
SItemParam Param(const char* name, int32_t type, const char* description)
{
    return {name, static_cast<EPascalType>(type), description};
}

// From the cases: runs of blanks and hyphens are dropped, and the first letter of each
// blank-separated word is raised, but a letter after a hyphen is not ("new-name" gives "Newname").
// An extension's name keeps its first letter lower. Digits and underscores before the first letter
// are skipped, later ones are kept ("a_1 b" gives "A_1B"). A name with no letter becomes empty.
// Each case also feeds the stored result back in, which must leave it unchanged.
TEST(CItemData, SetNameKeepsTheReferenceNameRules)
{
    struct Case
    {
        const char* given;
        // Set before SetName because the flag changes the cleaning: with true, "my  new-name"
        // gives "myNewname" instead of "MyNewname".
        bool extension;
        const char* stored;
    } cases[] = {
        {"my  new-name", false, "MyNewname"},
        {"my  new-name", true, "myNewname"},
        {"get object name", false, "GetObjectName"},
        {"1abc", false, "Abc"}, // a letter first, and it is the one upper-cased
        {"123", false, ""},
        {"--", false, ""},
        {"1a2", false, "A2"},
        {"_x", false, "X"},
        {"a_1 b", false, "A_1B"},
        {"", false, ""},
        {"\xe9t\xe9", false, "T"}, // bytes beyond ASCII are no letters
    };
    for (const Case& c : cases)
    {
        // A fresh manager and entry for each case, so no case starts from another's name.
        CLocalesManager locales;
        CItemData item(locales);
        item.SetProvidedByExtension(c.extension);
        item.SetName(c.given);
        EXPECT_STREQ(item.GetName(), c.stored) << c.given;
        item.SetName(TXString(c.stored)); // cleaning runs once: again, nothing changes
        EXPECT_STREQ(item.GetName(), c.stored) << c.given;
    }
}

// SetNameAndType cleans the name as SetName does and stores the type. The identifier name is the
// cleaned name with a prefix chosen by the type: k for a constant, proc for a procedure, func for
// a function. The internal function name is MP_ plus the cleaned name for all three types.
TEST(CItemData, SetNameAndTypeNamesTheGeneratedCode)
{
    struct Case
    {
        const char* given;
        EEntryType type;
        const char* name;
        const char* idName;
    } cases[] = {
        {"value", kEntryConstant, "Value", "kValue"},
        {"move to", kEntryProcedure, "MoveTo", "procMoveTo"},
        {"area", kEntryFunction, "Area", "funcArea"},
    };
    for (const Case& c : cases)
    {
        CLocalesManager locales;
        CItemData item(locales);
        item.SetNameAndType(c.given, c.type);
        EXPECT_EQ(item.GetType(), c.type);
        EXPECT_STREQ(item.GetName(), c.name);
        EXPECT_STREQ(item.GetIDName(), c.idName);
        EXPECT_STREQ(item.GetInternalFunctionName(), TXString("MP_") + c.name);
    }
}

// Every field but the locales manager set to a value no new entry has.
void FillEveryField(CItemData& item)
{
    // Each value differs from what a new entry holds, so a field that assignment fails to copy
    // shows up in ExpectSameFields.
    item.SetVersion("1200");
    item.SetOldVersion("1500");
    item.SetOldVersionMode(kOldVersionError);
    item.SetType(kEntryFunction);
    item.SetName("GetThing");
    item.SetCategory("Objects");
    item.SetCategorySecondary("Things");
    item.SetReturnType("HANDLE");
    item.SetDescription("Finds a thing.");
    item.SetShortDescription("thing");
    // Two parameters, so the copy test can overwrite the source's first one and still compare the
    // target's.
    item.AddParam(Param("h", 26, "the object"));
    item.AddParam(Param("n", 29, "a count"));
    item.SetResultInfo("the thing");
    item.SetSeeAlso("SetThing");
    item.SetComments("internal");
    item.SetExample("h := GetThing(h, 1);");
    item.SetID("42");
    item.SetIDName("funcGetThing");
    item.SetIDOverride("kThing");
    item.SetSpecialOverride("SpecialThing");
    item.SetInternalFunctionName("MP_GetThing");
    item.SetModernName("GetThing2");
    item.SetImplemented(true);
    item.SetUseRoutineSelector("sel");
    item.SetImplementationDetails(kImplementationSpecial);
    item.SetLowLevel(true);
    item.SetExcessiveAbbreviation(true);
    item.Set3DPlacement(true);
    item.SetDocumentationNeedsAttention(true);
    // A fixed stamp, so a copy that kept the target's own construction stamp would fail the date
    // comparison.
    SDateTime stamp{TXString("2011:05:06T07:08:00")};
    item.SetChangedDate(stamp);
    item.SetProvidedByExtension(true);
    // Non-zero, so it cannot pass by matching the locale 0 of a new entry.
    item.SetActiveLocale(59);
}

// Compares two entries getter by getter. The locales manager is left out, because assignment keeps
// each entry's own manager.
void ExpectSameFields(const CItemData& a, const CItemData& b)
{
    EXPECT_STREQ(a.GetVersion(), b.GetVersion());
    EXPECT_STREQ(a.GetOldVersion(), b.GetOldVersion());
    EXPECT_EQ(a.GetOldVersionMode(), b.GetOldVersionMode());
    EXPECT_EQ(a.GetType(), b.GetType());
    EXPECT_STREQ(a.GetName(), b.GetName());
    EXPECT_STREQ(a.GetCategory(), b.GetCategory());
    EXPECT_STREQ(a.GetCategorySecondary(), b.GetCategorySecondary());
    EXPECT_STREQ(a.GetReturnType(), b.GetReturnType());
    EXPECT_STREQ(a.GetDescription(), b.GetDescription());
    EXPECT_STREQ(a.GetShortDescription(), b.GetShortDescription());
    // ASSERT rather than EXPECT, because the loop below reads both parameter lists up to a's count
    // and would index past b's if the counts differed.
    ASSERT_EQ(a.GetParamsCount(), b.GetParamsCount());
    for (std::size_t i = 0; i < a.GetParamsCount(); ++i)
        EXPECT_TRUE(a.GetParam(i) == b.GetParam(i)) << i;
    EXPECT_STREQ(a.GetResultInfo(), b.GetResultInfo());
    EXPECT_STREQ(a.GetSeeAlso(), b.GetSeeAlso());
    EXPECT_STREQ(a.GetComments(), b.GetComments());
    EXPECT_STREQ(a.GetExample(), b.GetExample());
    EXPECT_STREQ(a.GetID(), b.GetID());
    EXPECT_STREQ(a.GetIDName(), b.GetIDName());
    EXPECT_STREQ(a.GetIDOverride(), b.GetIDOverride());
    EXPECT_STREQ(a.GetSpecialOverride(), b.GetSpecialOverride());
    EXPECT_STREQ(a.GetInternalFunctionName(), b.GetInternalFunctionName());
    EXPECT_STREQ(a.GetModernName(), b.GetModernName());
    EXPECT_EQ(a.GetImplemented(), b.GetImplemented());
    EXPECT_STREQ(a.GetUseRoutineSelector(), b.GetUseRoutineSelector());
    EXPECT_EQ(a.GetImplementationDetails(), b.GetImplementationDetails());
    EXPECT_EQ(a.GetLowLevel(), b.GetLowLevel());
    EXPECT_EQ(a.GetExcessiveAbbreviation(), b.GetExcessiveAbbreviation());
    EXPECT_EQ(a.Get3DPlacement(), b.Get3DPlacement());
    EXPECT_EQ(a.GetDocumentationNeedsAttention(), b.GetDocumentationNeedsAttention());
    EXPECT_EQ(a.GetChangedDate(), b.GetChangedDate());
    EXPECT_EQ(a.GetProvidedByExtension(), b.GetProvidedByExtension());
    EXPECT_EQ(a.GetActiveLocale(), b.GetActiveLocale());
}

// The source and target are built on different managers. Assignment must copy every field and
// still leave the target bound to targetLocales.
TEST(CItemData, AssignmentCopiesEveryFieldAndKeepsTheManager)
{
    CLocalesManager sourceLocales, targetLocales;
    CItemData source(sourceLocales);
    FillEveryField(source);
    CItemData target(targetLocales);
    target = source;
    ExpectSameFields(target, source);
    // Compared by address: the target must refer to the very manager it was built with, not the
    // source's.
    EXPECT_EQ(&target.GetLocalesManager(), &targetLocales);

    // A deep copy: changing the source's parameters leaves the target's.
    source.SetParam(0, Param("other", 35, "changed"));
    // Still the name FillEveryField gave, not "other", so the target holds its own parameter list.
    EXPECT_STREQ(target.GetParam(0).fName, "h");

    // Copy construction, unlike assignment, takes the source's manager. The source here is target,
    // so copy refers to targetLocales too.
    const CItemData copy(target);
    ExpectSameFields(copy, target);
    EXPECT_EQ(&copy.GetLocalesManager(), &targetLocales);
}

// A new entry has an empty name, the procedure type, no parameters, is not implemented and is at
// locale 0, but it is stamped with a changed date.
TEST(CItemData, NewEntryIsEmptyButForItsStamp)
{
    CLocalesManager locales;
    const CItemData item(locales);
    EXPECT_TRUE(item.GetName().IsEmpty());
    EXPECT_EQ(item.GetType(), kEntryProcedure);
    EXPECT_EQ(item.GetParamsCount(), 0u);
    EXPECT_FALSE(item.GetImplemented());
    EXPECT_EQ(item.GetActiveLocale(), 0);
    // The stamp comes from the constructor. The writer test clears it by hand to get an item
    // without a ChangedDate.
    EXPECT_FALSE(item.GetChangedDate().IsEmpty());
}

TEST(CItemData, ParameterPastTheCountIsReadEmptyAndAddedOnlyThroughTheLanguages)
{
    CLocalesManager locales;
    CItemData item(locales);
    item.SetName("Foo");
    // AddParam returns the new parameter's index: 0, then 1.
    EXPECT_EQ(item.AddParam(Param("a", 35, "first")), 0u);
    EXPECT_EQ(item.AddParam(Param("b", 29, "second")), 1u);

    // Reading past the count gives a default SItemParam instead of failing.
    EXPECT_TRUE(item.GetParam(2) == SItemParam{});
    // SetParam past the count is ignored, so the count stays 2.
    item.SetParam(2, Param("c", 8, "third"));
    EXPECT_EQ(item.GetParamsCount(), 2u);

    // A parameter is one in every language: set past the count, it is added.
    item.Localized_SetParam(2, Param("c", 8, "third"));
    ASSERT_EQ(item.GetParamsCount(), 3u);
    EXPECT_STREQ(item.GetParam(2).fDescription, "third");

    // From here on, a parameter added through a non-zero locale puts its name and type in the base
    // entry, and its description only in that locale's record.
    item.SetActiveLocale(52);
    EXPECT_TRUE(item.Localized_GetParam(3) == SItemParam{});
    item.Localized_SetParam(3, Param("d", 8, "quatrieme"));
    ASSERT_EQ(item.GetParamsCount(), 4u);
    EXPECT_STREQ(item.GetParam(3).fName, "d");
    EXPECT_TRUE(item.GetParam(3).fDescription.IsEmpty()); // the base has no text for it yet
    EXPECT_STREQ(item.Localized_GetParam(3).fDescription, "quatrieme");
    item.SetActiveLocale(0);
    // Back at locale 0, the base description of parameter 3 is shown, and it is still empty.
    EXPECT_TRUE(item.Localized_GetParam(3).fDescription.IsEmpty());
}

// The texts of the active locale live in the manager's record for the entry's name. The test reads
// and fills that record directly through GetLocaleData.
TEST(CItemData, LocalizedTextsGoToTheActiveLocale)
{
    CLocalesManager locales;
    CItemData item(locales);
    item.SetName("Foo");
    for (const char* name : {"a", "b", "c", "d"})
        item.AddParam(Param(name, 35, "base"));
    item.SetDescription("base description");
    // The record's parameter list holds one entry, whose description is "erster".
    locales.GetLocaleData(59, "FOO").fParams.push_back({"erster"}); // found ignoring case

    item.SetActiveLocale(59);
    EXPECT_TRUE(item.Localized_GetDescription().IsEmpty()); // no fallback to the base text
    item.Localized_SetDescription("Beschreibung");
    item.Localized_SetResultInfo("Ergebnis");
    EXPECT_STREQ(item.Localized_GetParam(0).fDescription, "erster");
    EXPECT_STREQ(item.Localized_GetParam(1).fDescription, "base"); // beyond the record: the base text

    // Setting parameter 3 through the locale grows the record's list to four, padding 1 and 2 with
    // empty descriptions. In the base, only name and type are replaced.
    item.Localized_SetParam(3, Param("dd", 36, "vierter"));
    const SLocaleData& data = locales.GetLocaleData(59, "Foo");
    ASSERT_EQ(data.fParams.size(), 4u);
    EXPECT_STREQ(data.fParams[0].fDescription, "erster");
    EXPECT_TRUE(data.fParams[1].fDescription.IsEmpty());
    EXPECT_TRUE(data.fParams[2].fDescription.IsEmpty());
    EXPECT_STREQ(data.fParams[3].fDescription, "vierter");
    EXPECT_STREQ(data.fDescription, "Beschreibung");
    EXPECT_STREQ(data.fResult, "Ergebnis");
    // Name and type are not translated; the base description stays.
    EXPECT_STREQ(item.GetParam(3).fName, "dd");
    EXPECT_EQ(item.GetParam(3).fType, static_cast<EPascalType>(36));
    EXPECT_STREQ(item.GetParam(3).fDescription, "base");

    // At locale 0 the Localized_ accessors read and write the base fields themselves.
    item.SetActiveLocale(0);
    EXPECT_STREQ(item.Localized_GetDescription(), "base description");
    item.Localized_SetParam(0, Param("a", 35, "new base"));
    EXPECT_STREQ(item.GetParam(0).fDescription, "new base");
}

// Name and description compare ignoring letter case, but the type codes must be equal, and a
// longer name is a different name.
TEST(SItemParam, EqualIgnoringCaseButForTheType)
{
    EXPECT_TRUE(Param("Name", 35, "Desc") == Param("NAME", 35, "desc"));
    EXPECT_FALSE(Param("Name", 35, "Desc") == Param("Name", 36, "Desc"));
    EXPECT_FALSE(Param("Name", 35, "Desc") == Param("Names", 35, "Desc"));
}
} // namespace
