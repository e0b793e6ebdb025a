/*
 * Checks that CUtils::Instance().GetTDType turns node-type codes into names and names back into
 * codes, including codes outside 0..127, unknown names, an empty name and a name in the wrong
 * case.
 */
#include "DebugListView/Data/CUtils.h"

#include <gtest/gtest.h>

using DebugListView::Data::CUtils;

// Codes without a name, such as 123, negative codes and codes past 127, answer an empty text.
TEST(DebugListNodeTypes, NamesByCodeAndCodesByName)
{
    const struct
    {
        short code;
        const char* name;
    } names[] = {{0, "kTermNode"},
                 {13, "rBoxNode"},
                 {70, "kUnusedNode70"},
                 {106, "kRenderStyleNode"},
                 {122, "kViewportNode"},
                 {127, "kWallStyleNode"},
                 {123, ""},
                 {-1, ""},
                 {128, ""},
                 {-32768, ""}};
    for (const auto& row : names)
        EXPECT_STREQ(CUtils::Instance().GetTDType(row.code).GetCharPtr(), row.name) << row.code;

    // Unknown names, the empty name and a name that differs only in case all answer 0, the same
    // code as kTermNode, so an answer of 0 alone does not show a match.
    const struct
    {
        const char* name;
        short code;
    } codes[] = {{"kTermNode", 0},     {"kWallStyleNode", 127}, {"kRenderStyleNode", 106},
                 {"dashPatsNode", 30}, {"kNoSuchNode", 0},      {"", 0},
                 {"klinenode", 0}};
    for (const auto& row : codes)
        EXPECT_EQ(CUtils::Instance().GetTDType(TXString(row.name)), row.code) << row.name;
}

// Every named code maps back to itself: the two maps hold the same pairs.
TEST(DebugListNodeTypes, EveryNameLeadsBackToItsCode)
{
    int named = 0;
    for (short code = 0; code <= 127; ++code)
    {
        const TXString name = CUtils::Instance().GetTDType(code);
        if (name.IsEmpty()) continue;
        ++named;
        EXPECT_EQ(CUtils::Instance().GetTDType(name), code) << name.GetCharPtr();
    }
    // 127 named codes among the 128 in 0..127 means exactly one code lacks a name, and the first
    // test shows that code is 123.
    EXPECT_EQ(named, 127);
}
