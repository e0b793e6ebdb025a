/*
 * Draws a control's schematic mock-up while its object regenerates, and stores the measured extent
 * as the visible width and height. DrawMockUp picks a drawer by kind class. Each drawer measures a
 * text block, draws shapes around it with the origin at the top left and y negative downward, and
 * returns the text that the ID marker is placed after. Measure counts failed blocks in
 * sUnmeasured. DrawMockUp resets that count and, when it is nonzero, restores the saved size and
 * corner.
 */
#include "MockUp.h"

#include "CommonControl.h"
#include "ControlData.h"
#include "DBControl.h"
#include "DialogBuilder/Controls/NameTools.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Math/QXPolygon2D.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXArcObj.h"
#include "Framework/Objects/QXLine2DObj.h"
#include "Framework/Objects/QXObjectAttr.h"
#include "Framework/Objects/QXPolygon2DObj.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace DialogBuilder::Controls
{
using QXFC::Math::QXPoint2D;

namespace
{
// A measured text block: its handle and extent (0 by 0 when it has none).
struct SText
{
    TQObjectHandle handle = nullptr;
    double w = 0.0;
    double h = 0.0;
};

// Texts the host could not make a block for (memory) since the drawing began:
// such a text measures nothing, which is not an empty text's size.
int sUnmeasured = 0;

SText Measure(const TXString& text)
{
    SText t;
    const WorldPt origin{0.0, 0.0};
    t.handle =
        AsObject(HX_CreateTextBlock(gCBP, static_cast<const unsigned char*>(text), &origin, false, 0.0));
    // An empty text that makes no block is not counted; it simply measures 0 by 0.
    if (t.handle == nullptr && !text.IsEmpty()) ++sUnmeasured;
    // Starts inverted, left beyond right and bottom beyond top, so a box the host leaves unset
    // keeps the size 0 by 0.
    WorldRect box{-kMaxOutOfRangeWorldCoord, kMaxOutOfRangeWorldCoord, kMaxOutOfRangeWorldCoord,
                  -kMaxOutOfRangeWorldCoord};
    HX_GetObjectBounds(gCBP, t.handle, &box);
    if (box.left > box.right || box.bottom > box.top) return t;
    t.w = box.right - box.left;
    t.h = box.top - box.bottom;
    return t;
}

// Whole units toward zero; what is not a number or does not fit is clamped.
int32_t Trunc(double value)
{
    if (std::isnan(value)) return 0;
    if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    // Example: 12.9 gives 12, -2.7 gives -2, NaN gives 0 and 1e12 gives the int32 maximum.
    return static_cast<int32_t>(std::trunc(value));
}

TQObjectHandle Polygon(std::initializer_list<QXPoint2D> points, bool closed)
{
    QXFC::Math::QXPolygon2D polygon;
    for (const QXPoint2D& p : points)
        polygon.AddVertex(p);
    QXFC::QXObjects::QXPolygon2DObj object(polygon);
    object.SetClosed(closed);
    return object;
}

TQObjectHandle Box(double w, double h)
{
    return Polygon({{0, 0}, {w, 0}, {w, -h}, {0, -h}}, true);
}

void Solid(TQObjectHandle h)
{
    QXFC::QXObjects::QXObjectAttr attributes(h);
    attributes.SetFillSolid();
    attributes.SetPenSolid();
}

void NoFill(TQObjectHandle h)
{
    QXFC::QXObjects::QXObjectAttr attributes(h);
    attributes.SetFillNone();
    attributes.SetPenSolid();
}

TXString ScriptText(const TXString& label)
{
    return CNameTools(label).GetKXString();
}

TQObjectHandle Circle(double cx, double cy, double r)
{
    const WorldRect box{cy + r, cx - r, cy - r, cx + r};
    return AsObject(HX_CreateOval(gCBP, &box));
}

// A label beside a box or a button of the text's height.
TQObjectHandle Checkable(CControlData& data, bool round)
{
    SText label = Measure(ScriptText(data.fLabel));
    CCommonControl::SetDefaultAttributes(label.handle, false);
    const double h = label.h;
    // The label starts 1.5 h to the right, after the h-wide mark and a half-h gap. For example, h
    // = 10 puts it at x 15 and makes the width w + 15.
    HX_MoveObject(gCBP, label.handle, 1.5 * h, 0.0);
    data.fVisControlWidth = Trunc(label.w + 1.5 * h);
    data.fVisControlHeight = Trunc(h);
    if (round)
    {
        // The outer circle fills the h-by-h square at the left. The dot's radius, h/2 - h/5, is
        // 0.3 h, or 3 for h = 10.
        const TQObjectHandle outer = Circle(h / 2, -h / 2, h / 2);
        CCommonControl::SetDefaultAttributes(outer, true);
        if (data.fBValue)
        {
            const TQObjectHandle dot = Circle(h / 2, -h / 2, h / 2 - h / 5);
            CCommonControl::SetDefaultAttributes(dot, true);
            QXFC::QXObjects::QXObjectAttr(dot).SetFillBackColor(QXFC::Tools::CRGBColor(0, 0, 0));
        }
        return label.handle;
    }
    QXFC::Math::QXPolygon2D square;
    for (const QXPoint2D& p : {QXPoint2D(0, 0), QXPoint2D(h, 0), QXPoint2D(h, -h), QXPoint2D(0, -h)})
        square.AddVertex(p);
    QXFC::QXObjects::QXPolygon2DObj box(square);
    CCommonControl::SetDefaultAttributes(box, true);
    if (data.fBValue)
    {
        // Two diagonals inset by h/10 draw the check as an X inside the box.
        const double d = h / 10;
        CCommonControl::SetDefaultAttributes(QXFC::QXObjects::QXLine2DObj(d, -d, h - d, -(h - d)), false);
        CCommonControl::SetDefaultAttributes(QXFC::QXObjects::QXLine2DObj(h - d, -d, d, -(h - d)), false);
    }
    box.SetClosed(true);
    return label.handle;
}

TQObjectHandle PushButton(CControlData& data)
{
    // Made before the label so that it lies under it without reordering. Its eight vertices are
    // placed once the label's size is known.
    const TQObjectHandle polygon =
        Polygon({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, true);
    CCommonControl::SetDefaultAttributes(polygon, true);
    SText label = Measure(ScriptText(data.fLabel));
    CCommonControl::SetDefaultAttributes(label.handle, false);
    // Padding is a fifth of the text height on each side. For example, a label 50 by 15 gives d =
    // 3, width 56 and height 15.
    const double d = label.h / 5;
    data.fVisControlWidth = Trunc(2 * d + label.w);
    data.fVisControlHeight = Trunc(label.h);
    HX_MoveObject(gCBP, label.handle, d, 0.0);
    const double W = data.fVisControlWidth, H = data.fVisControlHeight;
    // The corners are cut by a third of the height, 5 in the example, which makes an octagon. The
    // vertices are passed as 1 to 8.
    const double c = static_cast<double>(data.fVisControlHeight / 3);
    const QXPoint2D corners[] = {{0, -c},     {c, 0},      {W - c, 0}, {W, -c},
                                 {W, -H + c}, {W - c, -H}, {c, -H},    {0, -H + c}};
    for (int i = 0; i < 8; ++i)
    {
        const WorldPt pt = corners[i];
        HX_SetVertex(gCBP, polygon, static_cast<short>(i + 1), &pt, 0, 0.0, true);
    }
    return label.handle;
}

// The text measured before the box that it sizes goes after it, drawn above it:
// the block is moved rather than made a second time.
void DrawAbove(TQObjectHandle text, TQObjectHandle below)
{
    if (text != nullptr && below != nullptr) HX_InsertObjectAfter(gCBP, text, below);
}

// A box around the kind name (or another text), sized by the text and drawn under it.
TQObjectHandle Boxed(CControlData& data, const TXString& text, double wf, double hf, bool square, bool solid,
                     bool filledText)
{
    const SText label = Measure(text);
    // Example: a list's kind name 40 by 10 with factors 2 and 5 gives 80 by 50. Square kinds reuse
    // the width as the height.
    data.fVisControlWidth = Trunc(wf * label.w);
    data.fVisControlHeight = square ? data.fVisControlWidth : Trunc(hf * label.h);
    const TQObjectHandle box = Box(data.fVisControlWidth, data.fVisControlHeight);
    if (solid)
        Solid(box);
    else
        CCommonControl::SetDefaultAttributes(box, false);
    // The box was made after the text, so the text is moved after it to stay visible on top.
    DrawAbove(label.handle, box);
    if (filledText)
        CCommonControl::SetDefaultAttributes(label.handle, true);
    else
        NoFill(label.handle);
    return label.handle;
}

TQObjectHandle Group(CControlData& data)
{
    // The kind name sizes the frame; only a framed group shows it.
    const SText measured = Measure(data.fType);
    // Deleted at once when the group is unframed, but its measured size still sets the margin and
    // the minimum extent below.
    if (!data.fHasFrame) HX_DeleteObject(gCBP, measured.handle, false);
    // m is half the text height. The stored corner plus m gives the frame, which is at least the
    // text's size.
    const double m = measured.h / 2;
    const QXPoint2D size = data.fControlPoints[2];
    int32_t W = Trunc(size.x + m);
    int32_t H = Trunc(std::fabs(static_cast<double>(Trunc(size.y))) + m);
    if (W < Trunc(measured.w)) W = Trunc(measured.w);
    if (H < Trunc(measured.h)) H = Trunc(measured.h);
    data.fVisControlWidth = W;
    data.fVisControlHeight = H;
    const TQObjectHandle frame = Box(W, H);
    CCommonControl::SetDefaultAttributes(frame, false);
    TQObjectHandle label = nullptr;
    if (data.fHasFrame)
    {
        label = measured.handle;
        DrawAbove(label, frame);
        CCommonControl::SetDefaultAttributes(label, true);
    }
    else
    {
        // An unframed group shows only a red, unfilled outline and returns no text, so no ID
        // marker is placed.
        NoFill(frame);
        QXFC::QXObjects::QXObjectAttr(frame).SetPenForeColor(QXFC::Tools::CRGBColor(255, 0, 0));
    }
    // Stores the corner back inside the margin. Example: corner (100, -40) with text 30 by 10
    // gives m 5, a frame 105 by 45 and the same corner. Corner (10, -4) gives a frame 30 by 10 and
    // corner (25, -5).
    data.fControlPoints[2] = QXPoint2D(W - m, -(H - m));
    return label;
}
} // namespace

void DrawMockUp(CCommonControl& definition, CControlData& data, EKindClass kindClass)
{
    definition.DefaultUpdate();
    // A text that could not be measured keeps the size the control had.
    sUnmeasured = 0;
    // Saved before any drawer overwrites them, for the restore below.
    const int32_t width = data.fVisControlWidth, height = data.fVisControlHeight;
    const QXPoint2D corner = data.fControlPoints[2];
    TQObjectHandle text = nullptr;
    // Kinds without a case draw nothing, return no text and keep their size.
    switch (kindClass)
    {
    case EKindClass::CPushButtonControl:
        text = PushButton(data);
        break;
    case EKindClass::CCheckButtonControl:
        text = Checkable(data, false);
        break;
    case EKindClass::CRadioButtonControl:
        text = Checkable(data, true);
        break;
    case EKindClass::CStaticTextControl:
    case EKindClass::CSeparatorControl:
    {
        // A separator shows its kind name, and static text shows its label in script form.
        const SText label =
            Measure(kindClass == EKindClass::CSeparatorControl ? data.fType : ScriptText(data.fLabel));
        CCommonControl::SetDefaultAttributes(label.handle, false);
        data.fVisControlWidth = Trunc(label.w);
        data.fVisControlHeight = Trunc(label.h);
        text = label.handle;
        break;
    }
    case EKindClass::CEditControl:
    {
        // More than one line makes the box five text heights tall.
        const bool multi = data.fCtrlLinesCnt.atoi() > 1;
        text = Boxed(data, data.fType, 1, multi ? 5 : 1, false, false, true);
        break;
    }
    case EKindClass::CPopupControl:
    case EKindClass::CSliderControl:
        text = Boxed(data, data.fType, 1, 1, false, true, false);
        break;
    case EKindClass::CListControl:
    case EKindClass::CCustomControl:
    case EKindClass::CSymbolDisplayControl:
    case EKindClass::CTreeControl:
        text = Boxed(data, data.fType, 2, 5, false, true, false);
        break;
    case EKindClass::CImagePanelControl:
        text = Boxed(data, "<image panel>", 1, 1, true, true, false);
        break;
    case EKindClass::CImagePopupControl:
        text = Boxed(data, "<image popup>", 1, 1, true, true, false);
        break;
    case EKindClass::CGroupControl:
        text = Group(data);
        break;
    }
    // One failed text restores the width, height and corner together, even if other texts
    // measured.
    if (sUnmeasured != 0)
    {
        data.fVisControlWidth = width;
        data.fVisControlHeight = height;
        data.fControlPoints[2] = corner;
    }
    // Without a marker there is nothing to place after the text.
    const TQObjectHandle marker = definition.GetControlIDMarker();
    // The marker goes after the text so that it draws above it.
    if (marker != nullptr && text != nullptr) HX_InsertObjectAfter(gCBP, marker, text);
    definition.GetControl().UpdateHandlesData();
}
} // namespace DialogBuilder::Controls
