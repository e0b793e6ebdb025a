/*
 * Checks conversions between double and the 80-bit extended format held in Float80, and helpers
 * that count the whole-number digits of a double and split off its fraction with a tolerance.
 * Extended builds a Float80 from a raw sign-and-exponent word and a 64-bit significand, so tests
 * can feed in values that no double converts to. The cases cover byte layout, round trips, and the
 * pinning of out-of-range values to the nearest finite double or to zero. They also cover signed
 * zeros, infinities and NaNs.
 */
#include "Framework/Base/NumberUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using Limits = std::numeric_limits<double>;

Float80 Extended(uint16_t signAndExponent, uint64_t significand)
{
    Float80 value;
    value.significand = significand;
    value.signAndExponent = signAndExponent;
    return value;
}

TEST(Float80, HasTheHostsByteLayout)
{
    Float80 one;
    dtox80ZRT(1.0, one);
    const unsigned char expected[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(std::memcmp(&one, expected, 10), 0);
    // Byte swapping reverses all ten bytes.
    ByteSwapEXTENDED80(one);
    const unsigned char swapped[10] = {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&one, swapped, 10), 0);
}

TEST(Float80, RoundTripsEveryNormalDoubleAndSignedZeros)
{
    const double values[] = {
        1.0, -2.5, 3.141592653589793,  Limits::min(),      -Limits::max(), 1e-300, 1e300, 123456789.125,
        0.0, -0.0, Limits::infinity(), -Limits::infinity()};
    for (double d : values)
    {
        Float80 extended;
        dtox80ZRT(d, extended);
        const double back = x80todZRT(extended);
        EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d;
    }
    // Subnormal doubles do not survive the conversion: they come back as zero, keeping their sign.
    for (double denormal : {Limits::denorm_min(), -Limits::denorm_min() * 12345})
    {
        Float80 extended;
        dtox80ZRT(denormal, extended);
        const double back = x80todZRT(extended);
        EXPECT_EQ(back, 0.0);
        EXPECT_EQ(std::signbit(back), std::signbit(denormal));
    }
    Float80 nan;
    dtox80ZRT(Limits::quiet_NaN(), nan);
    EXPECT_TRUE(std::isnan(x80todZRT(nan)));
}

TEST(Float80, PinsValuesOutsideTheDoubleRange)
{
    constexpr uint64_t lead = uint64_t{1} << 63;
    struct Case
    {
        uint16_t word;
        uint64_t significand;
        double expected;
    } cases[] = {
        {20000, lead, Limits::max()},
        {0x8000 | 20000, lead | 5, -Limits::max()},
        {100, lead, Limits::min()},
        {0x8000 | 15360, lead, -Limits::min()},
        {0x0000, lead, Limits::min()},     // exponent 0 with the leading bit is still below the range
        {0x3FFF, 0x4000000000000000, 0.0}, // unnormalised: no leading bit
        {0x8000 | 0x3FFF, 0, -0.0},
        {0x7FFF, lead, Limits::infinity()},
        {0xFFFF, lead, -Limits::infinity()},
        {0x3FFF, lead | (uint64_t{1} << 62) | 0x7FF, 1.5}, // the low eleven bits are dropped
    };
    // With an exponent bias of 16383, a word of 20000 lies far above the double range and pins to
    // max. Words of 100 and 15360 (an exponent of -1023) fall below the smallest normal double and
    // pin to min. A significand without its leading bit reads as zero.
    for (const Case& c : cases)
    {
        const double got = x80todZRT(Extended(c.word, c.significand));
        EXPECT_EQ(got, c.expected) << std::hex << c.word;
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << std::hex << c.word;
    }
    // Only the dropped low bits carry the payload, yet the result is still NaN and keeps its sign.
    const double nan = x80todZRT(Extended(0xFFFF, lead | 1)); // payload only in the dropped bits
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(std::signbit(nan));
}

TEST(WholeNumberDigits, CountAndPin)
{
    struct Case
    {
        double x;
        int16_t pinned;
        double power;
        int16_t digits;
    } cases[] = {
        {0, 0, 1, 0},
        {0.5, 0, 1, 0},
        {9.99, 1, 10, 1},
        {10, 2, 100, 2},
        {-123, 3, 1000, 3},
        {999, 3, 1000, 3},
        {999999999999999, 15, 1e15, 15},
        {1e15, 16, 1e16, 16},
        {2.5e17, 16, 1e16, 18},
        {-1e300, 16, 1e16, 301},
        {Limits::infinity(), 16, 1e16, 16},
        {Limits::quiet_NaN(), 16, 1e16, 16},
    };
    // These count the digits of the whole part: 0.5 has none and 999 has three. The pinned forms
    // stop at 16 digits and 1e16, so 2.5e17 has 18 digits but pins to 16, and infinity and NaN pin
    // to 16 as well.
    for (const Case& c : cases)
    {
        EXPECT_EQ(WholeNumberDigitsPin16(c.x), c.pinned) << c.x;
        EXPECT_EQ(WholeNumberDigitsPow10PinE16(c.x), c.power) << c.x;
        EXPECT_EQ(WholeNumberDigits(c.x), c.digits) << c.x;
    }
}

TEST(Modf, AbsorbsNoiseRelativeToTheMagnitude)
{
    struct Case
    {
        double x, eps, fraction, intPart;
    } cases[] = {
        {2.9999999999999, 1e-13, 0, 3},
        {2.25, 1e-13, 0.25, 2},
        {5.0000000000001, 1e-13, 0, 5},
        {123456.999999, 1e-13, 0.999999, 123456}, // beyond the noise (1e-7) of a six-digit number
        {123456.99999999, 1e-13, 0, 123457},
        {-2.9999999999999, 1e-13, -0.9999999999999, -2}, // only a fraction near +1 is carried
        {1e15 + 0.5, 1e-13, 0, 1e15},
        {-0.75, 0.5, -0.75, 0},
        {0.6, 0.5, 0, 1}, // a tolerance of 5 takes in 1 - 0.6
    };
    // Fractions within a tolerance scaled from eps by the magnitude are snapped: 2.9999999999999
    // becomes a whole 3 and 5.0000000000001 a whole 5, while 2.25 keeps its 0.25.
    for (const Case& c : cases)
    {
        // intPart starts at -99 so that every case must overwrite it.
        double intPart = -99;
        EXPECT_NEAR(Modf(c.x, intPart, c.eps), c.fraction, 1e-9) << c.x;
        EXPECT_EQ(intPart, c.intPart) << c.x;
    }
}
} // namespace
