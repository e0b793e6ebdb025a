// The host's colour value: a model tag and the colour's components in that
// model, with conversions between the five models. Float components are single
// precision and every conversion computes in single precision, except blending
// and distances, which work in double.
#pragma once

#include "HXColor.h"

#include <cstdint>

enum TColorType : int32_t
{
    kColorTypeCMYK = 0,
    kColorTypeRGB = 1,
    kColorTypeHSV = 2,
    kColorTypeRGB16 = 3, // RGB with 16-bit components
    kColorTypeRGB8 = 4,  // RGB with 8-bit components
};

class THXColorV2
{
public:
    // Black in the RGB model.
    THXColorV2();
    // CMYK takes a, b, c and d; RGB and HSV a, b and c; the integer models round a,
    // b and c half up after pinning them into their component range. An unknown
    // type gives black.
    THXColorV2(TColorType type, float a, float b, float c, float d = 0);

    static float PinUnitComponentInRange(float x);
    // -1 (no hue) stays; otherwise a hue in [0, 360).
    static float PinHueComponentInRange(float h);
    static uint16_t PinHXColorComponentInRange(uint16_t x);
    static float PinShadeFactorInRange(float f);

    TColorType GetColorType() const { return mType; }

    void SetCMYK(float cyan, float magenta, float yellow, float black);
    void SetRGB(float red, float green, float blue);
    void SetHSV(float hue, float saturation, float value);
    void SetHXColor(const HXColor& colour);
    // This colour becomes source converted into the model type; source may be this
    // colour. An unknown type changes nothing.
    void Set(TColorType type, const THXColorV2& source);

    void GetRGB(float& red, float& green, float& blue) const;
    void GetCMYK(float& cyan, float& magenta, float& yellow, float& black) const;
    void GetHSV(float& hue, float& saturation, float& value) const;
    void GetRGB16(uint16_t& red, uint16_t& green, uint16_t& blue) const;
    void GetRGB8(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    void GetHXColor(HXColor& colour) const;

    // The first component difference (this - other) in the given model whose size
    // reaches the tolerance; with tolerance 0 the first non-zero one; 0 when none.
    // The integer models ignore the tolerance.
    float Compare(const THXColorV2& other, TColorType model, float tolerance) const;
    bool LessThan(const THXColorV2& other, TColorType model, float tolerance) const;
    bool EqualTo(const THXColorV2& other, TColorType model, float tolerance) const;
    bool operator<(const THXColorV2& other) const;
    bool operator==(const THXColorV2& other) const;
    double DistanceSquared(const THXColorV2& other, TColorType model) const;

    // alpha is the percentage of this colour (pinned to 100); the result is in the
    // 16-bit RGB model.
    void BlendAlphaWithColor(uint8_t alpha, const THXColorV2& other);
    // Towards white for a positive factor, towards black otherwise.
    static float ShadeRGBComponent(float component, float factor);
    static void ShadeColor(const THXColorV2& source, float factor, THXColorV2& result);

private:
    union Components
    {
        float cmyk[4];
        float rgb[3];
        float hsv[3];
        uint16_t rgb16[3];
        uint8_t rgb8[3];
    };

    TColorType mType = kColorTypeRGB;
    Components mComponents{};
};
static_assert(sizeof(THXColorV2) == 20);
