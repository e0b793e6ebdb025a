/*
 * Tests CRGBColor, which keeps each 8-bit channel repeated in both bytes of a 16-bit RGBColor
 * channel. The tests cover text parsing, blending between two colours, CMYK conversion, and
 * lookups between colours and palette indexes. Plain TEST cases use only the colour's own
 * arithmetic. The CRGBColorTest fixture installs a grey palette into the host's routines before
 * entering it, so index lookups answer from that palette, and a test can toggle the drawing
 * variable the black-background cases read.
 */
#include "Framework/Tools/CRGBColor.h"

#include "Support/ModuleHost.h"

#include <cstring>

using QXFC::Tools::CRGBColor;

namespace
{
// A small palette of greys for these tests: index 0 white, 255 black, i a grey
// of level 255 - i, so that the answers say which colour was asked for.
void InstallGreyPalette(StandIn::HostSession& host)
{
    host.Routines().Install<HXRow_ColorIndexToRGB>(
        [](int32_t index, RGBColor* out)
        {
            // The masked index keeps only its low byte, and multiplying by 257 repeats the 8-bit
            // level in both bytes: index 55 gives (255 - 55) * 257 = 51400 = 0xC8C8.
            const auto level = static_cast<uint16_t>((255 - (index & 0xFF)) * 257);
            const RGBColor color{level, level, level};
            std::memcpy(reinterpret_cast<void*>(out), &color, sizeof color);
        });
    host.Routines().Install<HXRow_RGBToColorIndex>(
        [](const RGBColor* in, int16_t* out)
        {
            RGBColor color;
            std::memcpy(&color, reinterpret_cast<const void*>(in), sizeof color);
            // Only red's high byte is read, so this reverses the palette above: 0xC8C8 gives 255 -
            // 0xC8 = 55.
            const auto index = static_cast<short>(255 - (color.red >> 8));
            std::memcpy(reinterpret_cast<void*>(out), &index, sizeof index);
        });
}

class CRGBColorTest : public ModuleHostTest
{
protected:
    void SetUp() override
    {
        // The routines go in before Enter(), the order SetUp keeps for every fixture test.
        InstallGreyPalette(host);
        Enter();
    }
    // Writes 1 or 0 into the Boolean drawing variable that the black-background test toggles, so
    // index lookups and SetFrontColor/SetBackgroundColor see the change.
    void SetBlackBackground(bool black) { host.Drawing().Variables().SetValue<Boolean>(16, black ? 1 : 0); }
};

void ExpectChannels(const RGBColor& c, uint16_t r, uint16_t g, uint16_t b)
{
    EXPECT_EQ(c.red, r);
    EXPECT_EQ(c.green, g);
    EXPECT_EQ(c.blue, b);
}

TEST(CRGBColor, EightBitChannelsAreRepeatedInBothHalves)
{
    const CRGBColor c(255, 0, 128);
    // 128 repeated in both bytes is 128 * 257 = 0x8080.
    ExpectChannels(c, 0xFFFF, 0x0000, 0x8080);
    EXPECT_EQ(c.GetRed(), 255);
    EXPECT_EQ(c.GetGreen(), 0);
    EXPECT_EQ(c.GetBlue(), 128);
    EXPECT_STREQ(c.GetColor().GetCharPtr(), "255,0,128");
    ExpectChannels(CRGBColor(), 0, 0, 0);

    CRGBColor d;
    d.SetGreen(0x5A);
    // A setter writes the doubled value too, 0x5A becoming 0x5A5A, and leaves the other channels
    // at zero.
    ExpectChannels(d, 0, 0x5A5A, 0);
    // Reading takes the high byte.
    const CRGBColor e(RGBColor{0x12FF, 0xFF00, 0x0001});
    // The getters return only the high byte, so 0x12FF reads as 0x12 and 0x0001 reads as 0.
    EXPECT_EQ(e.GetRed(), 0x12);
    EXPECT_EQ(e.GetGreen(), 0xFF);
    EXPECT_EQ(e.GetBlue(), 0);
    EXPECT_TRUE(e == CRGBColor(e));
    // Equality compares whole 16-bit channels: e's red 0x12FF differs from the 0x1212 that
    // CRGBColor(0x12, ...) stores, although both read as 0x12.
    EXPECT_TRUE(e != CRGBColor(0x12, 0xFF, 0));
}

TEST(CRGBColor, TextNeedsThreePartsAndPinsEachChannel)
{
    struct Case
    {
        const char* text;
        bool set;
        uint8_t r, g, b;
    } cases[] = {
        {"10,20", false, 9, 9, 9},    {"1,2,3,4", true, 1, 2, 3}, {"300,-5,7", true, 255, 0, 7},
        {" 4 , 5 ,6", true, 4, 5, 6}, {"x,,", false, 9, 9, 9},    {"x,,y", true, 0, 0, 0},
    };
    // Each case starts from 9,9,9, so a refused text shows as that colour unchanged. Fewer than
    // three parts are refused, extra parts are ignored, spaces around numbers are allowed, and
    // out-of-range numbers are pinned, 300 to 255 and -5 to 0.
    for (const Case& c : cases)
    {
        CRGBColor color(9, 9, 9);
        EXPECT_EQ(color.SetColor(TXString(c.text)), c.set) << c.text;
        EXPECT_EQ(color, CRGBColor(c.r, c.g, c.b)) << c.text;
    }
    EXPECT_EQ(CRGBColor(TXString("1,2,3")), CRGBColor(1, 2, 3));
}

TEST(CRGBColor, BlendTruncatesAndPinsEachChannel)
{
    const CRGBColor black;
    const CRGBColor white(255, 255, 255);
    // Halfway from 0 to 255 is 127.5, which truncates to 127.
    EXPECT_EQ(CRGBColor(black, white, 50), CRGBColor(127, 127, 127));
    EXPECT_EQ(CRGBColor(black, white, 0), black);
    EXPECT_EQ(CRGBColor(black, white, 100), white);
    // Beyond the two colours the channels stay in range rather than wrapping.
    EXPECT_EQ(CRGBColor(black, white, 200), white);
    EXPECT_EQ(CRGBColor(white, black, 150), black);
    // Red 10 + (20 - 10) * 25 / 100 = 12.5 truncates to 12, green 20 + (0 - 20) / 4 = 15, and blue
    // stays 30.
    EXPECT_EQ(CRGBColor(CRGBColor(10, 20, 30), CRGBColor(20, 0, 30), 25), CRGBColor(12, 15, 30));
}

TEST(CRGBColor, CmykRoundTrip)
{
    // Full cyan removes all red and leaves green and blue at 0xFFFF, so the variable's name reads
    // against its value.
    const CRGBColor red(1.0f, 0.0f, 0.0f, 0.0f); // full cyan
    ExpectChannels(red, 0, 0xFFFF, 0xFFFF);
    float c, m, y, k;
    CRGBColor(255, 0, 0).GetColor(c, m, y, k);
    EXPECT_NEAR(c, 0, 1e-6);
    EXPECT_NEAR(m, 1, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);
    EXPECT_NEAR(k, 0, 1e-6);
}

TEST_F(CRGBColorTest, PaletteIndexBothWays)
{
    // Index 0 gives level 255 from the palette, hence 0xFFFF in every channel.
    ExpectChannels(CRGBColor(static_cast<unsigned short>(0)), 0xFFFF, 0xFFFF, 0xFFFF);
    ExpectChannels(CRGBColor(static_cast<unsigned short>(55)), 200 * 257, 200 * 257, 200 * 257);
    // Grey 200 is stored as 0xC8C8, which the palette maps back to 255 - 200 = 55.
    EXPECT_EQ(CRGBColor(200, 200, 200).GetColorIndex(false), 55);
}

TEST_F(CRGBColorTest, BlackAndWhiteTradeIndexesOnABlackBackground)
{
    const CRGBColor black;
    const CRGBColor white(255, 255, 255);
    const CRGBColor grey(100, 100, 100);
    SetBlackBackground(true);
    // With the flag set, asking with true swaps the palette's answers for black and white, 0 and
    // 255, while a grey keeps its own index, 255 - 100 = 155.
    EXPECT_EQ(black.GetColorIndex(true), 0);
    EXPECT_EQ(white.GetColorIndex(true), 255);
    EXPECT_EQ(grey.GetColorIndex(true), 155);
    EXPECT_EQ(black.GetColorIndex(false), 255);
    EXPECT_EQ(white.GetColorIndex(false), 0);
    CRGBColor front;
    front.SetFrontColor();
    EXPECT_EQ(front, white);
    front.SetBackgroundColor();
    EXPECT_EQ(front, black);

    SetBlackBackground(false);
    EXPECT_EQ(black.GetColorIndex(true), 255);
    EXPECT_EQ(white.GetColorIndex(true), 0);
    front.SetFrontColor();
    EXPECT_EQ(front, black);
    front.SetBackgroundColor();
    EXPECT_EQ(front, white);
}

TEST_F(CRGBColorTest, HostWithoutPaletteLeavesTheColour)
{
    // With both routines gone, setting an index leaves the colour as it was, and asking for an
    // index answers 0.
    host.Routines().Remove<HXRow_ColorIndexToRGB>();
    host.Routines().Remove<HXRow_RGBToColorIndex>();
    CRGBColor c(1, 2, 3);
    c.SetColor(static_cast<unsigned short>(7));
    EXPECT_EQ(c, CRGBColor(1, 2, 3));
    EXPECT_EQ(c.GetColorIndex(true), 0);
}
} // namespace
