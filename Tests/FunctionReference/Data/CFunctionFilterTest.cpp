/*
 * Tests CFunctionFilter. Each case enables some criteria on a fresh filter, builds a CItemData for
 * every listed entry, and checks IsPassingFilter against whether the entry is listed to pass or
 * fail. Entry supplies defaults so a case lists only the fields it cares about, and Stamp builds
 * an SDateTime from year, month, day, hour and minute. The cases show that enabled criteria must
 * all pass, that disabled ones are ignored, and how names, ids, version ranges and dates are
 * matched. A second test checks that Clear turns every criterion off but keeps its values, on a
 * copy that leaves the original unchanged.
 */
#include "FunctionReference/Data/CFunctionFilter.h"
#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CLocalesManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KXFR::Data;

namespace
{
SDateTime Stamp(uint32_t year, uint32_t month, uint32_t day, uint32_t hour = 12, uint32_t minute = 0)
{
    // Starts from the empty-string date, which is also how an entry with no date is written; the
    // cases show such an entry passes both date criteria.
    SDateTime stamp("");
    // Months count from 0 here, since Stamp(2011, 0, 1) is used as a valid date.
    stamp.Set(year, month, day, hour, minute);
    return stamp;
}

struct Entry
{
    const char* name = "Entry";
    const char* version = "";
    const char* oldVersion = "";
    const char* id = "";
    // The default change date equals may1.
    SDateTime changed = Stamp(2010, 4, 1, 8, 0);
};

// Each case sets its criteria on a new filter and names the entries that pass
// and those that do not.
struct Case
{
    const char* what;
    std::function<void(CFunctionFilter&)> set;
    std::vector<Entry> pass;
    std::vector<Entry> fail;
};

TEST(CFunctionFilter, PassesWhatEveryEnabledCriterionPasses)
{
    const SDateTime may1 = Stamp(2010, 4, 1, 8, 0);
    const Case cases[] = {
        {"all off", [](CFunctionFilter&) {}, {{"Line"}, {"X", "abc", "", "", SDateTime("")}}, {}},
        {"name alternatives",
         [](CFunctionFilter& f)
         {
             f.SetDoName(true);
             // The bar separates alternatives; matching finds a substring and ignores case, so
             // FrameRect and RECTANGLE pass and Line fails.
             f.SetName("Rect|Oval");
         },
         {{"FrameRect"}, {"PaintOval"}, {"RECTANGLE"}},
         {{"Line"}}},
        {"a lone bar is an empty alternative",
         [](CFunctionFilter& f)
         {
             f.SetDoName(true);
             // A lone bar yields empty alternatives, which match any name, even an empty one.
             f.SetName("|");
         },
         {{"Line"}, {""}},
         {}},
        {"an empty pattern", [](CFunctionFilter& f) { f.SetDoName(true); }, {}, {{"Line"}, {""}}},
        {"ID 0",
         [](CFunctionFilter& f) { f.SetDoID(true); },
         {{"A", "", "", ""}, {"B", "", "", "0"}, {"C", "", "", "zero"}},
         {{"D", "", "", "5"}}},
        {"ID beyond 32 bits",
         [](CFunctionFilter& f)
         {
             // Without SetID the wanted id is 0, and the previous case shows empty and non-numeric
             // ids match 0.
             f.SetDoID(true);
             // 2147483647 is the largest signed 32-bit value; the longer id strings must fail
             // rather than match it.
             f.SetID(2147483647);
         },
         {{"A", "", "", "2147483647"}},
         {{"B", "", "", "4294967295"}, {"C", "", "", "99999999999999999999999"}}},
        {"version range",
         [](CFunctionFilter& f)
         {
             // The range is inclusive: 1000 and 1200 pass. 4294968296 is 2^32 + 1000, yet it fails
             // instead of matching 1000.
             f.SetDoVersion(true);
             f.SetVersionRangle(1200, 1000); // bounds in either order
         },
         {{"A", "1000"}, {"B", "1200"}},
         {{"C", "900"}, {"D", ""}, {"E", "1201"}, {"F", "4294968296"}}},
        {"obsolete range",
         [](CFunctionFilter& f)
         {
             f.SetDoOldVersion(true);
             // With the range 0 to 0, an empty obsolete version passes and 1100 fails.
             f.SetOldVersionRangle(0, 0);
         },
         {{"A", "1000", ""}},
         {{"B", "1000", "1100"}}},
        {"version and name both count",
         [](CFunctionFilter& f)
         {
             f.SetDoVersion(true);
             f.SetVersionRangle(1000, 1200);
             // Both criteria apply: a matching name outside the version range fails, and so does a
             // version in range with the wrong name.
             f.SetDoName(true);
             f.SetName("Get");
         },
         {{"GetX", "1100"}},
         {{"GetX", "900"}, {"SetX", "1100"}}},
        {"newer than, by day",
         [&](CFunctionFilter& f)
         {
             f.SetDoBiggerDate(true);
             // Compared by day: may1 at 08:00 passes although it is earlier than 20:00 on the same
             // day, while 23:59 the day before fails.
             f.SetBiggerDate(Stamp(2010, 4, 1, 20, 0));
         },
         {{"A", "", "", "", may1}, {"B", "", "", "", Stamp(2011, 0, 1)}, {"C", "", "", "", SDateTime("")}},
         {{"D", "", "", "", Stamp(2010, 3, 30, 23, 59)}}},
        {"older than, by day or equal to the minute",
         [&](CFunctionFilter& f)
         {
             f.SetDoSmallerDate(true);
             // A day earlier passes and a day later fails; on the bound's own day, 20:00 passes
             // and 08:00 is expected to fail.
             f.SetSmallerDate(Stamp(2010, 4, 1, 20, 0));
         },
         {{"A", "", "", "", Stamp(2010, 4, 1, 20, 0)},
          {"B", "", "", "", Stamp(2010, 3, 30)},
          {"C", "", "", "", SDateTime("")}},
         {{"D", "", "", "", may1}, {"E", "", "", "", Stamp(2010, 4, 2)}}},
        {"between two days",
         [&](CFunctionFilter& f)
         {
             f.SetDoBiggerDate(true);
             f.SetBiggerDate(Stamp(2010, 4, 1));
             f.SetDoSmallerDate(true);
             // Both bounds fall at noon; the 1st at 08:00 and the 10th at noon both pass, the 11th
             // fails.
             f.SetSmallerDate(Stamp(2010, 4, 10));
         },
         {{"A", "", "", "", may1},
          {"B", "", "", "", Stamp(2010, 4, 9)},
          {"C", "", "", "", Stamp(2010, 4, 10)}},
         {{"D", "", "", "", Stamp(2010, 3, 30)}, {"E", "", "", "", Stamp(2010, 4, 11)}}},
        {"the dates do not overrule the other criteria",
         [&](CFunctionFilter& f)
         {
             f.SetDoBiggerDate(true);
             // Every date passes this bound, so the name alone decides, for undated entries too.
             f.SetBiggerDate(Stamp(2000, 0, 1));
             f.SetDoName(true);
             f.SetName("Rect");
         },
         {{"FrameRect"}, {"Rect", "", "", "", SDateTime("")}},
         {{"Line"}, {"Oval", "", "", "", SDateTime("")}}},
    };
    // Each CItemData is built with these locales.
    CLocalesManager locales;
    for (const Case& c : cases)
    {
        CFunctionFilter filter;
        c.set(filter);
        // Entries in the pass list must give true, those in the fail list false.
        for (const auto& [list, expected] : {std::pair{&c.pass, true}, std::pair{&c.fail, false}})
            for (const Entry& e : *list)
            {
                // A new item per entry, so no field carries over from the previous one.
                CItemData item(locales);
                item.SetName(e.name);
                item.SetVersion(e.version);
                item.SetOldVersion(e.oldVersion);
                item.SetID(e.id);
                item.SetChangedDate(e.changed);
                EXPECT_EQ(filter.IsPassingFilter(item), expected)
                    << c.what << ": " << e.name << " " << e.version << " " << e.id << " "
                    << e.changed.ToString().GetCharPtr();
            }
    }
}

TEST(CFunctionFilter, ClearDisablesButKeepsTheValues)
{
    CFunctionFilter filter;
    filter.SetDoName(true);
    filter.SetName("Rect");
    filter.SetDoVersion(true);
    // Bounds given high first are read back as low 1 and high 5.
    filter.SetVersionRangle(5, 1);
    filter.SetDoBiggerDate(true);
    // Clear acts on a copy, so the original keeps its name criterion enabled.
    CFunctionFilter copy(filter);
    copy.Clear();
    EXPECT_FALSE(copy.GetDoName() || copy.GetDoVersion() || copy.GetDoBiggerDate());
    EXPECT_STREQ(copy.GetName(), "Rect");
    int32_t low = 0, high = 0;
    copy.GetVersionRangle(low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 5);
    EXPECT_TRUE(filter.GetDoName());
}
} // namespace
