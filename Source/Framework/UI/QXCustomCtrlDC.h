// The drawing surface of custom-drawn controls: a current pen, brush and font
// over the host's draw pad, lines, rectangles, texts, polygon paths, copies
// between surfaces, symbol previews and icons. Coordinates are the control's
// 16-bit view coordinates; the context adds its origin offset before they
// reach the pad. Without a pad (none offered, or it refused the surface) the
// context is inert: drawing does nothing and queries answer 0.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/DrawPadInterfaces.h"
#include "Quadrix/UIInterfaces.h"
#include "RGBColor.h"
#include "ViewGeometry.h"

#include <cstdint>
#include <vector>

namespace QXFC::QXUI
{
// 8-bit channels are kept in 16 bits as c x 257.
constexpr uint16_t WidenChannel(unsigned char c)
{
    // Multiplying by 257 spreads 0..255 over the full 16-bit range: 0 stays 0, 255 becomes 65535
    // and 128 becomes 32896. The channel is promoted to int before the multiply, so the largest
    // product, 65535, fits before the cast.
    return static_cast<uint16_t>(c * 257);
}

// A value type for line colour and width. SelectPen copies it into the context, so changing a
// caller's pen afterwards does not change the selected one.
class QXCustomCtrlPen
{
public:
    QXCustomCtrlPen() = default;
    // The channels are widened at construction, so GetColor reports 16-bit values: a pen built
    // from (255, 0, 0) answers red 65535, green 0, blue 0.
    QXCustomCtrlPen(unsigned char r, unsigned char g, unsigned char b, short width = 1)
        : fWidth(width), fColor{WidenChannel(r), WidenChannel(g), WidenChannel(b)}
    {
    }
    virtual ~QXCustomCtrlPen() = default;
    QXCustomCtrlPen(const QXCustomCtrlPen&) = default;
    QXCustomCtrlPen& operator=(const QXCustomCtrlPen&) = default;

    short GetSize() const { return fWidth; }
    void SetSize(short width) { fWidth = width; }
    RGBColor GetColor() const { return fColor; }
    void SetColor(unsigned char r, unsigned char g, unsigned char b)
    {
        fColor = {WidenChannel(r), WidenChannel(g), WidenChannel(b)};
    }

private:
    // A default pen is one unit wide and white, with every channel at 65535.
    short fWidth = 1;
    RGBColor fColor{65535, 65535, 65535};
};

// A value type holding only a fill colour, copied on SelectBrush like the pen. A default brush is
// black, unlike the default pen, which is white.
class QXCustomCtrlBrush
{
public:
    QXCustomCtrlBrush() = default;
    QXCustomCtrlBrush(unsigned char r, unsigned char g, unsigned char b)
        : fColor{WidenChannel(r), WidenChannel(g), WidenChannel(b)}
    {
    }
    virtual ~QXCustomCtrlBrush() = default;
    QXCustomCtrlBrush(const QXCustomCtrlBrush&) = default;
    QXCustomCtrlBrush& operator=(const QXCustomCtrlBrush&) = default;

    RGBColor GetColor() const { return fColor; }
    void SetColor(unsigned char r, unsigned char g, unsigned char b)
    {
        fColor = {WidenChannel(r), WidenChannel(g), WidenChannel(b)};
    }

private:
    RGBColor fColor{0, 0, 0};
};

// A value type describing text by face, size, style flags, rotation and baseline mirroring. A
// default font is Arial at 12 with no style flags, no rotation and no mirroring.
class QXCustomCtrlFont
{
public:
    QXCustomCtrlFont() = default;
    QXCustomCtrlFont(const TXString& face, unsigned long size) : fFace(face), fSize(size) {}
    QXCustomCtrlFont(const TXString& face, unsigned long size, bool bold, bool italic, bool underline)
        : fFace(face), fSize(size), fBold(bold), fItalic(italic), fUnderline(underline)
    {
    }
    QXCustomCtrlFont(const TXString& face, unsigned long size, bool bold, bool italic, bool underline,
                     bool outline, bool shadow)
        : fFace(face), fSize(size), fBold(bold), fItalic(italic), fUnderline(underline), fOutline(outline),
          fShadow(shadow)
    {
    }
    virtual ~QXCustomCtrlFont() = default;
    QXCustomCtrlFont(const QXCustomCtrlFont&) = default;
    QXCustomCtrlFont& operator=(const QXCustomCtrlFont&) = default;

    const TXString& GetFontName() const { return fFace; }
    unsigned long GetFontSize() const { return fSize; }
    void SetFont(const TXString& face, unsigned long size)
    {
        fFace = face;
        fSize = size;
    }
    bool GetBold() const { return fBold; }
    bool GetItalic() const { return fItalic; }
    bool GetUnderlined() const { return fUnderline; }
    bool GetOutline() const { return fOutline; }
    bool GetShadow() const { return fShadow; }
    void SetStyle(bool bold, bool italic, bool underline)
    {
        fBold = bold;
        fItalic = italic;
        fUnderline = underline;
    }
    // This overload sets the first three flags through the three-flag overload and then sets
    // outline and shadow, so both overloads treat the shared flags the same way.
    void SetStyle(bool bold, bool italic, bool underline, bool outline, bool shadow)
    {
        SetStyle(bold, italic, underline);
        fOutline = outline;
        fShadow = shadow;
    }
    double GetRotation() const { return fRotation; }
    // The rotation is stored exactly as given, with no wrapping or range check: 370 stays 370 and
    // -90 stays -90.
    void SetRotation(double degrees) { fRotation = degrees; }
    bool GetBaselineMirror() const { return fMirror; }
    void SetBaselineMirror(bool mirror) { fMirror = mirror; }

private:
    TXString fFace{"Arial"};
    unsigned long fSize = 12;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fOutline = false;
    bool fShadow = false;
    double fRotation = 0.0;
    bool fMirror = false;
};

// Passed unchanged to the host's symbol preview; the values are the host's.
enum ECustomDCPreviewMode : short
{
    eCustomDCPreviewModeTop = 0,
    eCustomDCPreviewModeFront = 1,
};
enum ECustomDCRenderMode : short
{
    eCustomDCRenderModeWireframe = 0,
    eCustomDCRenderModeSolid = 1,
};

class QXCustomCtrlDC
{
public:
    // On the host's paint data, drawing at the origin (x, y).
    QXCustomCtrlDC(unsigned long word, void* device, short x, short y);
    // An offscreen surface of the size, or of the rectangle.
    QXCustomCtrlDC(short width, short height);
    explicit QXCustomCtrlDC(const ViewRect& rect);
    // A copy is inert: a surface belongs to one context.
    QXCustomCtrlDC(const QXCustomCtrlDC&);
    // Assignment changes nothing, so a context keeps its own pad, origin, pen, brush and path even
    // when another context is assigned to it.
    QXCustomCtrlDC& operator=(const QXCustomCtrlDC&) { return *this; }
    virtual ~QXCustomCtrlDC();

    bool HasPad() const { return fPad.Get() != nullptr; }
    void* GetOSDevice() const;
    // These are the origin offsets added before drawing reaches the pad. With an x offset of 10
    // and a y offset of 20, a view point at horizontal 5, vertical 5 reaches the pad at 15, 25.
    short GetXOffset() const { return fX; }
    short GetYOffset() const { return fY; }

    // Selection copies the pen, so the context never refers to the caller's object.
    void SelectPen(const QXCustomCtrlPen& pen) { fPen = pen; }
    void SelectBrush(const QXCustomCtrlBrush& brush) { fBrush = brush; }
    QXCustomCtrlPen GetSelectedPen() const { return fPen; }
    QXCustomCtrlBrush GetSelectedBrush() const { return fBrush; }
    void SelectFont(const QXCustomCtrlFont& font);
    QXCustomCtrlFont GetSelectedFont() const;

    void SetClipRect(const ViewRect& r);
    void DrawLine(const ViewPt& a, const ViewPt& b);
    void DrawRect(const ViewRect& r);
    void FillRect(const ViewRect& r);
    long GetStringWidth(const TXString& text) const;
    long GetStringWidth(const unsigned short* text) const;
    void DrawString(const ViewPt& p, const TXString& text);
    void DrawString(const ViewPt& p, const TXString& text, unsigned char r, unsigned char g, unsigned char b);
    void DrawString(const ViewPt& p, const unsigned short* text);
    void DrawString(const ViewPt& p, const unsigned short* text, unsigned char r, unsigned char g,
                    unsigned char b);
    void DrawString_TXString(const ViewPt& p, const TXString& text);
    void BitBlt(const ViewRect& dest, const QXCustomCtrlDC& src, const ViewPt& from,
                Quadrix::EDrawPadTransferMode mode);
    void BitBlt(const ViewRect& dest, const QXCustomCtrlDC& src, const ViewRect& srcRect,
                Quadrix::EDrawPadTransferMode mode);
    void DrawSymbolPreview(long symbol, const ViewRect& rect, ECustomDCPreviewMode preview,
                           ECustomDCRenderMode render);
    void DrawSymbolPreview(long symbol, const ViewRect& rect, ViewRect& used, ECustomDCPreviewMode preview,
                           ECustomDCRenderMode render);
    void DrawIcon(const ViewPt& p, Quadrix::UI::IIcon* icon);

    // Drops any points left over from an earlier path. Points are only buffered here, and nothing
    // is drawn while they are added.
    void PathBegin() { fPath.clear(); }
    // Arguments arrive as (h, v) but are stored in PathPoint's v-then-h order. A move is stored
    // with lineTo false; PathLineTo stores the same kind of point with lineTo true.
    void PathMoveTo(short h, short v) { fPath.push_back({v, h, false}); }
    void PathLineTo(short h, short v) { fPath.push_back({v, h, true}); }
    void PathEndDraw();
    void PathEndFill();
    void PathEndDrawAndFill();
    void PathEndFillAndDraw();

private:
    // One buffered path point in view coordinates, stored before the origin offset is added.
    // lineTo tells a line segment apart from a move.
    struct PathPoint
    {
        short v;
        short h;
        bool lineTo;
    };

    void MakeOffscreen(const ViewRect& rect);
    ViewRect Moved(const ViewRect& r) const;
    ViewPt Moved(const ViewPt& p) const;
    void NormalPen();
    void FillPen();
    // Adds every path point to the begun polygon, drawing the segments when asked.
    void AddPathPoints(bool drawSegments);
    void DrawSegments();
    void FillBegunPolygon();

    QXCOMPtr<Quadrix::IDrawPad> fPad;
    short fX = 0;
    short fY = 0;
    QXCustomCtrlPen fPen;
    QXCustomCtrlBrush fBrush;
    // Points collected since the last PathBegin. Because PathBegin empties this list, an
    // unfinished path is discarded when the next one begins.
    std::vector<PathPoint> fPath;
};
} // namespace QXFC::QXUI
