/*
 * Tests a fixed clock that sets the current moment and the local time seen by the time stamp
 * functions, and the C++ and Python keyword tables, whose Python lookup can ignore case.
 */
#include "Framework/Tools/LanguageKeywords.h"
#include "Framework/Tools/ScriptClock.h"

#include <gtest/gtest.h>

using namespace QXFC::Tools;

TEST(ScriptClock, FixedClockReadsTheSameMomentInUTC)
{
    std::tm local{};
    local.tm_year = 99; // a local time that is not the fixed moment's UTC
    // 2009-02-13 23:31:30 UTC
    const CScriptClock::CFixed clock(1234567890, local);
    EXPECT_EQ(CScriptClock::Now(), 1234567890);
    EXPECT_EQ(FormatUTCTimeStamp(CScriptClock::UTCTime(CScriptClock::Now())), "2009-02-13T23:31:30Z");
    // GetTimeStamp prints the fixed local time: year 99 as 1999, month 0 as 01 and day 0 as 00.
    EXPECT_EQ(GetTimeStamp(), "1999:01:00T00:00:00");
}

TEST(LanguageKeywords, TablesAnswerTheirLanguage)
{
    struct Case
    {
        const char* word;
        bool cpp;
        bool python;
        bool pythonAnyCase;
    };
    const Case cases[] = {{"class", true, true, true},     {"nullptr", true, false, false},
                          {"once", true, false, false},    {"None", false, true, true},
                          {"none", false, false, true},    {"TRUE", false, false, true},
                          {"nonlocal", false, true, true}, {"Class", false, false, true},
                          {"", false, false, false},       {"GetValue", false, false, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsCppKeyword(c.word), c.cpp) << c.word;
        EXPECT_EQ(IsPythonKeyword(c.word), c.python) << c.word;
        // With true as the second argument, IsPythonKeyword ignores case, so none, TRUE and Class
        // match.
        EXPECT_EQ(IsPythonKeyword(c.word, true), c.pythonAnyCase) << c.word;
    }
}
