// The SDK interface's operations on drawing objects, their attributes and the
// document's classes, over the session's drawing.
#include "StandInSDK.h"

#include "Core/CurrentSession.h"
#include "Core/FieldAccess.h"
#include "Core/PascalText.h"
#include "Drawing/Drawing.h"

#include <cmath>
#include <cstring>

namespace StandIn
{
namespace
{
// Read-only attribute record used by every object getter. Setters go through `Edited` instead, so
// a read never asks for an editable record.
const AttributeRecord* Attributes(TQObjectHandle h)
{
    return CurrentDrawing().AttributesOf(h);
}

// Writable attribute record of the object, used by every object setter.
AttributeRecord* Edited(TQObjectHandle h)
{
    return CurrentDrawing().EditAttributes(h);
}

// The document's default record. It is never null, because it is the address of a reference.
AttributeRecord* Defaults()
{
    return &CurrentDrawing().DefaultAttributes();
}

// A by-class flag is only ever set: the attribute then follows the class.
Boolean Flag(const AttributeRecord* record, bool AttributeRecord::*flag)
{
    return GetField(record, flag);
}

// Raises the flag through `SetField`. That call's result decides whether `Follow` goes on to copy
// the class's value.
bool Raise(AttributeRecord* record, bool AttributeRecord::*flag)
{
    return SetField(record, flag, true);
}

// Raising an object's by-class flag also takes the class's attribute now, as
// the host's flags make the object follow its class.
bool Follow(TQObjectHandle h, bool AttributeRecord::*flag)
{
    AttributeRecord* record = Edited(h);
    // If the record can't be edited, nothing is copied and the call fails.
    if (!Raise(record, flag)) return false;
    const DrawingObject* object = CurrentDrawing().Find(h);
    const ClassEntry* entry = object != nullptr ? CurrentDrawing().Classes().At(object->classIndex) : nullptr;
    // An object whose class index names no class entry keeps the raised flag and reports success
    // without copying anything.
    if (entry == nullptr) return true;
    // The flag is matched by member-pointer identity. Each colour flag copies both its fore and
    // back colours.
    if (flag == &AttributeRecord::penColorByClass)
    {
        record->colors.penFore = entry->colors.penFore;
        record->colors.penBack = entry->colors.penBack;
    }
    else if (flag == &AttributeRecord::fillColorByClass)
    {
        record->colors.fillFore = entry->colors.fillFore;
        record->colors.fillBack = entry->colors.fillBack;
    }
    else if (flag == &AttributeRecord::penPatternByClass)
        record->penPattern = entry->penPattern;
    else if (flag == &AttributeRecord::fillPatternByClass)
        record->fillPattern = entry->fillPattern;
    else if (flag == &AttributeRecord::lineWeightByClass)
        record->lineWeight = entry->lineWeight;
    else if (flag == &AttributeRecord::arrowByClass)
    {
        // The arrow flag copies the class's marker kind and values into the marker fields. The
        // arrow fields are left as they were.
        record->markerStyle = entry->markerKind;
        record->markerValue1 = entry->markerValue1;
        record->markerValue2 = entry->markerValue2;
    }
    return true;
}

// One template serves both size widths. The stored double is cast to the caller's type, so a short
// gets 2 from 2.7. On a null record every output is left untouched.
template <class Size>
void GetArrows(const AttributeRecord* record, Boolean& atStart, Boolean& atEnd, int32_t& style, Size& size)
{
    if (record == nullptr) return;
    atStart = record->arrowAtStart;
    atEnd = record->arrowAtEnd;
    style = record->arrowStyle;
    size = static_cast<Size>(record->arrowSize);
}

bool SetArrows(AttributeRecord* record, Boolean atStart, Boolean atEnd, int32_t style, double size)
{
    if (record == nullptr) return false;
    // A nonzero `Boolean` becomes `true` and 0 becomes `false`.
    record->arrowAtStart = atStart != 0;
    record->arrowAtEnd = atEnd != 0;
    record->arrowStyle = style;
    record->arrowSize = size;
    return true;
}

// Accepts only text objects that have at least one vertex. Vertex 0 is the origin that the
// text-origin calls read and write.
Shape* Text(TQObjectHandle h)
{
    Shape* shape = CurrentDrawing().TypeOf(h) == kTextNode ? CurrentDrawing().ShapeOf(h) : nullptr;
    return shape != nullptr && !shape->vertices.empty() ? shape : nullptr;
}
} // namespace

// ---- Objects ----

short StandInSDK::GetObjectType(TQObjectHandle h)
{
    return CurrentDrawing().TypeOf(h);
}

void StandInSDK::GetObjectName(TQObjectHandle h, IHostTextOut& name)
{
    const std::string text = CurrentDrawing().NameOf(h);
    // The name is handed over with its explicit length, so it is not cut at an embedded zero.
    name.Assign(text.data(), text.size());
}

bool StandInSDK::GetObjectBox(TQObjectHandle h, WorldRect& box)
{
    return CurrentDrawing().WorldBounds(h, box);
}

bool StandInSDK::SetObjectBox(TQObjectHandle h, const WorldRect& box)
{
    return CurrentDrawing().SetBounds(h, box);
}

void StandInSDK::MoveObject(TQObjectHandle h, double dx, double dy)
{
    // A 2D move, so z is not shifted.
    CurrentDrawing().Move(h, {dx, dy, 0});
}

// A box turned by other than a right angle is no box any more: as the host
// does, it becomes a polygon that takes the box's place, and `h` follows.
void StandInSDK::RotateObject(TQObjectHandle& h, const WorldPt& center, double degrees)
{
    Drawing& drawing = CurrentDrawing();
    // The test uses the absolute angle, so -180 or 270 rotate the box in place, while 45 or -30
    // convert it. A box without a shape is rotated as it is.
    if (drawing.TypeOf(h) == kBoxNode && std::fmod(std::fabs(degrees), 90.0) != 0.0 && drawing.ShapeOf(h))
    {
        const Handle polygon = drawing.CreateObject(kPolygonNode, nullptr);
        if (polygon != nullptr)
        {
            // The shape is copied onto the polygon before the box is deleted.
            drawing.SetShape(polygon, *drawing.ShapeOf(h));
            // Inserting right after the box keeps the polygon in the box's stacking place. If
            // creation fails, the box itself is rotated.
            drawing.InsertAfter(polygon, h);
            drawing.Delete(h);
            h = polygon;
        }
    }
    drawing.Rotate(h, center, degrees);
}

void StandInSDK::ScaleObject(TQObjectHandle h, const WorldPt& center, double fx, double fy)
{
    // Centre z of 0 and a z factor of 1 leave z as it was.
    CurrentDrawing().Scale(h, {center.x, center.y, 0}, {fx, fy, 1});
}

Boolean StandInSDK::ScaleObject3D(TQObjectHandle h, const WorldPt3& center, const WorldPt3& factors)
{
    // A handle the drawing doesn't contain fails here without scaling. The 2D `ScaleObject` makes
    // no such check.
    if (!CurrentDrawing().Contains(h)) return false;
    CurrentDrawing().Scale(h, center, factors);
    return true;
}

bool StandInSDK::GetTextOrigin(TQObjectHandle h, WorldPt& origin)
{
    const Shape* text = Text(h);
    // Non-text objects and text without vertices fail and leave `origin` untouched.
    if (text == nullptr) return false;
    origin = {text->vertices[0].point.y, text->vertices[0].point.x};
    return true;
}

void StandInSDK::SetTextOrigin(TQObjectHandle h, const WorldPt& origin)
{
    // Only x and y change; the origin keeps its z.
    if (Shape* text = Text(h)) text->vertices[0].point = {origin.x, origin.y, text->vertices[0].point.z};
}

void StandInSDK::RotateText(TQObjectHandle h, double degrees, int32_t)
{
    // The angle accumulates, so 30 then 15 leaves 45. The third argument is ignored.
    if (Shape* text = Text(h)) text->angle += degrees;
}

TQObjectHandle StandInSDK::FirstMemberObj(TQObjectHandle container)
{
    // Each step of a list walk adds one to `mListReads`, as `NextObject` and `FirstAuxObject` also
    // do.
    ++mListReads;
    return CurrentDrawing().FirstMember(container);
}

TQObjectHandle StandInSDK::NextObject(TQObjectHandle h)
{
    ++mListReads;
    return CurrentDrawing().Next(h);
}

bool StandInSDK::GetObjectVariable(TQObjectHandle h, short variable, TVariableBlock& block)
{
    VariableValue value;
    if (!CurrentDrawing().GetVariable(h, variable, value)) return false;
    // The value's bytes go to the start of the caller's block, and its type is written at the
    // layout's fixed type offset.
    auto* bytes = reinterpret_cast<unsigned char*>(&block);
    std::memcpy(bytes, value.value.data(), value.value.size());
    std::memcpy(bytes + VariableBlockLayout::kTypeOffset, &value.type, sizeof value.type);
    return true;
}

TQObjectHandle StandInSDK::GetStoryLink(TQObjectHandle layer)
{
    const LayerData* data = CurrentDrawing().LayerOf(layer);
    // A link the drawing no longer contains gives null, as does a handle with no layer data.
    return data != nullptr && CurrentDrawing().Contains(data->storyLink) ? data->storyLink : nullptr;
}

TQObjectHandle StandInSDK::GetStoryOfLink(TQObjectHandle link)
{
    return CurrentDrawing().StoryOf(link);
}

// ---- Attributes of objects ----

bool StandInSDK::GetColors(TQObjectHandle h, HXColorRecord& colors)
{
    return ReadField(Attributes(h), &AttributeRecord::colors, colors);
}

bool StandInSDK::SetColors(TQObjectHandle h, HXColorRecord colors)
{
    return SetField(Edited(h), &AttributeRecord::colors, colors);
}

short StandInSDK::GetPenPattern(TQObjectHandle h)
{
    return GetField(Attributes(h), &AttributeRecord::penPattern);
}

bool StandInSDK::SetPenPattern(TQObjectHandle h, short pattern)
{
    return SetField(Edited(h), &AttributeRecord::penPattern, pattern);
}

int32_t StandInSDK::GetFillPattern(TQObjectHandle h)
{
    return GetField(Attributes(h), &AttributeRecord::fillPattern);
}

bool StandInSDK::SetFillPattern(TQObjectHandle h, int32_t pattern)
{
    return SetField(Edited(h), &AttributeRecord::fillPattern, pattern);
}

short StandInSDK::GetLineWeight(TQObjectHandle h)
{
    return GetField(Attributes(h), &AttributeRecord::lineWeight);
}

bool StandInSDK::SetLineWeight(TQObjectHandle h, short mils)
{
    return SetField(Edited(h), &AttributeRecord::lineWeight, mils);
}

uint8_t StandInSDK::GetOpacity(TQObjectHandle h)
{
    return GetField(Attributes(h), &AttributeRecord::opacity);
}

bool StandInSDK::SetOpacity(TQObjectHandle h, uint8_t opacity)
{
    return SetField(Edited(h), &AttributeRecord::opacity, opacity);
}

// A by-class flag is only ever set: the attribute then follows the class.
// clang-format off
Boolean StandInSDK::GetPenColorByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::penColorByClass); }
// Each object setter goes through `Follow`, which also copies the class's current value. The
// default setters below only raise the flag.
bool StandInSDK::SetPenColorByClass(TQObjectHandle h) { return Follow(h, &AttributeRecord::penColorByClass); }
Boolean StandInSDK::GetFillColorByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::fillColorByClass); }
bool StandInSDK::SetFillColorByClass(TQObjectHandle h) { return Follow(h, &AttributeRecord::fillColorByClass); }
Boolean StandInSDK::GetPenPatternByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::penPatternByClass); }
bool StandInSDK::SetPenPatternByClass(TQObjectHandle h) { return Follow(h, &AttributeRecord::penPatternByClass); }
Boolean StandInSDK::GetFillPatternByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::fillPatternByClass); }
bool StandInSDK::SetFillPatternByClass(TQObjectHandle h) { return Follow(h, &AttributeRecord::fillPatternByClass); }
Boolean StandInSDK::GetLineWeightByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::lineWeightByClass); }
bool StandInSDK::SetLineWeightByClass(TQObjectHandle h) { return Follow(h, &AttributeRecord::lineWeightByClass); }
Boolean StandInSDK::GetArrowByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::arrowByClass); }
bool StandInSDK::SetArrowByClass(TQObjectHandle h) { return Follow(h, &AttributeRecord::arrowByClass); }
// clang-format on

void StandInSDK::GetArrowHeads(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                               short& size)
{
    // Through the short `size`, a stored 2.7 reads back as 2. `GetArrowHeadsN` keeps the fraction.
    GetArrows(Attributes(h), atStart, atEnd, style, size);
}

void StandInSDK::GetArrowHeadsN(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                                double& size)
{
    GetArrows(Attributes(h), atStart, atEnd, style, size);
}

bool StandInSDK::SetArrowHeads(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style, short size)
{
    // The short size is widened to double on the way in.
    return SetArrows(Edited(h), atStart, atEnd, style, size);
}

bool StandInSDK::SetArrowHeadsN(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style, double size)
{
    return SetArrows(Edited(h), atStart, atEnd, style, size);
}

// ---- The document's default attributes ----

bool StandInSDK::GetDefaultColors(HXColorRecord& colors)
{
    // The default record always exists, so this always succeeds.
    colors = Defaults()->colors;
    return true;
}

bool StandInSDK::SetDefaultColors(HXColorRecord colors)
{
    return SetField(Defaults(), &AttributeRecord::colors, colors);
}

// clang-format off
short StandInSDK::GetDefaultPenPattern() { return GetField(Defaults(), &AttributeRecord::penPattern); }
bool StandInSDK::SetDefaultPenPattern(short pattern) { return SetField(Defaults(), &AttributeRecord::penPattern, pattern); }
int32_t StandInSDK::GetDefaultFillPattern() { return GetField(Defaults(), &AttributeRecord::fillPattern); }
bool StandInSDK::SetDefaultFillPattern(int32_t pattern) { return SetField(Defaults(), &AttributeRecord::fillPattern, pattern); }
short StandInSDK::GetDefaultLineWeight() { return GetField(Defaults(), &AttributeRecord::lineWeight); }
bool StandInSDK::SetDefaultLineWeight(short mils) { return SetField(Defaults(), &AttributeRecord::lineWeight, mils); }
uint8_t StandInSDK::GetDefaultOpacity() { return GetField(Defaults(), &AttributeRecord::opacity); }
bool StandInSDK::SetDefaultOpacity(uint8_t opacity) { return SetField(Defaults(), &AttributeRecord::opacity, opacity); }
Boolean StandInSDK::GetDefaultPenColorByClass() { return GetField(Defaults(), &AttributeRecord::penColorByClass); }
// With no object there is no class to copy from, so only the flag is raised.
bool StandInSDK::SetDefaultPenColorByClass() { return SetField(Defaults(), &AttributeRecord::penColorByClass, true); }
Boolean StandInSDK::GetDefaultFillColorByClass() { return GetField(Defaults(), &AttributeRecord::fillColorByClass); }
bool StandInSDK::SetDefaultFillColorByClass() { return SetField(Defaults(), &AttributeRecord::fillColorByClass, true); }
Boolean StandInSDK::GetDefaultPenPatternByClass() { return GetField(Defaults(), &AttributeRecord::penPatternByClass); }
bool StandInSDK::SetDefaultPenPatternByClass() { return SetField(Defaults(), &AttributeRecord::penPatternByClass, true); }
Boolean StandInSDK::GetDefaultFillPatternByClass() { return GetField(Defaults(), &AttributeRecord::fillPatternByClass); }
bool StandInSDK::SetDefaultFillPatternByClass() { return SetField(Defaults(), &AttributeRecord::fillPatternByClass, true); }
Boolean StandInSDK::GetDefaultLineWeightByClass() { return GetField(Defaults(), &AttributeRecord::lineWeightByClass); }
bool StandInSDK::SetDefaultLineWeightByClass() { return SetField(Defaults(), &AttributeRecord::lineWeightByClass, true); }
Boolean StandInSDK::GetDefaultArrowByClass() { return GetField(Defaults(), &AttributeRecord::arrowByClass); }
bool StandInSDK::SetDefaultArrowByClass() { return SetField(Defaults(), &AttributeRecord::arrowByClass, true); }
// clang-format on

void StandInSDK::GetDefaultArrowHeads(Boolean& atStart, Boolean& atEnd, int32_t& style, short& size)
{
    GetArrows(Defaults(), atStart, atEnd, style, size);
}

void StandInSDK::GetDefaultArrowHeadsN(Boolean& atStart, Boolean& atEnd, int32_t& style, double& size)
{
    GetArrows(Defaults(), atStart, atEnd, style, size);
}

bool StandInSDK::SetDefaultArrowHeads(Boolean atStart, Boolean atEnd, int32_t style, short size)
{
    return SetArrows(Defaults(), atStart, atEnd, style, size);
}

bool StandInSDK::SetDefaultArrowHeadsN(Boolean atStart, Boolean atEnd, int32_t style, double size)
{
    return SetArrows(Defaults(), atStart, atEnd, style, size);
}

// ---- Markers and fill points of objects ----

void StandInSDK::GetMarker(TQObjectHandle h, short& style, short& value1, short& value2, Boolean& atStart,
                           Boolean& atEnd)
{
    const AttributeRecord* record = Attributes(h);
    if (record == nullptr) return;
    // The style is set from an unsigned short but read back as a short, so 40000 reads as -25536.
    style = static_cast<short>(record->markerStyle);
    value1 = record->markerValue1;
    value2 = record->markerValue2;
    atStart = record->markerAtStart;
    atEnd = record->markerAtEnd;
}

bool StandInSDK::SetMarker(TQObjectHandle h, unsigned short style, short value1, short value2,
                           Boolean atStart, Boolean atEnd)
{
    AttributeRecord* record = Edited(h);
    if (record == nullptr) return false;
    // Setting markers does not clear `arrowByClass`, which `Follow` also uses to copy marker
    // fields.
    record->markerStyle = style;
    record->markerValue1 = value1;
    record->markerValue2 = value2;
    record->markerAtStart = atStart != 0;
    record->markerAtEnd = atEnd != 0;
    return true;
}

// clang-format off
bool StandInSDK::GetFillOriginPoint(TQObjectHandle h, WorldPt& point) { return ReadField(Attributes(h), &AttributeRecord::fillOrigin, point); }
bool StandInSDK::SetFillOriginPoint(TQObjectHandle h, const WorldPt& point) { return SetField(Edited(h), &AttributeRecord::fillOrigin, point); }
bool StandInSDK::GetFillIAxisEndPoint(TQObjectHandle h, WorldPt& point) { return ReadField(Attributes(h), &AttributeRecord::fillIAxisEnd, point); }
bool StandInSDK::SetFillIAxisEndPoint(TQObjectHandle h, const WorldPt& point) { return SetField(Edited(h), &AttributeRecord::fillIAxisEnd, point); }
bool StandInSDK::GetFillJAxisEndPoint(TQObjectHandle h, WorldPt& point) { return ReadField(Attributes(h), &AttributeRecord::fillJAxisEnd, point); }
bool StandInSDK::SetFillJAxisEndPoint(TQObjectHandle h, const WorldPt& point) { return SetField(Edited(h), &AttributeRecord::fillJAxisEnd, point); }
// clang-format on

bool StandInSDK::GetFillPoints(TQObjectHandle h, WorldPt& origin, WorldPt& iAxisEnd, WorldPt& jAxisEnd)
{
    // The reads stop at the first one that fails, and the later outputs are left untouched.
    return ReadField(Attributes(h), &AttributeRecord::fillOrigin, origin) &&
           ReadField(Attributes(h), &AttributeRecord::fillIAxisEnd, iAxisEnd) &&
           ReadField(Attributes(h), &AttributeRecord::fillJAxisEnd, jAxisEnd);
}

// ---- Classes ----

bool StandInSDK::EditClassWithUI(int32_t classIndex)
{
    // No dialog is shown. The class table's dialog settings give the answer, and nothing is
    // edited.
    ClassTable& classes = CurrentDrawing().Classes();
    return classes.Valid(classIndex) && classes.Dialogs().confirm;
}

bool StandInSDK::CreateClassWithUI(const char* proposedName, IHostTextOut& name)
{
    ClassTable& classes = CurrentDrawing().Classes();
    if (!classes.Dialogs().confirm) return false;
    // A preset dialog name wins over `proposedName`. A null `proposedName` counts as empty.
    const std::string chosen = !classes.Dialogs().name.empty()
                                   ? classes.Dialogs().name
                                   : std::string(proposedName ? proposedName : "");
    // A negative index from `Add` fails the call, and `name` is not written then.
    if (classes.Add(chosen) < 0) return false;
    name.Assign(chosen.data(), chosen.size());
    return true;
}

int32_t StandInSDK::GetActiveClass()
{
    // The active class is the class table's default class.
    return CurrentDrawing().Classes().DefaultClass();
}
} // namespace StandIn
