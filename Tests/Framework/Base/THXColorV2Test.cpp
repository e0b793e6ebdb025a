/*
 * Tests a colour that stores its components in one model at a time (float RGB, CMYK or HSV, or 8-
 * or 16-bit RGB) and converts to another model on reading. The helpers read a colour into the four
 * fields of a Floats, leaving unused fields at 0, and ExpectFloats compares all four within 1e-6.
 * The tests pin inputs into range and convert between models. They also round integer readings,
 * compare with a tolerance, measure distance, blend by alpha and shade.
 */
#include "Framework/Base/THXColorV2.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Floats
{
    float a, b, c, d;
};

Floats RGB(const THXColorV2& colour)
{
    Floats f{};
    colour.GetRGB(f.a, f.b, f.c);
    return f;
}

Floats CMYK(const THXColorV2& colour)
{
    Floats f{};
    colour.GetCMYK(f.a, f.b, f.c, f.d);
    return f;
}

Floats HSV(const THXColorV2& colour)
{
    Floats f{};
    colour.GetHSV(f.a, f.b, f.c);
    return f;
}

// Compares all four fields, so a reader that writes a field it should not also fails.
void ExpectFloats(const Floats& got, const Floats& expected, const char* what)
{
    EXPECT_NEAR(got.a, expected.a, 1e-6) << what;
    EXPECT_NEAR(got.b, expected.b, 1e-6) << what;
    EXPECT_NEAR(got.c, expected.c, 1e-6) << what;
    EXPECT_NEAR(got.d, expected.d, 1e-6) << what;
}

TEST(THXColorV2, ComponentsArePinnedIntoTheirRanges)
{
    THXColorV2 c;
    // Float RGB components are pinned to 0..1, and a NaN becomes 0.
    c.SetRGB(1.5f, -0.2f, 0.5f);
    ExpectFloats(RGB(c), {1, 0, 0.5f, 0}, "rgb");
    c.SetRGB(kNaN, 0, 0);
    ExpectFloats(RGB(c), {0, 0, 0, 0}, "nan");

    // Hue is kept in [0, 360), with -1 kept as the mark of no hue. Other values out of range
    // become 0, so 400 is not wrapped to 40. Saturation 2 is pinned to 1 and value -1 to 0.
    struct Hue
    {
        float in, stored;
    } hues[] = {{360, 0}, {-1, -1}, {-30, 0}, {359.5f, 359.5f}, {400, 0}};
    for (const Hue& h : hues)
    {
        c.SetHSV(h.in, 2, -1);
        ExpectFloats(HSV(c), {h.stored, 1, 0, 0}, "hue");
    }
    // The shade factor is pinned to the range -1 to 1.
    EXPECT_EQ(THXColorV2::PinShadeFactorInRange(-3), -1);
    EXPECT_EQ(THXColorV2::PinShadeFactorInRange(0.25f), 0.25f);

    // Components of an HXColor are pinned to 0..255 and stored as 8-bit RGB.
    c.SetHXColor({300, 12, 255});
    EXPECT_EQ(c.GetColorType(), kColorTypeRGB8);
    HXColor back;
    c.GetHXColor(back);
    EXPECT_EQ(back, (HXColor{255, 12, 255}));
}

TEST(THXColorV2, IntegerModelsArePinnedBeforeConversion)
{
    // For 16-bit RGB, components are pinned to 0..65535 and rounded, so 1000.4 becomes 1000 and
    // 0.5 becomes 1. NaN becomes 0 and 1e30 becomes 65535. An 8-bit row reads back scaled by 257,
    // so 127.5 rounds to 128 and becomes 128 * 257.
    struct Case
    {
        TColorType type;
        float a, b, c;
        uint16_t r, g, bl;
    } cases[] = {
        {kColorTypeRGB16, 70000, -5, 1000.4f, 65535, 0, 1000},
        {kColorTypeRGB16, kNaN, 1e30f, 0.5f, 0, 65535, 1},
        {kColorTypeRGB8, 300, -1, 127.5f, 255 * 257, 0, 128 * 257},
    };
    for (const Case& k : cases)
    {
        const THXColorV2 colour(k.type, k.a, k.b, k.c);
        EXPECT_EQ(colour.GetColorType(), k.type);
        uint16_t r, g, b;
        colour.GetRGB16(r, g, b);
        EXPECT_EQ(r, k.r);
        EXPECT_EQ(g, k.g);
        EXPECT_EQ(b, k.bl);
    }
    // An unknown model number falls back to float RGB.
    EXPECT_EQ(THXColorV2(static_cast<TColorType>(9), 1, 1, 1).GetColorType(), kColorTypeRGB);
}

TEST(THXColorV2, ConvertsBetweenModels)
{
    // Worked rows: orange (1, 0.5, 0) has hue 60 * (0.5 - 0) / 1 = 30, and blue-green (0, 0.5, 1)
    // has hue 240 + 60 * (0 - 0.5) / 1 = 210. For CMYK, each RGB component is 1 - min(1, C + K),
    // so cyan 0.2 with K 0.9 gives red 0 and green and blue 0.1. Grey has no hue (-1) and
    // saturation 0.
    struct Case
    {
        const char* what;
        THXColorV2 colour;
        TColorType readAs;
        Floats expected;
    } cases[] = {
        {"grey as HSV", {kColorTypeRGB, 0.5f, 0.5f, 0.5f}, kColorTypeHSV, {-1, 0, 0.5f, 0}},
        {"no hue as RGB", {kColorTypeHSV, -1, 0.8f, 0.3f}, kColorTypeRGB, {0.3f, 0.3f, 0.3f, 0}},
        {"red as CMYK", {kColorTypeRGB, 1, 0, 0}, kColorTypeCMYK, {0, 1, 1, 0}},
        {"CMYK as RGB", {kColorTypeCMYK, 0.2f, 0, 0, 0.9f}, kColorTypeRGB, {0, 0.1f, 0.1f, 0}},
        {"orange as HSV", {kColorTypeRGB, 1, 0.5f, 0}, kColorTypeHSV, {30, 1, 1, 0}},
        {"magenta as HSV", {kColorTypeRGB, 1, 0, 1}, kColorTypeHSV, {300, 1, 1, 0}},
        {"blue-green as HSV", {kColorTypeRGB, 0, 0.5f, 1}, kColorTypeHSV, {210, 1, 1, 0}},
        {"HSV 150 as RGB", {kColorTypeHSV, 150, 1, 1}, kColorTypeRGB, {0, 1, 0.5f, 0}},
        {"HSV 270 as RGB", {kColorTypeHSV, 270, 0.5f, 1}, kColorTypeRGB, {0.75f, 0.5f, 1, 0}},
        {"8-bit as RGB", {kColorTypeRGB8, 255, 0, 51}, kColorTypeRGB, {1, 0, 0.2f, 0}},
    };
    for (const Case& c : cases)
    {
        // Chooses the reader that matches the model each row is checked in.
        const Floats got = c.readAs == kColorTypeRGB   ? RGB(c.colour)
                           : c.readAs == kColorTypeHSV ? HSV(c.colour)
                                                       : CMYK(c.colour);
        ExpectFloats(got, c.expected, c.what);
    }
}

TEST(THXColorV2, IntegerReadingsRoundAndRepeatBytes)
{
    uint16_t r, g, b;
    // 1.0 becomes 65535. An 8-bit 0xAB becomes 0xABAB, the byte repeated, which is the same as
    // multiplying by 257. K 0.5 gives 32767.5, which rounds to 32768.
    THXColorV2(kColorTypeRGB, 1, 1, 1).GetRGB16(r, g, b);
    EXPECT_EQ(r, 65535);
    EXPECT_EQ(b, 65535);
    THXColorV2(kColorTypeRGB8, 0xAB, 0, 1).GetRGB16(r, g, b);
    EXPECT_EQ(r, 0xABAB);
    EXPECT_EQ(b, 0x0101);
    THXColorV2(kColorTypeCMYK, 0, 0, 0, 0.5f).GetRGB16(r, g, b);
    EXPECT_EQ(r, 32768);

    uint8_t r8, g8, b8;
    // 16-bit to 8-bit keeps the high byte, so 0x12FF gives 0x12 and not a rounded 0x13. HSV value
    // 0.5 gives 127.5, which rounds to 128.
    THXColorV2(kColorTypeRGB16, 0x12FF, 0xFF00, 0).GetRGB8(r8, g8, b8);
    EXPECT_EQ(r8, 0x12);
    EXPECT_EQ(g8, 0xFF);
    THXColorV2(kColorTypeHSV, 0, 1, 0.5f).GetRGB8(r8, g8, b8);
    EXPECT_EQ(r8, 128);
    EXPECT_EQ(g8, 0);
}

TEST(THXColorV2, SetConvertsEvenFromItself)
{
    THXColorV2 c(kColorTypeRGB8, 255, 0, 0);
    // Setting from itself converts before it stores, so 8-bit red becomes CMYK (0, 1, 1, 0). An
    // unknown model number leaves the colour unchanged as 16-bit RGB.
    c.Set(kColorTypeCMYK, c);
    EXPECT_EQ(c.GetColorType(), kColorTypeCMYK);
    ExpectFloats(CMYK(c), {0, 1, 1, 0}, "cmyk");
    c.Set(kColorTypeRGB16, c);
    uint16_t r, g, b;
    c.GetRGB16(r, g, b);
    EXPECT_EQ(r, 65535);
    EXPECT_EQ(g, 0);
    c.Set(static_cast<TColorType>(-2), THXColorV2());
    EXPECT_EQ(c.GetColorType(), kColorTypeRGB16);

    THXColorV2 black; // the colour class's way from CMYK to 16-bit RGB
    black.SetRGB(0, 0, 0);
    // CMYK with only yellow at 1 is RGB (1, 1, 0), so red reads 65535 and blue 0.
    black.SetCMYK(0, 0, 1, 0);
    black.GetRGB16(r, g, b);
    EXPECT_EQ(r, 65535);
    EXPECT_EQ(b, 0);
}

TEST(THXColorV2, CompareHonoursTheTolerance)
{
    // Compare answers this colour minus the other for the first component whose difference exceeds
    // the tolerance. With 0.05, green differs by 0.1, giving 0.1. With 0.2, green is within the
    // tolerance, so blue gives 0 - 0.9 = -0.9. With 1.0 every component is within it, giving 0.
    const THXColorV2 a(kColorTypeRGB, 0.5f, 0.2f, 0);
    const THXColorV2 b(kColorTypeRGB, 0.5f, 0.1f, 0.9f);
    EXPECT_FLOAT_EQ(a.Compare(b, kColorTypeRGB, 0.05f), 0.1f);
    EXPECT_FLOAT_EQ(a.Compare(b, kColorTypeRGB, 0.2f), -0.9f);
    EXPECT_EQ(a.Compare(b, kColorTypeRGB, 1.0f), 0);
    EXPECT_FLOAT_EQ(a.Compare(b, kColorTypeRGB, 0), 0.1f);
    EXPECT_TRUE(b.LessThan(a, kColorTypeRGB, 0));
    EXPECT_TRUE(a.EqualTo(b, kColorTypeRGB, 1.0f));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a == THXColorV2(kColorTypeRGB, 0.5f, 0.2f, 0));

    const THXColorV2 c8(kColorTypeRGB8, 10, 20, 30), d8(kColorTypeRGB8, 10, 25, 0);
    EXPECT_EQ(c8.Compare(d8, kColorTypeRGB8, 100), -5); // integer models ignore the tolerance
    // In 16-bit RGB the 8-bit difference is scaled by 257, giving -5 * 257. An unknown model
    // compares equal.
    EXPECT_EQ(c8.Compare(d8, kColorTypeRGB16, 0), -5 * 257);
    EXPECT_EQ(c8.Compare(d8, static_cast<TColorType>(7), 0), 0);
}

TEST(THXColorV2, DistanceSkipsAMissingHue)
{
    const THXColorV2 grey(kColorTypeHSV, -1, 0, 0.5f), red(kColorTypeHSV, 0, 1, 1);
    // Grey's missing hue is left out, so only saturation (1 - 0)^2 = 1 and value (1 - 0.5)^2 =
    // 0.25 count.
    EXPECT_DOUBLE_EQ(grey.DistanceSquared(red, kColorTypeHSV), 1 + 0.25);
    const THXColorV2 h10(kColorTypeHSV, 10, 1, 1), h350(kColorTypeHSV, 350, 1, 1);
    EXPECT_DOUBLE_EQ(h10.DistanceSquared(h350, kColorTypeHSV), 340.0 * 340.0); // not wrapped
    const THXColorV2 a8(kColorTypeRGB8, 0, 3, 0), b8(kColorTypeRGB8, 4, 0, 0);
    // 8-bit distance is 4^2 + 3^2 = 25. An unknown model gives 0.
    EXPECT_DOUBLE_EQ(a8.DistanceSquared(b8, kColorTypeRGB8), 25);
    EXPECT_EQ(a8.DistanceSquared(b8, static_cast<TColorType>(5)), 0);
}

TEST(THXColorV2, BlendingKeepsItsComponentsInRange)
{
    // Alpha is this colour's share in percent: at 50, red is (65535 + 1001) / 2 = 33268 and blue
    // is (65535 + 3001) / 2 = 34268. At 100 the colour keeps its own components, 200 acts as 100,
    // and 0 takes the other colour. The result is stored as 16-bit RGB.
    const THXColorV2 other(kColorTypeRGB16, 1001, 2000, 3001);
    struct Case
    {
        uint8_t alpha;
        uint16_t r, g, b;
    } cases[] = {
        {100, 65535, 0, 65535}, {0, 1001, 2000, 3001}, {50, 33268, 1000, 34268}, {200, 65535, 0, 65535}};
    for (const Case& c : cases)
    {
        THXColorV2 mine(kColorTypeRGB, 1, 0, 1);
        mine.BlendAlphaWithColor(c.alpha, other);
        EXPECT_EQ(mine.GetColorType(), kColorTypeRGB16);
        uint16_t r, g, b;
        mine.GetRGB16(r, g, b);
        EXPECT_EQ(r, c.r) << int{c.alpha};
        EXPECT_EQ(g, c.g) << int{c.alpha};
        EXPECT_EQ(b, c.b) << int{c.alpha};
    }
}

TEST(THXColorV2, ShadingMovesTowardsWhiteOrBlack)
{
    // A positive factor moves towards 1: 0.5 + (1 - 0.5) * 0.5 = 0.75. A negative factor scales
    // towards 0: 0.5 * (1 - 0.5) = 0.25. The component 2 is pinned to 1 first, so -0.5 gives 0.5.
    EXPECT_FLOAT_EQ(THXColorV2::ShadeRGBComponent(0.5f, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(THXColorV2::ShadeRGBComponent(0.5f, -0.5f), 0.25f);
    EXPECT_FLOAT_EQ(THXColorV2::ShadeRGBComponent(2, -0.5f), 0.5f);
    THXColorV2 result(kColorTypeCMYK, 0, 0, 0, 0);
    THXColorV2::ShadeColor(THXColorV2(kColorTypeRGB8, 255, 0, 51), 5, result); // factor pinned to 1
    EXPECT_EQ(result.GetColorType(), kColorTypeRGB);
    ExpectFloats(RGB(result), {1, 1, 1, 0}, "white");
    // A factor of -0.5 halves each component: 0.8 becomes 0.4 and 0.4 becomes 0.2. The result is
    // float RGB, whatever the input model.
    THXColorV2::ShadeColor(THXColorV2(kColorTypeRGB, 0.8f, 0.4f, 0), -0.5f, result);
    ExpectFloats(RGB(result), {0.4f, 0.2f, 0, 0}, "darker");
}
} // namespace

// Hues just below 0 come out of the conversion as 0, never as 360.
TEST(THXColorV2, HueFromRGBStaysBelow360)
{
    // With red at its maximum, a tiny blue gives a hue just under 360, which float rounding could
    // turn into 360 itself. The (1, 0, 0.5) row gives 330.
    const Floats rgbs[] = {{1, 0, 1e-7f, 0}, {1, 0, 1e-6f, 0}, {1, 0.5f, 0.5f, 0}, {1, 0, 0.5f, 0}};
    for (const Floats& rgb : rgbs)
    {
        THXColorV2 colour;
        colour.SetRGB(rgb.a, rgb.b, rgb.c);
        const Floats hsv = HSV(colour);
        EXPECT_GE(hsv.a, 0.0f) << rgb.c;
        EXPECT_LT(hsv.a, 360.0f) << rgb.c;
    }
}
