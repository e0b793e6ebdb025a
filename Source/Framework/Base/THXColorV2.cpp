/*
 * Keeps a colour in one of five models and converts between them on demand. Each Set method pins
 * its inputs into range, stores them in the union and sets the model tag. Each Get method returns
 * the stored components when the tag matches and otherwise goes through GetRGB, except that the
 * two integer RGB models convert directly into each other. Comparison and distance first read both
 * colours into the same requested model as doubles; blending works in the 16-bit model and shading
 * in float RGB.
 */
#include "Framework/Base/THXColorV2.h"

#include <algorithm>
#include <cmath>

namespace
{
// Pins into [0, 1]; NaN fails x > 0 and becomes 0.
float Pin(float x)
{
    return THXColorV2::PinUnitComponentInRange(x);
}

// Rounds half up after pinning into [0, top]: a float outside the integer's
// range (or NaN) must never reach the conversion.
template <class Int> Int RoundPinned(double x, double top)
{
    // NaN and negatives give 0, and min caps the value at top before the cast. Example: 0.4 gives
    // 0, 0.5 gives 1, and 70000 gives 65535 for the 16-bit range.
    if (!(x > 0)) return 0;
    return static_cast<Int>(std::floor(std::min(x, top) + 0.5));
}

// A unit component scaled to an integer range, rounded half up in single
// precision; pinned first, so the result is always in range.
template <class Int> Int UnitToInteger(float unit, float top)
{
    // Example: 0.5 scaled to 255 is 127.5; adding 0.5 and flooring gives 128. The min keeps a
    // pinned 1.0 at top.
    return static_cast<Int>(std::min(std::floor(Pin(unit) * top + 0.5f), top));
}

void RGBToCMYK(float r, float g, float b, float& cyan, float& magenta, float& yellow, float& black)
{
    // Black takes the share the three inks have in common: a grey of 0.2 in each RGB component
    // gives inks of 0.8 and black 0.8, then all three inks drop to 0.
    cyan = 1 - Pin(r);
    magenta = 1 - Pin(g);
    yellow = 1 - Pin(b);
    black = std::min({cyan, magenta, yellow});
    cyan -= black;
    magenta -= black;
    yellow -= black;
}

void CMYKToRGB(float cyan, float magenta, float yellow, float black, float& r, float& g, float& b)
{
    const float k = Pin(black);
    // Ink and black are added and pinned, so a sum above 1 gives 0: cyan 0.6 with black 0.5 gives
    // red 0.
    r = 1 - Pin(Pin(cyan) + k);
    g = 1 - Pin(Pin(magenta) + k);
    b = 1 - Pin(Pin(yellow) + k);
}

void RGBToHSV(float r, float g, float b, float& h, float& s, float& v)
{
    r = Pin(r);
    g = Pin(g);
    b = Pin(b);
    v = std::max({r, g, b});
    const float delta = v - std::min({r, g, b});
    // Equal components are a grey: saturation 0 and hue -1 for no hue. This also covers v = 0, so
    // the division below never divides by 0.
    if (delta == 0)
    {
        s = 0;
        h = -1;
        return;
    }
    s = delta / v;
    // The largest component picks the sector in units of 60 degrees: near 0 for red, 2 for green,
    // 4 for blue. Red is tested first, so a tie with red at the maximum takes that branch.
    // Example: pure blue gives 4 + 0 = 4, that is 240 degrees.
    if (r == v)
        h = (g - b) / delta;
    else if (g != v)
        h = 4 + (r - g) / delta;
    else
        h = 2 + (b - r) / delta;
    h *= 60;
    // A red-largest colour with green below blue gives a negative hue, which wraps here.
    if (h < 0) h += 360;
    // A hue just below 0 rounds to 360 in float: that is hue 0.
    if (h >= 360) h = 0;
}

void HSVToRGB(float h, float s, float v, float& r, float& g, float& b)
{
    h = THXColorV2::PinHueComponentInRange(h);
    s = Pin(s);
    v = Pin(v);
    // Without a hue or without saturation the colour is the grey v.
    if (h == -1 || s == 0)
    {
        r = g = b = v;
        return;
    }
    const float sector = h / 60;
    // The min keeps i at most 5, so the table index stays in range even if h / 60 rounds up to 6.
    const int i = std::min(static_cast<int>(sector), 5);
    // f is the position within the sector; p is the smallest component, q the one falling and t
    // the one rising across it. Example: h = 150 gives sector 2.5, i = 2 and f = 0.5, so row {p,
    // v, t}.
    const float f = sector - i;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    r = table[i][0];
    g = table[i][1];
    b = table[i][2];
}

// The components of a colour read in one model, as doubles, with their count.
struct Reading
{
    // Sized for the four CMYK components; the three-component models leave the last one 0.
    double values[4] = {};
    int count = 0;
};

template <class T, size_t N> Reading Of(const T (&components)[N])
{
    Reading reading;
    for (size_t i = 0; i < N; ++i)
        reading.values[i] = static_cast<double>(components[i]);
    // count is the array's length: 4 for CMYK and 3 for the others.
    reading.count = N;
    return reading;
}

Reading Read(const THXColorV2& colour, TColorType model)
{
    // One scratch array per component type, since Of takes the count and type from the array
    // itself.
    float f4[4];
    float f[3];
    uint16_t w[3];
    uint8_t b[3];
    switch (model)
    {
    case kColorTypeCMYK:
        colour.GetCMYK(f4[0], f4[1], f4[2], f4[3]);
        return Of(f4);
    case kColorTypeRGB:
        colour.GetRGB(f[0], f[1], f[2]);
        return Of(f);
    case kColorTypeHSV:
        colour.GetHSV(f[0], f[1], f[2]);
        return Of(f);
    case kColorTypeRGB16:
        colour.GetRGB16(w[0], w[1], w[2]);
        return Of(w);
    case kColorTypeRGB8:
        colour.GetRGB8(b[0], b[1], b[2]);
        return Of(b);
    }
    // An unknown model gives a reading with count 0, so Compare and DistanceSquared treat the
    // colours as equal.
    return {};
}

bool IsFloatModel(TColorType model)
{
    return model == kColorTypeCMYK || model == kColorTypeRGB || model == kColorTypeHSV;
}
} // namespace

THXColorV2::THXColorV2()
{
    SetRGB(0, 0, 0);
}

THXColorV2::THXColorV2(TColorType type, float a, float b, float c, float d)
{
    switch (type)
    {
    case kColorTypeCMYK:
        SetCMYK(a, b, c, d);
        break;
    case kColorTypeHSV:
        SetHSV(a, b, c);
        break;
    case kColorTypeRGB16:
        // No setter takes integer components, so these models are written directly; a, b and c are
        // widened to double before rounding.
        mType = type;
        mComponents.rgb16[0] = RoundPinned<uint16_t>(a, 65535);
        mComponents.rgb16[1] = RoundPinned<uint16_t>(b, 65535);
        mComponents.rgb16[2] = RoundPinned<uint16_t>(c, 65535);
        break;
    case kColorTypeRGB8:
        mType = type;
        mComponents.rgb8[0] = RoundPinned<uint8_t>(a, 255);
        mComponents.rgb8[1] = RoundPinned<uint8_t>(b, 255);
        mComponents.rgb8[2] = RoundPinned<uint8_t>(c, 255);
        break;
    case kColorTypeRGB:
        SetRGB(a, b, c);
        break;
    default:
        SetRGB(0, 0, 0);
        break;
    }
}

float THXColorV2::PinUnitComponentInRange(float x)
{
    if (!(x > 0)) return 0;
    return std::min(x, 1.0f);
}

float THXColorV2::PinHueComponentInRange(float h)
{
    // -1 is kept as the no-hue mark; other negatives and NaN give 0, and a hue of 360 or more
    // gives 0 instead of wrapping, so 400 becomes 0.
    if (h == -1) return -1;
    if (!(h > 0)) return 0;
    return h >= 360 ? 0 : h;
}

uint16_t THXColorV2::PinHXColorComponentInRange(uint16_t x)
{
    // Capping at 255 keeps the cast to uint8_t in SetHXColor from wrapping: 300 gives 255.
    return std::min<uint16_t>(x, 255);
}

float THXColorV2::PinShadeFactorInRange(float f)
{
    // NaN and anything at or below -1 give -1; anything above 1 gives 1.
    if (!(f > -1)) return -1;
    return std::min(f, 1.0f);
}

void THXColorV2::SetCMYK(float cyan, float magenta, float yellow, float black)
{
    mType = kColorTypeCMYK;
    mComponents.cmyk[0] = Pin(cyan);
    mComponents.cmyk[1] = Pin(magenta);
    mComponents.cmyk[2] = Pin(yellow);
    mComponents.cmyk[3] = Pin(black);
}

void THXColorV2::SetRGB(float red, float green, float blue)
{
    mType = kColorTypeRGB;
    mComponents.rgb[0] = Pin(red);
    mComponents.rgb[1] = Pin(green);
    mComponents.rgb[2] = Pin(blue);
}

void THXColorV2::SetHSV(float hue, float saturation, float value)
{
    mType = kColorTypeHSV;
    mComponents.hsv[0] = PinHueComponentInRange(hue);
    mComponents.hsv[1] = Pin(saturation);
    mComponents.hsv[2] = Pin(value);
}

void THXColorV2::SetHXColor(const HXColor& colour)
{
    mType = kColorTypeRGB8;
    mComponents.rgb8[0] = static_cast<uint8_t>(PinHXColorComponentInRange(colour.red));
    mComponents.rgb8[1] = static_cast<uint8_t>(PinHXColorComponentInRange(colour.green));
    mComponents.rgb8[2] = static_cast<uint8_t>(PinHXColorComponentInRange(colour.blue));
}

void THXColorV2::Set(TColorType type, const THXColorV2& source)
{
    // source may be this colour, and the getters write into the union they read from: writing
    // rgb16[0] from rgb8 would overwrite rgb8[1] before green is read. Reading from a copy avoids
    // that.
    const THXColorV2 from = source;
    Components& c = mComponents;
    switch (type)
    {
    case kColorTypeCMYK:
        from.GetCMYK(c.cmyk[0], c.cmyk[1], c.cmyk[2], c.cmyk[3]);
        break;
    case kColorTypeRGB:
        from.GetRGB(c.rgb[0], c.rgb[1], c.rgb[2]);
        break;
    case kColorTypeHSV:
        from.GetHSV(c.hsv[0], c.hsv[1], c.hsv[2]);
        break;
    case kColorTypeRGB16:
        from.GetRGB16(c.rgb16[0], c.rgb16[1], c.rgb16[2]);
        break;
    case kColorTypeRGB8:
        from.GetRGB8(c.rgb8[0], c.rgb8[1], c.rgb8[2]);
        break;
    default:
        return;
    }
    // The tag changes only after a known model has been written, so the default case leaves the
    // colour as it was.
    mType = type;
}

void THXColorV2::GetRGB(float& red, float& green, float& blue) const
{
    const Components& c = mComponents;
    switch (mType)
    {
    case kColorTypeCMYK:
        CMYKToRGB(c.cmyk[0], c.cmyk[1], c.cmyk[2], c.cmyk[3], red, green, blue);
        break;
    case kColorTypeRGB:
        red = c.rgb[0], green = c.rgb[1], blue = c.rgb[2];
        break;
    case kColorTypeHSV:
        HSVToRGB(c.hsv[0], c.hsv[1], c.hsv[2], red, green, blue);
        break;
    case kColorTypeRGB16:
        // The integer is divided in double, then narrowed to float.
        red = static_cast<float>(c.rgb16[0] / 65535.0);
        green = static_cast<float>(c.rgb16[1] / 65535.0);
        blue = static_cast<float>(c.rgb16[2] / 65535.0);
        break;
    case kColorTypeRGB8:
        red = static_cast<float>(c.rgb8[0] / 255.0);
        green = static_cast<float>(c.rgb8[1] / 255.0);
        blue = static_cast<float>(c.rgb8[2] / 255.0);
        break;
    default:
        red = green = blue = 0;
        break;
    }
}

void THXColorV2::GetCMYK(float& cyan, float& magenta, float& yellow, float& black) const
{
    if (mType == kColorTypeCMYK)
    {
        cyan = mComponents.cmyk[0], magenta = mComponents.cmyk[1];
        yellow = mComponents.cmyk[2], black = mComponents.cmyk[3];
        return;
    }
    float r, g, b;
    GetRGB(r, g, b);
    RGBToCMYK(r, g, b, cyan, magenta, yellow, black);
}

void THXColorV2::GetHSV(float& hue, float& saturation, float& value) const
{
    if (mType == kColorTypeHSV)
    {
        hue = mComponents.hsv[0], saturation = mComponents.hsv[1], value = mComponents.hsv[2];
        return;
    }
    float r, g, b;
    GetRGB(r, g, b);
    RGBToHSV(r, g, b, hue, saturation, value);
}

void THXColorV2::GetRGB16(uint16_t& red, uint16_t& green, uint16_t& blue) const
{
    if (mType == kColorTypeRGB16)
    {
        red = mComponents.rgb16[0], green = mComponents.rgb16[1], blue = mComponents.rgb16[2];
        return;
    }
    if (mType == kColorTypeRGB8) // the byte in both halves
    {
        // Multiplying by 257 repeats the byte: 255 gives 65535 and 0x80 gives 0x8080.
        red = static_cast<uint16_t>(mComponents.rgb8[0] * 257);
        green = static_cast<uint16_t>(mComponents.rgb8[1] * 257);
        blue = static_cast<uint16_t>(mComponents.rgb8[2] * 257);
        return;
    }
    float r, g, b;
    GetRGB(r, g, b);
    red = UnitToInteger<uint16_t>(r, 65535);
    green = UnitToInteger<uint16_t>(g, 65535);
    blue = UnitToInteger<uint16_t>(b, 65535);
}

void THXColorV2::GetRGB8(uint8_t& red, uint8_t& green, uint8_t& blue) const
{
    if (mType == kColorTypeRGB8)
    {
        red = mComponents.rgb8[0], green = mComponents.rgb8[1], blue = mComponents.rgb8[2];
        return;
    }
    if (mType == kColorTypeRGB16) // the high byte alone
    {
        // Dropping the low byte truncates: 0x00FF gives 0 and 0xFF00 gives 255, where the float
        // path below would give 1 and 254.
        red = static_cast<uint8_t>(mComponents.rgb16[0] >> 8);
        green = static_cast<uint8_t>(mComponents.rgb16[1] >> 8);
        blue = static_cast<uint8_t>(mComponents.rgb16[2] >> 8);
        return;
    }
    float r, g, b;
    GetRGB(r, g, b);
    red = UnitToInteger<uint8_t>(r, 255);
    green = UnitToInteger<uint8_t>(g, 255);
    blue = UnitToInteger<uint8_t>(b, 255);
}

void THXColorV2::GetHXColor(HXColor& colour) const
{
    uint8_t r, g, b;
    GetRGB8(r, g, b);
    // Goes through GetRGB8, so a 16-bit colour keeps only its high bytes.
    colour = {r, g, b};
}

float THXColorV2::Compare(const THXColorV2& other, TColorType model, float tolerance) const
{
    const Reading mine = Read(*this, model);
    const Reading theirs = Read(other, model);
    // Only the float models honour the tolerance. For the integer models any difference counts and
    // comes back in integer steps, such as 190 for components 200 and 10.
    const bool tolerant = IsFloatModel(model) && tolerance != 0;
    for (int i = 0; i < mine.count; ++i)
    {
        // The float models compare in single precision, as they were read.
        const float d = static_cast<float>(mine.values[i]) - static_cast<float>(theirs.values[i]);
        // The first component that differs decides, so component order (cyan first for CMYK, hue
        // first for HSV) sets the ordering.
        if (tolerant ? std::fabs(d) >= tolerance : d != 0) return d;
    }
    return 0;
}

bool THXColorV2::LessThan(const THXColorV2& other, TColorType model, float tolerance) const
{
    return Compare(other, model, tolerance) < 0;
}

bool THXColorV2::EqualTo(const THXColorV2& other, TColorType model, float tolerance) const
{
    return Compare(other, model, tolerance) == 0;
}

bool THXColorV2::operator<(const THXColorV2& other) const
{
    // Compares in this colour's own model, so a < b and b < a may use different models when the
    // tags differ.
    return LessThan(other, mType, 0);
}

bool THXColorV2::operator==(const THXColorV2& other) const
{
    return EqualTo(other, mType, 0);
}

double THXColorV2::DistanceSquared(const THXColorV2& other, TColorType model) const
{
    const Reading mine = Read(*this, model);
    const Reading theirs = Read(other, model);
    // Components keep the units they were read in, so the integer models give distances in their
    // own steps.
    double sum = 0;
    for (int i = 0; i < mine.count; ++i)
    {
        // Hue is left out when either colour has none; it is not wrapped at 360.
        if (model == kColorTypeHSV && i == 0 && (mine.values[0] == -1 || theirs.values[0] == -1)) continue;
        const double d = mine.values[i] - theirs.values[i];
        sum += d * d;
    }
    return sum;
}

void THXColorV2::BlendAlphaWithColor(uint8_t alpha, const THXColorV2& other)
{
    // This colour stays in the 16-bit model afterwards.
    if (mType != kColorTypeRGB16) Set(kColorTypeRGB16, *this);
    THXColorV2 blend = other;
    if (blend.mType != kColorTypeRGB16) blend.Set(kColorTypeRGB16, other);
    // Example: alpha 25 mixes 0.25 of this colour with 0.75 of other; a component of 65535 against
    // 0 gives 16383.75, which rounds to 16384.
    const double a = std::min<uint8_t>(alpha, 100) / 100.0;
    for (int i = 0; i < 3; ++i)
    {
        const double mixed =
            mComponents.rgb16[i] / 65535.0 * a + blend.mComponents.rgb16[i] / 65535.0 * (1 - a);
        mComponents.rgb16[i] = RoundPinned<uint16_t>(mixed * 65535, 65535);
    }
}

float THXColorV2::ShadeRGBComponent(float component, float factor)
{
    const float x = Pin(component);
    // Example: component 0.2 with factor 0.5 gives 0.6, and with factor -0.5 gives 0.1; factor 0
    // keeps it.
    return factor > 0 ? x + (1 - x) * factor : x + x * factor;
}

void THXColorV2::ShadeColor(const THXColorV2& source, float factor, THXColorV2& result)
{
    const float f = PinShadeFactorInRange(factor);
    float r, g, b;
    // The components are read into locals before result is set, so source may be result.
    source.GetRGB(r, g, b);
    result.SetRGB(ShadeRGBComponent(r, f), ShadeRGBComponent(g, f), ShadeRGBComponent(b, f));
}
