/*
 * Converts between doubles and an 80-bit extended record holding a sign-and-exponent word and a
 * 64-bit significand with an explicit leading bit. It also counts whole-number digits, which Modf
 * uses to scale its tolerance. Conversion to double drops the significand's low 11 bits. Values
 * outside the double range are clamped to the smallest normal or the largest finite double. The
 * digit functions share one table of powers of ten, capped at 1e16.
 */
#include "Framework/Base/NumberUtilities.h"

#include "WorldGeometry.h"

#include <bit>
#include <cmath>
#include <limits>

namespace
{
constexpr uint64_t kLeadingBit = uint64_t{1} << 63;
constexpr uint64_t kDoubleFraction = (uint64_t{1} << 52) - 1;
constexpr uint64_t kDoubleSign = uint64_t{1} << 63;
constexpr uint64_t kDoubleQuietBit = uint64_t{1} << 51;
constexpr uint16_t kSignBit = 0x8000;
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
// Extended exponents at or below this one lie below the double range.
constexpr int kBelowDoubleRange = kExtendedBias - kDoubleBias;

double WithSign(double magnitude, bool negative)
{
    return negative ? -magnitude : magnitude;
}

constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
} // namespace

double x80todZRT(const Float80& value)
{
    const bool negative = (value.signAndExponent & kSignBit) != 0;
    const int exponent = value.signAndExponent & 0x7FFF;
    const uint64_t m = value.significand;
    // Bit 63 is the explicit leading bit; bits 62..11 become the double's 52 fraction bits, and
    // bits 10..0 are discarded by truncation.
    const uint64_t fraction = (m >> 11) & kDoubleFraction;
    if (exponent == 0x7FFF)
    {
        if ((m & ~kLeadingBit) == 0) return WithSign(std::numeric_limits<double>::infinity(), negative);
        // A NaN whose payload sits only in the dropped bits must stay a NaN.
        const uint64_t payload = fraction != 0 ? fraction : kDoubleQuietBit;
        return std::bit_cast<double>((negative ? kDoubleSign : 0) | (uint64_t{0x7FF} << 52) | payload);
    }
    if (m == 0) return WithSign(0.0, negative);
    // An exponent field of 0 is below the range too, whatever its leading bit says.
    if (exponent <= kBelowDoubleRange && (exponent != 0 || (m & kLeadingBit) != 0))
        return WithSign(std::numeric_limits<double>::min(), negative);
    // An unbiased exponent above 1023 cannot be held by a double.
    if (exponent - kExtendedBias > kDoubleBias) return WithSign(std::numeric_limits<double>::max(), negative);
    // A nonzero exponent with a clear leading bit is returned as zero.
    if ((m & kLeadingBit) == 0) return WithSign(0.0, negative);
    // For 1.0 the extended exponent is 16383, giving 16383 - 15360 = 1023, the double exponent
    // field of 1.0.
    const int biased = exponent - kBelowDoubleRange;
    return std::bit_cast<double>((negative ? kDoubleSign : 0) | (static_cast<uint64_t>(biased) << 52) |
                                 fraction);
}

void dtox80ZRT(double d, Float80& value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    const uint16_t sign = (bits & kDoubleSign) != 0 ? kSignBit : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & kDoubleFraction;
    if (exponent == 0)
    {
        // A double denormal gets exponent field 15361, the extended form of double exponent 1,
        // with its leading bit left clear, so the value is kept exactly; zero keeps only its sign.
        value.signAndExponent = fraction == 0 ? sign : static_cast<uint16_t>(sign | (kBelowDoubleRange + 1));
        value.significand = fraction << 11;
        return;
    }
    // Infinity and NaN map to the all-ones exponent, keeping their fraction bits.
    const int extended = exponent == 0x7FF ? 0x7FFF : exponent + kBelowDoubleRange;
    value.signAndExponent = static_cast<uint16_t>(sign | extended);
    value.significand = kLeadingBit | (fraction << 11);
}

int16_t WholeNumberDigitsPin16(double x)
{
    const double magnitude = std::fabs(x);
    // Gives the count of digits before the point: 0 for a magnitude below 1, and 3 for 345.6, the
    // first power not exceeded being 1e3; NaN fails every test and yields 16.
    for (int16_t k = 0; k < 16; ++k)
        if (magnitude < kPowersOfTen[k]) return k;
    return 16;
}

double WholeNumberDigitsPow10PinE16(double x)
{
    return kPowersOfTen[WholeNumberDigitsPin16(x)];
}

int16_t WholeNumberDigits(double x)
{
    const int16_t pinned = WholeNumberDigitsPin16(x);
    if (pinned < 16 || !std::isfinite(x)) return pinned;
    // Past the table, log10 is used instead: 2e17 gives floor(17.3) + 1 = 18.
    return static_cast<int16_t>(static_cast<int>(std::log10(std::fabs(x))) + 1);
}

double Modf(double x, double& intPart, double eps)
{
    const double scale = WholeNumberDigitsPow10PinE16(x);
    const double fraction = std::modf(x, &intPart);
    // Pin 16 means a magnitude of at least 1e15, or a value that is not finite; the fraction is
    // then reported as 0 while intPart keeps modf's result.
    if (scale == kPowersOfTen[16]) return 0.0;
    // The tolerance grows with the magnitude: for x = 345.0000004 and eps = 1e-9, the scale 1000
    // gives 1e-6, so the fraction 4e-7 is returned as 0.
    const double tolerance = scale * eps;
    if (std::fabs(fraction) <= tolerance) return 0.0;
    if (DoublesAreNearlyEqual(fraction, 1.0, tolerance))
    {
        // A fraction within tolerance of 1 is rounded up into the whole part.
        intPart += 1.0;
        return 0.0;
    }
    return fraction;
}
