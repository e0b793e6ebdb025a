// The definition's type table: interning, spelling and wiki links.
#include "SDKFunctionReference/Data/CSDKDefinition.h"

#include <gtest/gtest.h>

namespace
{
using SDKFR::Data::CSDKDefinition;
using SDKFR::Data::SSDKTypeDef;

// A new definition must hold exactly one type. Its ID is 0 and it is spelled "void". GetNextType
// then reports no further type, so a walk from GetFirstType visits only that entry.
TEST(SDKDefinition, AFreshDefinitionHoldsVoidAlone)
{
    const CSDKDefinition definition;
    uint32_t id = definition.GetFirstType();
    EXPECT_EQ(id, 0u);
    EXPECT_STREQ(definition.GetType(id).ToString().GetCharPtr(), "void");
    EXPECT_FALSE(definition.GetNextType(id));
    // Copies are deep: a type added to the copy stays out of the original.
    CSDKDefinition copy(definition);
    // GetTypeID on the non-const copy interns "long" into the copy. The original's count must stay
    // at 1, so the two may not share their type table.
    copy.GetTypeID("long");
    EXPECT_EQ(definition.GetTypesCount(), 1u);
}

TEST(SDKDefinition, TypesInternByQualifiersNameAndPassMode)
{
    // passMode follows the table below: 0 for a type passed by value, 1 for a trailing '&' and 2
    // for a trailing '*'. spelled is the expected ToString output and wiki the expected ToWikiLink
    // output.
    struct Case
    {
        const char* text;
        const char* name;
        bool isConst, isUnsigned;
        uint32_t passMode;
        const char* spelled;
        const char* wiki;
    };
    // In "const TXString&", the qualifier and the '&' are split off. Only the name is wrapped,
    // giving "const [[SDK:TXString]]&". Names such as long, char and IFoo* keep their plain
    // spelling in the wiki text. Runs of blanks collapse to one, and the empty text interns as an
    // empty name rather than as void.
    const Case cases[] = {
        {"const unsigned long*", "long", true, true, 2, "const unsigned long*", "const unsigned long*"},
        {"long&", "long", false, false, 1, "long&", "long&"},
        {"long", "long", false, false, 0, "long", "long"},
        {"const TXString&", "TXString", true, false, 1, "const TXString&", "const [[SDK:TXString]]&"},
        {"WorldPt3", "WorldPt3", false, false, 0, "WorldPt3", "[[SDK:WorldPt3]]"},
        {"transformmatrix*", "transformmatrix", false, false, 2, "transformmatrix*",
         "[[SDK:transformmatrix]]*"},
        // Whole words only: these are type names of their own.
        {"ConstIterator", "ConstIterator", false, false, 0, "ConstIterator", "ConstIterator"},
        {"unsignedness", "unsignedness", false, false, 0, "unsignedness", "unsignedness"},
        {"const  unsigned   char", "char", true, true, 0, "const unsigned char", "const unsigned char"},
        // Only the last character is a pass mode.
        {"IFoo**", "IFoo*", false, false, 2, "IFoo**", "IFoo**"},
        {"", "", false, false, 0, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh definition, so no case finds a type interned by an earlier one.
        CSDKDefinition definition;
        // GetTypeID interns the text and returns its ID. GetType then gives back the stored
        // record, so the case checks what was kept, not only that some ID came back.
        const SSDKTypeDef& type = definition.GetType(definition.GetTypeID(c.text));
        EXPECT_STREQ(type.fName.GetCharPtr(), c.name);
        EXPECT_EQ(type.fIsConst, c.isConst);
        EXPECT_EQ(type.fIsUnsigned, c.isUnsigned);
        EXPECT_EQ(type.fPassMode, c.passMode);
        EXPECT_STREQ(type.ToString().GetCharPtr(), c.spelled);
        EXPECT_STREQ(type.ToWikiLink().GetCharPtr(), c.wiki);
    }
}

// Lookup ignores letter case: upper-case spellings return the IDs of types already interned. A
// different pass mode makes a distinct type, even with the same name.
TEST(SDKDefinition, SpellingsOfOneTypeShareAnID)
{
    CSDKDefinition definition;
    const uint32_t pointer = definition.GetTypeID("const unsigned long*");
    EXPECT_EQ(definition.GetTypeID("CONST UNSIGNED LONG*"), pointer);
    const uint32_t plain = definition.GetTypeID("long");
    const uint32_t reference = definition.GetTypeID("long&");
    const uint32_t byPointer = definition.GetTypeID("long*");
    EXPECT_NE(plain, reference);
    EXPECT_NE(plain, byPointer);
    EXPECT_NE(reference, byPointer);
    EXPECT_EQ(definition.GetTypeID("LONG"), plain);
    EXPECT_EQ(definition.GetTypeID("VOID"), 0u);
    // Five entries: void, "const unsigned long*", "long", "long&" and "long*". The three
    // upper-case lookups matched existing entries and added none.
    EXPECT_EQ(definition.GetTypesCount(), 5u);
}
} // namespace
