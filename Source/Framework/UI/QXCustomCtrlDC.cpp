/*
 * Implements the drawing context that custom controls paint through. It wraps a draw pad obtained
 * from the SDK, either attached to the platform device of a paint message or made as an offscreen
 * of a given rectangle. If the pad cannot be obtained or set up, the pointer is emptied and
 * drawing calls return without effect. Coordinates arrive local and are shifted by the stored
 * origin before they reach the pad. Pen and brush colors are pushed to the pad on each call:
 * outline pens for lines, frames and text, and brush-colored pens for fills, which restore the
 * outline pen afterwards.
 */
#include "QXCustomCtrlDC.h"

#include "Desktop/Views.h"
#include "Framework/Base/TXUniString.h"
#include "Framework/Base/TextEncoding.h"
#include "Framework/HostAccess/SDKAccess.h"

#include <algorithm>
#include <cstring>

namespace QXFC::QXUI
{
namespace
{
// Pen modes of the pad: shapes and texts.
constexpr int32_t kShapeMode = 2;
constexpr int32_t kTextMode = 1;
constexpr int32_t kNoPattern = -1;

// The int sum is narrowed back to short without any pinning.
short Add16(short a, short b)
{
    return static_cast<short>(a + b);
}
} // namespace

QXCustomCtrlDC::QXCustomCtrlDC(unsigned long word, void* device, short x, short y) : fX(x), fY(y)
{
    fPad.Query(Quadrix::IID_DrawPad);
    // A nonzero result from AttachToDevice counts as failure and empties the pad, so this context
    // then draws nothing.
    if (HasPad() && fPad->AttachToDevice(static_cast<uint32_t>(word), device) != 0)
        fPad = QXCOMPtr<Quadrix::IDrawPad>();
}

QXCustomCtrlDC::QXCustomCtrlDC(short width, short height)
{
    // Width and height give an offscreen at the origin: 80 by 20 gives {0, 0, 20, 80}.
    MakeOffscreen({0, 0, height, width});
}

QXCustomCtrlDC::QXCustomCtrlDC(const ViewRect& rect)
{
    MakeOffscreen(rect);
}

QXCustomCtrlDC::QXCustomCtrlDC(const QXCustomCtrlDC&)
{
}

QXCustomCtrlDC::~QXCustomCtrlDC() = default;

void QXCustomCtrlDC::MakeOffscreen(const ViewRect& rect)
{
    fPad.Query(Quadrix::IID_DrawPad);
    if (!HasPad()) return;
    // On success the clip is set to the whole offscreen rectangle; a nonzero result empties the
    // pad.
    if (fPad->MakeOffscreen(&rect) == 0)
        fPad->SetClipRect(&rect);
    else
        fPad = QXCOMPtr<Quadrix::IDrawPad>();
}

void* QXCustomCtrlDC::GetOSDevice() const
{
    return HasPad() ? fPad->GetDevice() : nullptr;
}

ViewRect QXCustomCtrlDC::Moved(const ViewRect& r) const
{
    // Vertical fields move by fY and horizontal fields by fX: {5, 10, 15, 20} with x 3 and y 7
    // gives {12, 13, 22, 23}.
    return {Add16(r.top, fY), Add16(r.left, fX), Add16(r.bottom, fY), Add16(r.right, fX)};
}

ViewPt QXCustomCtrlDC::Moved(const ViewPt& p) const
{
    return {Add16(p.v, fY), Add16(p.h, fX)};
}

void QXCustomCtrlDC::NormalPen()
{
    const RGBColor fore = fPen.GetColor(), back = fBrush.GetColor();
    fPad->SetPen(fPen.GetSize(), &fore, &back, kShapeMode, kNoPattern);
}

void QXCustomCtrlDC::FillPen()
{
    const RGBColor brush = fBrush.GetColor();
    // The brush color is used as both colors, so a fill takes the brush color throughout.
    fPad->SetPen(fPen.GetSize(), &brush, &brush, kShapeMode, kNoPattern);
}

// ---- Fonts ----

void QXCustomCtrlDC::SelectFont(const QXCustomCtrlFont& font)
{
    if (!HasPad()) return;
    Quadrix::SDrawPadFont record{};
    const TXString& face = font.GetFontName();
    // At most 63 bytes are copied; the rest of the record stays zero from its
    // value-initialization.
    std::memcpy(record.faceName, face.GetCharPtr(), std::min<std::size_t>(face.GetLength(), 63));
    record.size = static_cast<uint32_t>(font.GetFontSize());
    // Each style flag sets its own bit. Outline and shadow are written here, but GetSelectedFont
    // reads back only bold, italic and underline.
    record.style =
        (font.GetItalic() ? Quadrix::kDrawPadItalic : 0) | (font.GetBold() ? Quadrix::kDrawPadBold : 0) |
        (font.GetUnderlined() ? Quadrix::kDrawPadUnderline : 0) |
        (font.GetOutline() ? Quadrix::kDrawPadOutline : 0) | (font.GetShadow() ? Quadrix::kDrawPadShadow : 0);
    fPad->SetFont(&record);
    fPad->SetTextRotation(font.GetRotation(), font.GetBaselineMirror());
}

QXCustomCtrlFont QXCustomCtrlDC::GetSelectedFont() const
{
    QXCustomCtrlFont font;
    if (!HasPad()) return font;
    Quadrix::SDrawPadFont record{};
    fPad->GetFont(&record);
    record.faceName[sizeof record.faceName - 1] = 0; // whatever the pad wrote
    double rotation = 0;
    bool mirror = false;
    fPad->GetTextRotation(rotation, mirror);
    font.SetFont(TXString(record.faceName), record.size);
    font.SetStyle((record.style & Quadrix::kDrawPadBold) != 0, (record.style & Quadrix::kDrawPadItalic) != 0,
                  (record.style & Quadrix::kDrawPadUnderline) != 0);
    font.SetRotation(rotation);
    font.SetBaselineMirror(mirror);
    return font;
}

// ---- Drawing ----

void QXCustomCtrlDC::SetClipRect(const ViewRect& r)
{
    if (!HasPad()) return;
    const ViewRect moved = Moved(r);
    // The clip is given in local coordinates and moved like any drawing.
    fPad->SetClipRect(&moved);
}

void QXCustomCtrlDC::DrawLine(const ViewPt& a, const ViewPt& b)
{
    if (!HasPad()) return;
    NormalPen();
    const ViewPt from = Moved(a), to = Moved(b);
    fPad->MoveTo(from.h, from.v);
    fPad->LineTo(to.h, to.v);
}

void QXCustomCtrlDC::DrawRect(const ViewRect& r)
{
    if (!HasPad()) return;
    NormalPen();
    const ViewRect moved = Moved(r);
    fPad->FrameRect(&moved);
}

void QXCustomCtrlDC::FillRect(const ViewRect& r)
{
    if (!HasPad()) return;
    FillPen();
    const ViewRect moved = Moved(r);
    fPad->FillRect(&moved);
    // Restores the outline pen, so that later drawing with the pad's current pen uses the pen
    // color again.
    NormalPen();
}

long QXCustomCtrlDC::GetStringWidth(const TXString& text) const
{
    int32_t width = 0;
    // The width is 0 without a pad, or when the pad leaves it unset.
    if (HasPad()) fPad->TextWidth(static_cast<const unsigned char*>(text), width);
    return width;
}

long QXCustomCtrlDC::GetStringWidth(const unsigned short* text) const
{
    int32_t width = 0;
    if (HasPad() && text != nullptr) fPad->TextWidthUTF16(text, width);
    return width;
}

void QXCustomCtrlDC::DrawString(const ViewPt& p, const TXString& text)
{
    if (!HasPad()) return;
    NormalPen();
    const ViewPt at = Moved(p);
    fPad->MoveTo(at.h, at.v);
    fPad->DrawText(static_cast<const unsigned char*>(text));
}

void QXCustomCtrlDC::DrawString(const ViewPt& p, const TXString& text, unsigned char r, unsigned char g,
                                unsigned char b)
{
    if (!HasPad()) return;
    const RGBColor color{WidenChannel(r), WidenChannel(g), WidenChannel(b)};
    const RGBColor pen = fPen.GetColor(), brush = fBrush.GetColor();
    // The 8-bit channels are widened for this text only. Afterwards the pen color is set back,
    // still in text mode.
    fPad->SetPen(fPen.GetSize(), &color, &brush, kTextMode, kNoPattern);
    const ViewPt at = Moved(p);
    fPad->MoveTo(at.h, at.v);
    fPad->DrawText(static_cast<const unsigned char*>(text));
    fPad->SetPen(fPen.GetSize(), &pen, &brush, kTextMode, kNoPattern);
}

void QXCustomCtrlDC::DrawString(const ViewPt& p, const unsigned short* text)
{
    if (!HasPad() || text == nullptr) return;
    NormalPen();
    const ViewPt at = Moved(p);
    fPad->MoveTo(at.h, at.v);
    fPad->DrawTextUTF16(text);
}

void QXCustomCtrlDC::DrawString(const ViewPt& p, const unsigned short* text, unsigned char r, unsigned char g,
                                unsigned char b)
{
    if (!HasPad() || text == nullptr) return;
    const RGBColor color{WidenChannel(r), WidenChannel(g), WidenChannel(b)};
    const RGBColor pen = fPen.GetColor(), brush = fBrush.GetColor();
    fPad->SetPen(fPen.GetSize(), &color, &brush, kTextMode, kNoPattern);
    const ViewPt at = Moved(p);
    fPad->MoveTo(at.h, at.v);
    fPad->DrawTextUTF16(text);
    fPad->SetPen(fPen.GetSize(), &pen, &brush, kTextMode, kNoPattern);
}

void QXCustomCtrlDC::DrawString_TXString(const ViewPt& p, const TXString& text)
{
    TXString copy(text);
    // Works on a copy, so the caller's string is unchanged. The copy is decoded with the
    // application's encoding and drawn through the UTF-16 overload.
    copy.MacToAnsi();
    const TXUniString unicode(GetApplicationEncoding(), copy.GetCharPtr());
    DrawString(p, unicode.GetData());
}

void QXCustomCtrlDC::BitBlt(const ViewRect& dest, const QXCustomCtrlDC& src, const ViewPt& from,
                            Quadrix::EDrawPadTransferMode mode)
{
    // The source rectangle has the destination's size and starts at from: a destination 10 wide
    // and 4 high with from at v 2, h 3 gives {2, 3, 6, 13}.
    const ViewRect source{from.v, from.h, Add16(from.v, dest.Height()), Add16(from.h, dest.Width())};
    BitBlt(dest, src, source, mode);
}

void QXCustomCtrlDC::BitBlt(const ViewRect& dest, const QXCustomCtrlDC& src, const ViewRect& srcRect,
                            Quadrix::EDrawPadTransferMode mode)
{
    if (!HasPad() || !src.HasPad()) return;
    const ViewRect moved = Moved(dest);
    // Only the destination is moved by this context's origin; the source rectangle is used as
    // given, in the source pad's own coordinates.
    src.fPad->CopyBits(&srcRect, fPad.Get(), &moved, mode);
}

void QXCustomCtrlDC::DrawSymbolPreview(long symbol, const ViewRect& rect, ECustomDCPreviewMode preview,
                                       ECustomDCRenderMode render)
{
    if (!HasPad()) return;
    // The rectangle reaches the SDK without the origin shift.
    QXFC::SDK().DrawSymbolPreview(fPad.Get(), symbol, rect, preview, render, nullptr);
}

void QXCustomCtrlDC::DrawSymbolPreview(long symbol, const ViewRect& rect, ViewRect& used,
                                       ECustomDCPreviewMode preview, ECustomDCRenderMode render)
{
    if (!HasPad()) return;
    QXFC::SDK().DrawSymbolPreview(fPad.Get(), symbol, rect, preview, render, &used);
}

void QXCustomCtrlDC::DrawIcon(const ViewPt& p, Quadrix::UI::IIcon* icon)
{
    using namespace Desktop;
    if (!HasPad() || icon == nullptr) return;
    int16_t width = 0, height = 0;
    icon->GetSize(width, height);
    // The size is read before the image check. A missing image, or a failed read of it, draws
    // nothing.
    if (!icon->HasImage()) return;
    void* image = nullptr;
    if (icon->GetImage(image) != 0 || image == nullptr) return;
    auto port = static_cast<PortRef>(fPad->GetDevice());
    CGContextRef context = nullptr;
    // The graphics context is borrowed from the pad's port, and nothing between here and its end
    // returns early.
    if (QDBeginCGContext(port, &context) != noErr) return;
    Rect bounds{}, clip{};
    GetPortBounds(port, &bounds);
    GetPortClipBounds(port, &clip);
    // Graphics contexts count y upwards from the port's bottom.
    const float portHeight = static_cast<float>(bounds.bottom - bounds.top);
    // The port's clip is flipped: in a port 300 high, a clip bottom of 250 gives y 50.
    CGContextClipToRect(context, {static_cast<float>(clip.left), portHeight - clip.bottom,
                                  static_cast<float>(clip.right - clip.left),
                                  static_cast<float>(clip.bottom - clip.top)});
    // The icon's top lands at p.v plus fY: with a port 300 high, p.v 10, fY 0 and height 16, y is
    // 274.
    CGContextDrawImage(context,
                       {static_cast<float>(p.h + fX), portHeight - static_cast<float>(p.v + fY + height),
                        static_cast<float>(width), static_cast<float>(height)},
                       static_cast<CGImageRef>(image));
    QDEndCGContext(port, &context);
}

// ---- Paths ----

void QXCustomCtrlDC::DrawSegments()
{
    // Starting at 1, each point flagged lineTo is joined to the point before it; a point without
    // the flag only starts a new segment. Fewer than two points draw nothing.
    for (std::size_t i = 1; i < fPath.size(); ++i)
        if (fPath[i].lineTo) DrawLine({fPath[i - 1].v, fPath[i - 1].h}, {fPath[i].v, fPath[i].h});
}

void QXCustomCtrlDC::AddPathPoints(bool drawSegments)
{
    for (std::size_t i = 0; i < fPath.size(); ++i)
    {
        // Polygon points are moved here, and DrawLine moves its own points, so both follow the
        // same local path.
        const ViewPt point = Moved(ViewPt{fPath[i].v, fPath[i].h});
        fPad->AddPolygonPoint(&point);
        // These segments are drawn before the fill, which is then painted over them.
        if (drawSegments && i > 0 && fPath[i].lineTo)
            DrawLine({fPath[i - 1].v, fPath[i - 1].h}, {fPath[i].v, fPath[i].h});
    }
}

void QXCustomCtrlDC::FillBegunPolygon()
{
    FillPen();
    // The polygon is filled before it is ended, and the outline pen is restored last.
    fPad->FillPolygon();
    fPad->EndPolygon();
    NormalPen();
}

void QXCustomCtrlDC::PathEndDraw()
{
    // Draws only the segments; no polygon is begun.
    if (HasPad()) DrawSegments();
}

void QXCustomCtrlDC::PathEndFill()
{
    // A nonzero BeginPolygon result skips the whole path, both drawing and filling.
    if (!HasPad() || fPad->BeginPolygon() != 0) return;
    AddPathPoints(false);
    FillBegunPolygon();
}

void QXCustomCtrlDC::PathEndDrawAndFill()
{
    if (!HasPad() || fPad->BeginPolygon() != 0) return;
    AddPathPoints(true);
    FillBegunPolygon();
}

void QXCustomCtrlDC::PathEndFillAndDraw()
{
    if (!HasPad() || fPad->BeginPolygon() != 0) return;
    AddPathPoints(false);
    FillBegunPolygon();
    // The segments are drawn after the fill, so they stay visible above it.
    DrawSegments();
}
} // namespace QXFC::QXUI
