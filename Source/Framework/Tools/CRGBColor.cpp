#include "Framework/Tools/CRGBColor.h"

#include "Framework/Base/THXColorV2.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Tools/TXStringExt.h"

#include <vector>

namespace QXFC::Tools
{
namespace
{
// Program variable: Boolean, the drawing is shown on a black background.
constexpr short kVarBlackBackground = 16;

constexpr RGBColor kBlack = {0, 0, 0};
constexpr RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};

bool SameChannels(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

short PaletteIndex(const RGBColor& color)
{
    short index = 0;
    HX_RGBToColorIndex(gCBP, &color, &index);
    return index;
}
} // namespace

CRGBColor::CRGBColor() : RGBColor{0, 0, 0}
{
}

CRGBColor::CRGBColor(uint8_t r, uint8_t g, uint8_t b) : RGBColor{Widen(r), Widen(g), Widen(b)}
{
}

CRGBColor::CRGBColor(float cyan, float magenta, float yellow, float black) : CRGBColor()
{
    SetColor(cyan, magenta, yellow, black);
}

CRGBColor::CRGBColor(const TXString& text) : CRGBColor()
{
    SetColor(text);
}

CRGBColor::CRGBColor(const RGBColor& color) : RGBColor{color.red, color.green, color.blue}
{
}

CRGBColor::CRGBColor(const CRGBColor& color) : RGBColor{color.red, color.green, color.blue}
{
}

CRGBColor::CRGBColor(unsigned short colorIndex) : CRGBColor()
{
    SetColor(colorIndex);
}

CRGBColor::CRGBColor(const CRGBColor& from, const CRGBColor& to, double percent) : CRGBColor()
{
    auto blend = [percent](uint8_t a, uint8_t b) { return PinChannel(a + (b - a) * percent / 100.0); };
    SetColor(blend(from.GetRed(), to.GetRed()), blend(from.GetGreen(), to.GetGreen()),
             blend(from.GetBlue(), to.GetBlue()));
}

CRGBColor::~CRGBColor() = default;

CRGBColor& CRGBColor::operator=(const RGBColor& color)
{
    red = color.red;
    green = color.green;
    blue = color.blue;
    return *this;
}

CRGBColor& CRGBColor::operator=(const CRGBColor& color)
{
    return *this = static_cast<const RGBColor&>(color);
}

bool CRGBColor::operator==(const CRGBColor& other) const
{
    return SameChannels(*this, other);
}

void CRGBColor::SetColor(uint8_t r, uint8_t g, uint8_t b)
{
    red = Widen(r);
    green = Widen(g);
    blue = Widen(b);
}

void CRGBColor::SetColor(unsigned short colorIndex)
{
    HX_ColorIndexToRGB(gCBP, colorIndex, static_cast<RGBColor*>(this));
}

void CRGBColor::SetColor(float cyan, float magenta, float yellow, float black)
{
    THXColorV2 color;
    color.SetRGB(0, 0, 0);
    color.SetCMYK(cyan, magenta, yellow, black);
    color.GetRGB16(red, green, blue);
}

bool CRGBColor::SetColor(const TXString& text)
{
    std::vector<TXString> parts;
    TXStringExt::Tokenize(text, parts, ",", 1);
    if (parts.size() < 3) return false;
    SetColor(PinChannel(parts[0].atoi()), PinChannel(parts[1].atoi()), PinChannel(parts[2].atoi()));
    return true;
}

void CRGBColor::GetColor(uint8_t& r, uint8_t& g, uint8_t& b) const
{
    r = GetRed();
    g = GetGreen();
    b = GetBlue();
}

void CRGBColor::GetColor(float& cyan, float& magenta, float& yellow, float& black) const
{
    THXColorV2 color;
    color.SetHXColor({red, green, blue});
    color.GetCMYK(cyan, magenta, yellow, black);
}

TXString CRGBColor::GetColor() const
{
    TXString text;
    text.Format("%d,%d,%d", GetRed(), GetGreen(), GetBlue());
    return text;
}

short CRGBColor::GetColorIndex(bool swapOnBlackBackground) const
{
    if (swapOnBlackBackground && IsBlackBackground())
    {
        if (SameChannels(*this, kBlack)) return PaletteIndex(kWhite);
        if (SameChannels(*this, kWhite)) return PaletteIndex(kBlack);
    }
    return PaletteIndex(*this);
}

void CRGBColor::SetFrontColor()
{
    *this = IsBlackBackground() ? kWhite : kBlack;
}

void CRGBColor::SetBackgroundColor()
{
    *this = IsBlackBackground() ? kBlack : kWhite;
}

uint8_t CRGBColor::PinChannel(double value)
{
    if (!(value > 0)) return 0; // NaN included
    if (value >= 255) return 255;
    return static_cast<uint8_t>(value); // truncated toward zero
}

bool CRGBColor::IsBlackBackground()
{
    Boolean black = 0;
    HX_GetProgramVariable(gCBP, kVarBlackBackground, &black);
    return black != 0;
}
} // namespace QXFC::Tools
