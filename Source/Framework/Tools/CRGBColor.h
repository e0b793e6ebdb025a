// A colour with the platform's 16-bit channels. An 8-bit channel v is kept as
// v * 257 (the byte in both halves) and read back as the high byte; palette
// indexes, CMYK, a "r,g,b" text and blends convert through it.
#pragma once

#include "Framework/Base/TXString.h"
#include "RGBColor.h"

#include <cstdint>

namespace QXFC::Tools
{
class CRGBColor : public RGBColor
{
public:
    CRGBColor(); // black
    CRGBColor(uint8_t red, uint8_t green, uint8_t blue);
    CRGBColor(float cyan, float magenta, float yellow, float black);
    explicit CRGBColor(const TXString& text);
    CRGBColor(const RGBColor& color);
    CRGBColor(const CRGBColor& color);
    // A colour of the host's palette.
    explicit CRGBColor(unsigned short colorIndex);
    // `percent` of the way from `from` to `to` per 8-bit channel; not limited to 0..100.
    CRGBColor(const CRGBColor& from, const CRGBColor& to, double percent);
    virtual ~CRGBColor();

    CRGBColor& operator=(const RGBColor& color);
    CRGBColor& operator=(const CRGBColor& color);
    bool operator==(const CRGBColor& other) const;
    bool operator!=(const CRGBColor& other) const { return !(*this == other); }

    uint8_t GetRed() const { return static_cast<uint8_t>(red >> 8); }
    uint8_t GetGreen() const { return static_cast<uint8_t>(green >> 8); }
    uint8_t GetBlue() const { return static_cast<uint8_t>(blue >> 8); }
    void SetRed(uint8_t value) { red = Widen(value); }
    void SetGreen(uint8_t value) { green = Widen(value); }
    void SetBlue(uint8_t value) { blue = Widen(value); }

    void SetColor(uint8_t red, uint8_t green, uint8_t blue);
    void SetColor(unsigned short colorIndex);
    void SetColor(float cyan, float magenta, float yellow, float black);
    // "r,g,b": each part's number pinned to 0..255; parts after the third are
    // ignored. With fewer than three parts the colour stays and false comes back.
    bool SetColor(const TXString& text);

    void GetColor(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    void GetColor(float& cyan, float& magenta, float& yellow, float& black) const;
    // "r,g,b" of the 8-bit channels.
    TXString GetColor() const;

    // The host palette index. With `swapOnBlackBackground`, while the drawing is
    // shown on black, pure black and pure white trade indexes so that a pen stays visible.
    short GetColorIndex(bool swapOnBlackBackground) const;

    // The colour that shows on the drawing's background, and the background itself.
    void SetFrontColor();
    void SetBackgroundColor();

    static constexpr uint16_t Widen(uint8_t value) { return static_cast<uint16_t>(value * 257); }
    // A channel value computed in a wider type, pinned into 0..255 (NaN gives 0).
    static uint8_t PinChannel(double value);
    // Whether the host shows the drawing on a black background.
    static bool IsBlackBackground();
};
} // namespace QXFC::Tools
