/*
 * Implements the recording draw pad and the icon. Each pad call appends one line to the shared log
 * through Record, prefixed with "pad" and the pad's number. Apart from logging, only port handling
 * (AttachToDevice, MakeOffscreen, SetClipRect), the font and rotation state, and the polygon flag
 * have any effect. Text widths are the character count times kCharWidth, never real metrics. A pad
 * deletes itself when Release takes its count to zero, while the icon only counts references.
 */
#include "DrawPad.h"

#include "CustomControlRecords.h"
#include "Desktop/DesktopViews.h"

#include <cstring>
#include <sstream>

namespace StandIn
{
namespace
{
std::string RectText(const ViewRect* r)
{
    // A null rectangle is logged as "null" instead of being dereferenced, so the log still shows
    // the call.
    if (r == nullptr) return "null";
    std::ostringstream out;
    // The order is top, left, bottom, right, the same order used to build desktop ports below.
    out << r->top << ' ' << r->left << ' ' << r->bottom << ' ' << r->right;
    return out.str();
}

std::string ColorText(const RGBColor* c)
{
    if (c == nullptr) return "null";
    std::ostringstream out;
    out << c->red << ',' << c->green << ',' << c->blue;
    return out.str();
}

std::string PascalText(const unsigned char* text)
{
    // The first byte is the length, so at most 255 characters follow, and no terminator is read.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

std::size_t UTF16Length(const uint16_t* text)
{
    std::size_t n = 0;
    if (text != nullptr)
        while (text[n] != 0)
            ++n;
    return n;
}

// The text as ASCII for the log; other characters as '?'.
std::string UTF16Text(const uint16_t* text)
{
    std::string out;
    for (std::size_t i = 0, n = UTF16Length(text); i < n; ++i)
        out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
    return out;
}
} // namespace

RecordingDrawPad::RecordingDrawPad(std::vector<std::string>& log, int32_t number) : mLog(log), mNumber(number)
{
    // This is the default font until SetFont replaces it, and it is what GetFont reports.
    std::strcpy(mFont.faceName, "Arial");
    mFont.size = 12;
}

RecordingDrawPad::~RecordingDrawPad()
{
    // Only a port made by MakeOffscreen is disposed here.
    if (mOwnsPort) DesktopViews::DisposePort(mPort);
}

uint32_t RecordingDrawPad::Release()
{
    // A pad at zero references returns 0 without deleting itself.
    if (mRefs == 0) return 0;
    if (--mRefs > 0) return mRefs;
    // The pad must have been allocated with new, and no pointer to it may be used once this
    // returns.
    delete this;
    return 0;
}

void RecordingDrawPad::Record(const std::string& line)
{
    mLog.push_back("pad" + std::to_string(mNumber) + ' ' + line);
}

int32_t RecordingDrawPad::AttachToDevice(uint32_t word, void* device)
{
    if (device == nullptr) return -1;
    SCustomCtrlPaintRecord paint{};
    // The device is copied as a paint record, and only its surface is kept as the port.
    std::memcpy(&paint, device, sizeof paint);
    mPort = static_cast<Desktop::PortRef>(paint.surface);
    Record("attach " + std::to_string(word) + ' ' + RectText(&paint.area));
    return 0;
}

int32_t RecordingDrawPad::MakeOffscreen(const ViewRect* rect)
{
    // A missing or empty rectangle fails with -1 and leaves the current port in place.
    if (rect == nullptr || rect->IsEmpty()) return -1;
    // A previous offscreen port is disposed before it is replaced, so repeated calls do not pile
    // up ports.
    if (mOwnsPort) DesktopViews::DisposePort(mPort);
    mPort = DesktopViews::NewPort({rect->top, rect->left, rect->bottom, rect->right});
    mOwnsPort = true;
    Record("offscreen " + RectText(rect));
    return 0;
}

void RecordingDrawPad::SetPen(int16_t width, const RGBColor* fore, const RGBColor* back, int32_t mode,
                              int32_t pattern)
{
    Record("pen " + std::to_string(width) + ' ' + ColorText(fore) + ' ' + ColorText(back) + ' ' +
           std::to_string(mode) + ' ' + std::to_string(pattern));
}

void RecordingDrawPad::FillRect(const ViewRect* rect)
{
    Record("fill " + RectText(rect));
}

void RecordingDrawPad::FrameRect(const ViewRect* rect)
{
    Record("frame " + RectText(rect));
}

void RecordingDrawPad::SetClipRect(const ViewRect* rect)
{
    Record("clip " + RectText(rect));
    // The clip is always logged, but it is applied only when both a rectangle and a port exist.
    if (rect != nullptr && mPort != nullptr)
        DesktopViews::SetPortClip(mPort, {rect->top, rect->left, rect->bottom, rect->right});
}

void RecordingDrawPad::TextWidth(const unsigned char* text, int32_t& width)
{
    // Example: a 4-character string gives a width of 4 × 7 = 28.
    width = static_cast<int32_t>(PascalText(text).size()) * kCharWidth;
}

void RecordingDrawPad::DrawText(const unsigned char* text)
{
    Record("text " + PascalText(text));
}

void RecordingDrawPad::MoveTo(int16_t h, int16_t v)
{
    Record("move " + std::to_string(h) + ' ' + std::to_string(v));
}

void RecordingDrawPad::LineTo(int16_t h, int16_t v)
{
    Record("line " + std::to_string(h) + ' ' + std::to_string(v));
}

void RecordingDrawPad::CopyBits(const ViewRect* source, Quadrix::IDrawPad* destination,
                                const ViewRect* destRect, Quadrix::EDrawPadTransferMode mode)
{
    // The destination's number is shown only when it is a RecordingDrawPad, and "?" otherwise. No
    // pixels are moved.
    auto* to = dynamic_cast<RecordingDrawPad*>(destination);
    Record("copy " + RectText(source) + " to pad" + (to != nullptr ? std::to_string(to->Number()) : "?") +
           ' ' + RectText(destRect) + " mode " + std::to_string(mode));
}

int32_t RecordingDrawPad::BeginPolygon()
{
    // A nested BeginPolygon returns -1 and logs nothing. Points sent outside a polygon are dropped
    // by AddPolygonPoint.
    if (mInPolygon) return -1;
    mInPolygon = true;
    Record("polygon");
    return 0;
}

void RecordingDrawPad::AddPolygonPoint(const ViewPt* point)
{
    if (point == nullptr || !mInPolygon) return;
    Record("point " + std::to_string(point->h) + ' ' + std::to_string(point->v));
}

void RecordingDrawPad::EndPolygon()
{
    // Clears the flag and logs even when no polygon was begun.
    mInPolygon = false;
    Record("end-polygon");
}

void RecordingDrawPad::FillPolygon()
{
    Record("fill-polygon");
}

void RecordingDrawPad::SetFont(const Quadrix::SDrawPadFont* font)
{
    if (font == nullptr) return;
    mFont = *font;
    // Forces a terminator into the copied face name so the concatenation below stops within the
    // array.
    mFont.faceName[sizeof mFont.faceName - 1] = 0;
    Record(std::string("font ") + mFont.faceName + ' ' + std::to_string(mFont.size) + ' ' +
           std::to_string(mFont.style));
}

void RecordingDrawPad::SetTextRotation(double degrees, bool mirror)
{
    mRotation = degrees;
    mMirror = mirror;
    std::ostringstream out;
    // With the default stream flags the bool prints as 0 or 1.
    out << "rotation " << degrees << ' ' << mirror;
    Record(out.str());
}

void RecordingDrawPad::GetFont(Quadrix::SDrawPadFont* font)
{
    if (font != nullptr) *font = mFont;
}

void RecordingDrawPad::GetTextRotation(double& degrees, bool& mirror)
{
    degrees = mRotation;
    mirror = mMirror;
}

void RecordingDrawPad::TextWidthUTF16(const uint16_t* text, int32_t& width)
{
    width = static_cast<int32_t>(UTF16Length(text)) * kCharWidth;
}

void RecordingDrawPad::DrawTextUTF16(const uint16_t* text)
{
    Record("utext " + UTF16Text(text));
}

int32_t StandInIcon::GetImage(void*& image)
{
    if (!mHasImage) return -1;
    // Returns the icon's own address, so the result identifies the icon and is not pixel data.
    image = this; // an opaque image reference the desktop only passes on
    return 0;
}
} // namespace StandIn
