/*
 * Checks how a date stamp is read from text, written back, judged empty, ordered and compared, and
 * that a default stamp and a function filter's dates take the script clock's local time. Stored
 * months count from 0 while text months count from 1, so stored month 2 is written 03. Only text
 * of exactly six pieces is read, and the seconds piece is read and then dropped.
 */
#include "FunctionReference/Data/CFunctionFilter.h"
#include "FunctionReference/Data/SDateTime.h"

#include "Framework/Tools/ScriptClock.h"

#include <gtest/gtest.h>

using KXFR::Data::SDateTime;

namespace
{
// The default constructor reads the clock, so the helper starts from the text constructor and then
// sets all five fields.
SDateTime Stamp(uint32_t year, uint32_t month, uint32_t day, uint32_t hour = 0, uint32_t minute = 0)
{
    SDateTime stamp("");
    stamp.Set(year, month, day, hour, minute);
    return stamp;
}

TEST(SDateTime, ReadsOnlyTheSixPieceForm)
{
    // Each case gives the text, whether the stamp comes out empty, and the text it writes back.
    struct Case
    {
        const char* text;
        bool empty;
        const char* written; // when not empty
    } cases[] = {
        {"2012:03:07T09:05:00", false, "2012:03:07T09:05:00"},
        {"2012:03:07T09:05:59", false, "2012:03:07T09:05:00"}, // seconds are not kept
        {"2012:03:07T09:05", true, nullptr},
        {"2012:03:07T09:05:00:", false, "2012:03:07T09:05:00"}, // a trailing empty piece is dropped
        {"2012:03:07T09:05:00:11", true, nullptr},
        {"2012::07T09:05:00", true, nullptr},   // an empty piece is no number
        {"2012:00:07T09:05:00", true, nullptr}, // month 0 of the text has no month
        {"2012:13:07T09:05:00", true, nullptr}, // month 12 counting from 0
        {"2012:03:00T09:05:00", true, nullptr}, // day 0
        {"2012:03:07T24:05:00", true, nullptr},
        {"2012:03:07T09:60:00", true, nullptr},
        {"2012:03:x7T09:05:00", true, nullptr},
        {"4294967296:03:07T09:05:00", true, nullptr}, // no wrap into a small year
        {"-2012:03:07T09:05:00", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases)
    {
        const SDateTime stamp{TXString(c.text)};
        EXPECT_EQ(stamp.IsEmpty(), c.empty) << c.text;
        if (!c.empty)
        {
            EXPECT_STREQ(stamp.ToString(), c.written) << c.text;
        }
    }
    // Text month 03 is stored month 2.
    const SDateTime read{TXString("2012:03:07T09:05:00")};
    EXPECT_EQ(read, Stamp(2012, 2, 7, 9, 5));
}

TEST(SDateTime, WritesPaddedFieldsAndWholeLargeOnes)
{
    // The large case shows the year written with all its digits, and day 123 and minute 100
    // written as they stand, whatever their range.
    const struct
    {
        SDateTime stamp;
        const char* written;
    } cases[] = {
        {Stamp(5, 0, 1), "0005:01:01T00:00:00"},
        {Stamp(12345, 10, 9, 8, 7), "12345:11:09T08:07:00"},
        {Stamp(4294967295u, 4294967295u, 123, 4294967295u, 100), "4294967295:00:123T4294967295:100:00"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.stamp.ToString(), c.written);
}

TEST(SDateTime, EmptyWhenAFieldIsOutOfRange)
{
    // The last minute of 2012 is valid, while stored month 12, day 0 or 32, and year 0 each make
    // the stamp empty.
    EXPECT_FALSE(Stamp(2012, 11, 31, 23, 59).IsEmpty());
    EXPECT_TRUE(Stamp(2012, 12, 1).IsEmpty());
    EXPECT_TRUE(Stamp(2012, 0, 0).IsEmpty());
    EXPECT_TRUE(Stamp(2012, 0, 32).IsEmpty());
    EXPECT_TRUE(Stamp(0, 0, 1).IsEmpty());
    SDateTime now;
    EXPECT_FALSE(now.IsEmpty());
    now.Clear();
    EXPECT_TRUE(now.IsEmpty());
}

TEST(SDateTime, OrdersByDayAndComparesToTheMinute)
{
    const SDateTime morning = Stamp(2010, 4, 1, 8, 0);
    const SDateTime evening = Stamp(2010, 4, 1, 20, 30);
    // Less-than looks at the day only, so neither time of one day is smaller than the other, while
    // equality also weighs hour and minute.
    EXPECT_FALSE(morning < evening);
    EXPECT_FALSE(evening < morning);
    EXPECT_FALSE(morning == evening);
    EXPECT_TRUE(Stamp(2010, 3, 30, 23, 59) < morning);
    EXPECT_TRUE(Stamp(2009, 11, 31) < Stamp(2010, 0, 1));
    EXPECT_TRUE(morning == Stamp(2010, 4, 1, 8, 0));
}

TEST(SDateTime, NowIsTheClockSeamsLocalTime)
{
    // std::tm counts years from 1900 and months from 0, so this is 1 May 2010 at 08:30.
    std::tm local{};
    local.tm_year = 110;
    local.tm_mon = 4;
    local.tm_mday = 1;
    local.tm_hour = 8;
    local.tm_min = 30;
    QXFC::Tools::CScriptClock::CFixed clock(0, local);
    EXPECT_STREQ(SDateTime().ToString(), "2010:05:01T08:30:00");
    const KXFR::Data::CFunctionFilter filter;
    EXPECT_EQ(filter.GetSmallerDate(), Stamp(2010, 4, 1, 8, 30));
    EXPECT_EQ(filter.GetBiggerDate(), Stamp(2010, 4, 1, 8, 30));
}
} // namespace
