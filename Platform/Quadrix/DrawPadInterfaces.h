// The host's draw pad: the surface custom-drawn controls paint on, attached to
// the host's paint data or made as an offscreen surface. Coordinates are 16-bit
// view coordinates. Results of 0 mean success.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"
#include "RGBColor.h"
#include "ViewGeometry.h"

#include <cstddef>
#include <cstdint>

namespace Quadrix
{
inline constexpr QXIID IID_DrawPad = {
    {0x5b, 0x21, 0x0c, 0x7e, 0x64, 0x1a, 0x4f, 0x36, 0x8d, 0x02, 0x9e, 0x41, 0x77, 0xc3, 0x18, 0xa5}};

// How copied bits combine with what is there; the values are the host's.
enum EDrawPadTransferMode : int32_t
{
    eDrawPadTransferCopy = 0,
    eDrawPadTransferOr = 1,
    eDrawPadTransferXor = 2,
};

// Style bits of the font record.
inline constexpr uint32_t kDrawPadItalic = 1;
inline constexpr uint32_t kDrawPadBold = 2;
inline constexpr uint32_t kDrawPadUnderline = 4;
inline constexpr uint32_t kDrawPadOutline = 8;
inline constexpr uint32_t kDrawPadShadow = 16;

// The font as it crosses to the pad: a NUL-terminated face name, a word 0, the
// size and the style bits.
struct SDrawPadFont
{
    char faceName[64];
    uint32_t reserved;
    uint32_t size;
    uint32_t style;
};
static_assert(offsetof(SDrawPadFont, reserved) == 64);
static_assert(offsetof(SDrawPadFont, size) == 68);
static_assert(offsetof(SDrawPadFont, style) == 72);
static_assert(sizeof(SDrawPadFont) == 76);

class IDrawPad : public IQXUnknown
{
public:
    virtual int32_t AttachToDevice(uint32_t word, void* device) = 0;
    virtual int32_t MakeOffscreen(const ViewRect* rect) = 0;
    virtual void SetPen(int16_t width, const RGBColor* fore, const RGBColor* back, int32_t mode,
                        int32_t pattern) = 0;
    virtual void FillRect(const ViewRect* rect) = 0;
    virtual void FrameRect(const ViewRect* rect) = 0;
    virtual void SetClipRect(const ViewRect* rect) = 0;
    // The 8-bit text is length-prefixed.
    virtual void TextWidth(const unsigned char* text, int32_t& width) = 0;
    virtual void DrawText(const unsigned char* text) = 0;
    virtual void MoveTo(int16_t h, int16_t v) = 0;
    virtual void LineTo(int16_t h, int16_t v) = 0;
    virtual void CopyBits(const ViewRect* source, IDrawPad* destination, const ViewRect* destRect,
                          EDrawPadTransferMode mode) = 0;
    virtual int32_t BeginPolygon() = 0;
    virtual void AddPolygonPoint(const ViewPt* point) = 0;
    virtual void EndPolygon() = 0;
    virtual void FillPolygon() = 0;
    virtual void SetFont(const SDrawPadFont* font) = 0;
    virtual void SetTextRotation(double degrees, bool mirror) = 0;
    virtual void GetFont(SDrawPadFont* font) = 0;
    virtual void GetTextRotation(double& degrees, bool& mirror) = 0;
    virtual void* GetDevice() = 0;
    // UTF-16 texts are NUL-terminated.
    virtual void TextWidthUTF16(const uint16_t* text, int32_t& width) = 0;
    virtual void DrawTextUTF16(const uint16_t* text) = 0;
};
} // namespace Quadrix
