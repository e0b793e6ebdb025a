/*
 * Each accessor reads or writes one attribute through Either, which calls the host's object form
 * when a handle is bound and the document-default form otherwise. Colours are changed by reading
 * the whole four-index colour record and writing it back with one slot replaced. Arrow sizes in
 * millimetres are converted to and from the host's inches here. Markers and fill points are
 * refused without a handle. The pen and fill shortcuts also walk group members. ApplyToObject
 * copies the attributes by reading them here and writing them through a second accessor bound to
 * the target.
 */
#include "Framework/Objects/QXObjectAttr.h"

#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXObjectIterator.h"

namespace QXFC::QXObjects
{
namespace
{
constexpr short kPenNone = 0;
constexpr short kPenSolid = 2;
constexpr int32_t kFillNone = 0;
constexpr int32_t kFillSolid = 1;
// The host keeps arrow-head sizes in inches.
constexpr double kMillimetresPerInch = 25.4;
} // namespace

// ---- Colours ----

HXColorRecord QXObjectAttr::GetColors() const
{
    // The record starts all zero, so any slot the host leaves unwritten reads as palette index 0.
    HXColorRecord colors{};
    Either(&ISDK::GetColors, &ISDK::GetDefaultColors, colors);
    return colors;
}

// The slot pointer picks one of the four indexes. The signed index passes through unsigned short,
// so -1 would reach CRGBColor as 65535.
Tools::CRGBColor QXObjectAttr::GetColor(int16_t HXColorRecord::*slot) const
{
    return Tools::CRGBColor(static_cast<unsigned short>(GetColors().*slot));
}

// Read-modify-write: without the read first, the other three slots would be written back as zeros
// instead of their current indexes.
bool QXObjectAttr::SetColor(int16_t HXColorRecord::*slot, const Tools::CRGBColor& color)
{
    HXColorRecord colors = GetColors();
    colors.*slot = color.GetColorIndex(true);
    return Either(&ISDK::SetColors, &ISDK::SetDefaultColors, colors);
}

// clang-format off
Tools::CRGBColor QXObjectAttr::GetPenForeColor() const { return GetColor(&HXColorRecord::penFore); }
Tools::CRGBColor QXObjectAttr::GetPenBackColor() const { return GetColor(&HXColorRecord::penBack); }
Tools::CRGBColor QXObjectAttr::GetFillForeColor() const { return GetColor(&HXColorRecord::fillFore); }
Tools::CRGBColor QXObjectAttr::GetFillBackColor() const { return GetColor(&HXColorRecord::fillBack); }
bool QXObjectAttr::SetPenForeColor(const Tools::CRGBColor& color) { return SetColor(&HXColorRecord::penFore, color); }
bool QXObjectAttr::SetPenBackColor(const Tools::CRGBColor& color) { return SetColor(&HXColorRecord::penBack, color); }
bool QXObjectAttr::SetFillForeColor(const Tools::CRGBColor& color) { return SetColor(&HXColorRecord::fillFore, color); }
bool QXObjectAttr::SetFillBackColor(const Tools::CRGBColor& color) { return SetColor(&HXColorRecord::fillBack, color); }

// ---- By-class flags ----

bool QXObjectAttr::GetPenColorByClass() const { return Either(&ISDK::GetPenColorByClass, &ISDK::GetDefaultPenColorByClass) != 0; }
bool QXObjectAttr::SetPenColorByClass() { return Either(&ISDK::SetPenColorByClass, &ISDK::SetDefaultPenColorByClass); }
bool QXObjectAttr::GetFillColorByClass() const { return Either(&ISDK::GetFillColorByClass, &ISDK::GetDefaultFillColorByClass) != 0; }
bool QXObjectAttr::SetFillColorByClass() { return Either(&ISDK::SetFillColorByClass, &ISDK::SetDefaultFillColorByClass); }
bool QXObjectAttr::GetPenPatternByClass() const { return Either(&ISDK::GetPenPatternByClass, &ISDK::GetDefaultPenPatternByClass) != 0; }
bool QXObjectAttr::SetPenPatternByClass() { return Either(&ISDK::SetPenPatternByClass, &ISDK::SetDefaultPenPatternByClass); }
bool QXObjectAttr::GetFillPatternByClass() const { return Either(&ISDK::GetFillPatternByClass, &ISDK::GetDefaultFillPatternByClass) != 0; }
bool QXObjectAttr::SetFillPatternByClass() { return Either(&ISDK::SetFillPatternByClass, &ISDK::SetDefaultFillPatternByClass); }
bool QXObjectAttr::GetLineWeightByClass() const { return Either(&ISDK::GetLineWeightByClass, &ISDK::GetDefaultLineWeightByClass) != 0; }
bool QXObjectAttr::SetLineWeightByClass() { return Either(&ISDK::SetLineWeightByClass, &ISDK::SetDefaultLineWeightByClass); }
bool QXObjectAttr::GetArrowByClass() const { return Either(&ISDK::GetArrowByClass, &ISDK::GetDefaultArrowByClass) != 0; }
bool QXObjectAttr::SetArrowByClass() { return Either(&ISDK::SetArrowByClass, &ISDK::SetDefaultArrowByClass); }

// ---- Patterns, line weight, opacity ----

QXPattern QXObjectAttr::GetPenPattern() const { return QXPattern(Either(&ISDK::GetPenPattern, &ISDK::GetDefaultPenPattern)); }
// The pen pattern goes to the host as a short and the fill pattern as a 32-bit value, each
// matching its host call.
bool QXObjectAttr::SetPenPattern(const QXPattern& pattern) { return Either(&ISDK::SetPenPattern, &ISDK::SetDefaultPenPattern, static_cast<short>(pattern)); }
QXPattern QXObjectAttr::GetFillPattern() const { return QXPattern(Either(&ISDK::GetFillPattern, &ISDK::GetDefaultFillPattern)); }
bool QXObjectAttr::SetFillPattern(const QXPattern& pattern) { return Either(&ISDK::SetFillPattern, &ISDK::SetDefaultFillPattern, static_cast<int32_t>(pattern)); }
// Mils are thousandths of an inch, so 10 mils is 0.01 inch.
short QXObjectAttr::GetLineWeightInMils() const { return Either(&ISDK::GetLineWeight, &ISDK::GetDefaultLineWeight); }
bool QXObjectAttr::SetLineWeightInMils(short mils) { return Either(&ISDK::SetLineWeight, &ISDK::SetDefaultLineWeight, mils); }
uint8_t QXObjectAttr::GetOpacity() const { return Either(&ISDK::GetOpacity, &ISDK::GetDefaultOpacity); }
bool QXObjectAttr::SetOpacity(uint8_t opacity) { return Either(&ISDK::SetOpacity, &ISDK::SetDefaultOpacity, opacity); }
// clang-format on

// ---- Arrow heads ----

template <class Size>
int32_t QXObjectAttr::GetArrows(void (ISDK::*objectForm)(TQObjectHandle, Boolean&, Boolean&, int32_t&, Size&),
                                void (ISDK::*documentForm)(Boolean&, Boolean&, int32_t&, Size&),
                                bool& atStart, bool& atEnd, Size& size) const
{
    // All outputs are zero-initialised, so whatever the host leaves unwritten comes back as 0 or
    // false rather than as indeterminate values.
    Boolean start = 0;
    Boolean end = 0;
    int32_t style = 0;
    Size hostSize = 0;
    // Either also serves these void host calls. The host writes into the host-typed temporaries,
    // which are then copied into the caller's bool and Size outputs.
    Either(objectForm, documentForm, start, end, style, hostSize);
    atStart = start != 0;
    atEnd = end != 0;
    size = hostSize;
    return style;
}

int32_t QXObjectAttr::GetArrowHeads(bool& atStart, bool& atEnd, short& size) const
{
    return GetArrows(&ISDK::GetArrowHeads, &ISDK::GetDefaultArrowHeads, atStart, atEnd, size);
}

// Example: a stored 0.125 inch comes back as 0.125 × 25.4 = 3.175 mm.
int32_t QXObjectAttr::GetArrowHeads(bool& atStart, bool& atEnd, double& size) const
{
    const int32_t style =
        GetArrows(&ISDK::GetArrowHeadsN, &ISDK::GetDefaultArrowHeadsN, atStart, atEnd, size);
    size *= kMillimetresPerInch;
    return style;
}

// The short form passes the size through unchanged, in the host's own units.
bool QXObjectAttr::SetArrowHeads(int32_t style, bool atStart, bool atEnd, short size)
{
    return Either(&ISDK::SetArrowHeads, &ISDK::SetDefaultArrowHeads, Boolean(atStart), Boolean(atEnd), style,
                  size);
}

bool QXObjectAttr::SetArrowHeads(int32_t style, bool atStart, bool atEnd, double size)
{
    // Example: 5 mm is sent as 5 / 25.4 ≈ 0.19685 inch.
    return Either(&ISDK::SetArrowHeadsN, &ISDK::SetDefaultArrowHeadsN, Boolean(atStart), Boolean(atEnd),
                  style, size / kMillimetresPerInch);
}

// ---- Markers and fill points: objects only ----

short QXObjectAttr::GetMarker(short& value1, short& value2, bool& atStart, bool& atEnd) const
{
    short style = 0;
    value1 = 0;
    value2 = 0;
    atStart = false;
    atEnd = false;
    if (mHandle == nullptr) return style;
    Boolean start = 0;
    Boolean end = 0;
    // The host writes the style and both values straight into the outputs. Only the two flags go
    // through Boolean temporaries.
    QXFC::SDK().GetMarker(mHandle, style, value1, value2, start, end);
    atStart = start != 0;
    atEnd = end != 0;
    return style;
}

bool QXObjectAttr::SetMarker(unsigned short style, short value1, short value2, bool atStart, bool atEnd)
{
    if (mHandle == nullptr) return false;
    return QXFC::SDK().SetMarker(mHandle, style, value1, value2, atStart, atEnd);
}

Math::QXPoint2D QXObjectAttr::GetFillPoint(bool (ISDK::*get)(TQObjectHandle, WorldPt&)) const
{
    // The point is seeded with the maximum legal coordinate, so a value that survives the call
    // shows that the host did not write the point.
    WorldPt point = {kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    if (mHandle != nullptr) (QXFC::SDK().*get)(mHandle, point);
    return Math::QXPoint2D(point);
}

bool QXObjectAttr::SetFillPoint(bool (ISDK::*set)(TQObjectHandle, const WorldPt&),
                                const Math::QXPoint2D& point)
{
    if (mHandle == nullptr) return false;
    return (QXFC::SDK().*set)(mHandle, static_cast<const WorldPt&>(point));
}

// clang-format off
Math::QXPoint2D QXObjectAttr::GetFillOriginPoint() const { return GetFillPoint(&ISDK::GetFillOriginPoint); }
Math::QXPoint2D QXObjectAttr::GetFillIAxisEndPoint() const { return GetFillPoint(&ISDK::GetFillIAxisEndPoint); }
Math::QXPoint2D QXObjectAttr::GetFillJAxisEndPoint() const { return GetFillPoint(&ISDK::GetFillJAxisEndPoint); }
bool QXObjectAttr::SetFillOriginPoint(const Math::QXPoint2D& point) { return SetFillPoint(&ISDK::SetFillOriginPoint, point); }
bool QXObjectAttr::SetFillIAxisEndPoint(const Math::QXPoint2D& point) { return SetFillPoint(&ISDK::SetFillIAxisEndPoint, point); }
bool QXObjectAttr::SetFillJAxisEndPoint(const Math::QXPoint2D& point) { return SetFillPoint(&ISDK::SetFillJAxisEndPoint, point); }
// clang-format on

void QXObjectAttr::GetFillPoints(Math::QXPoint2D& origin, Math::QXPoint2D& iAxisEnd,
                                 Math::QXPoint2D& jAxisEnd) const
{
    // All three points are seeded the same way, and one host call fills them together.
    WorldPt points[3];
    for (WorldPt& p : points)
        p = {kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    if (mHandle != nullptr) QXFC::SDK().GetFillPoints(mHandle, points[0], points[1], points[2]);
    origin = Math::QXPoint2D(points[0]);
    iAxisEnd = Math::QXPoint2D(points[1]);
    jAxisEnd = Math::QXPoint2D(points[2]);
}

// ---- Pattern shortcuts ----

bool QXObjectAttr::SetPatternDeep(bool fill, int32_t pattern)
{
    // The answer reflects only this object's own setter. Member results are ignored, so a group
    // whose own pattern was set answers true even if a member's setter failed.
    const bool result = fill ? SetFillPattern(QXPattern(pattern)) : SetPenPattern(QXPattern(short(pattern)));
    if (mHandle == nullptr || !QXGroupObj::IsGroupObject(mHandle)) return result;
    QXGroupObj group(mHandle);
    // Each member gets a fresh accessor bound to it, so a nested group recurses again. The walk
    // stops at the first null member.
    for (QXObjectIterator member = group.GetFirstMemberIterator(); *member != nullptr; ++member)
        QXObjectAttr(*member).SetPatternDeep(fill, pattern);
    return result;
}

bool QXObjectAttr::SetPenNone()
{
    return SetPatternDeep(false, kPenNone);
}

bool QXObjectAttr::SetPenSolid()
{
    return SetPatternDeep(false, kPenSolid);
}

bool QXObjectAttr::SetFillNone()
{
    return SetPatternDeep(true, kFillNone);
}

bool QXObjectAttr::SetFillSolid()
{
    return SetPatternDeep(true, kFillSolid);
}

// Each value is copied before its by-class flag, so the flag is set last. A flag that is off here
// is never cleared on the target. Only the final opacity result is returned, so earlier failed
// setters do not show in the answer.
bool QXObjectAttr::ApplyToObject(TQObjectHandle target) const
{
    QXObjectAttr to(target);
    to.SetPenForeColor(GetPenForeColor());
    to.SetPenBackColor(GetPenBackColor());
    if (GetPenColorByClass()) to.SetPenColorByClass();
    to.SetPenPattern(GetPenPattern());
    if (GetPenPatternByClass()) to.SetPenPatternByClass();
    to.SetFillForeColor(GetFillForeColor());
    to.SetFillBackColor(GetFillBackColor());
    if (GetFillColorByClass()) to.SetFillColorByClass();
    to.SetFillPattern(GetFillPattern());
    if (GetFillPatternByClass()) to.SetFillPatternByClass();
    to.SetLineWeightInMils(GetLineWeightInMils());
    if (GetLineWeightByClass()) to.SetLineWeightByClass();
    return to.SetOpacity(GetOpacity());
}
} // namespace QXFC::QXObjects
