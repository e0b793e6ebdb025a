// Dimensions and angles as the stand-in writes them: fixed-point, trailing
// zeros dropped, never "-0"; whole numbers of thousandths take a shorter way
// that must give the same digits as the general one.
#include "Drawing/UnitTexts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
TEST(UnitTextsTest, DimensionsAndAnglesDropTrailingZeros)
{
    struct Case
    {
        double value;
        const char* dimension; // three decimals
        const char* angle;     // two decimals
    };
    const Case cases[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {1.0, "1", "1"},
        {-12.5, "-12.5", "-12.5"},
        {0.001, "0.001", "0"},
        {-0.005, "-0.005", "-0.01"}, // the angle is rounded by the general way
        {0.01, "0.01", "0.01"},
        {0.1, "0.1", "0.1"},
        {0.125, "0.125", "0.12"}, // a tie, to even
        {2.675, "2.675", "2.67"}, // just below the tie in binary
        {0.0005, "0.001", "0"},
        {-0.0004, "0", "0"},
        {0.1 + 0.2, "0.3", "0.3"},
        {33.3333, "33.333", "33.33"},
        {1234567.125, "1234567.125", "1234567.12"},
        {999999999999.999, "999999999999.999", "1000000000000"},
        {1e15, "1000000000000000", "1000000000000000"},
        {-1e20, "-100000000000000000000", "-100000000000000000000"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StandIn::UnitTexts::FormatDimension(c.value), c.dimension) << c.value;
        EXPECT_EQ(StandIn::UnitTexts::FormatAngle(c.value), c.angle) << c.value;
    }
    EXPECT_EQ(StandIn::UnitTexts::FormatDimension(std::numeric_limits<double>::infinity()), "inf");
}
} // namespace
