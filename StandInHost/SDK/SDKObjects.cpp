// The SDK interface's operations on drawing objects, their attributes and the
// document's classes, over the session's drawing.
#include "StandInSDK.h"

#include "Core/HostSession.h"
#include "Core/PascalText.h"
#include "Drawing/DrawingInstall.h"

#include <cmath>
#include <cstring>

namespace StandIn
{
namespace
{
AttributeRecord* Attributes(TQObjectHandle h)
{
    return CurrentDrawing().AttributesOf(h);
}

AttributeRecord* Defaults()
{
    return &CurrentDrawing().DefaultAttributes();
}

template <class T> T Get(const AttributeRecord* record, T AttributeRecord::*field)
{
    return record != nullptr ? record->*field : T{};
}

template <class T> bool Set(AttributeRecord* record, T AttributeRecord::*field, T value)
{
    if (record == nullptr) return false;
    record->*field = value;
    return true;
}

// A by-class flag is only ever set: the attribute then follows the class.
Boolean Flag(const AttributeRecord* record, bool AttributeRecord::*flag)
{
    return record != nullptr && record->*flag;
}

bool Raise(AttributeRecord* record, bool AttributeRecord::*flag)
{
    return Set(record, flag, true);
}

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
    record->arrowAtStart = atStart != 0;
    record->arrowAtEnd = atEnd != 0;
    record->arrowStyle = style;
    record->arrowSize = size;
    return true;
}

bool GetPoint(TQObjectHandle h, WorldPt AttributeRecord::*field, WorldPt& point)
{
    const AttributeRecord* record = Attributes(h);
    if (record == nullptr) return false;
    point = record->*field;
    return true;
}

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
    name.Assign(text.data(), text.size());
}

bool StandInSDK::GetObjectBox(TQObjectHandle h, WorldRect& box)
{
    return CurrentDrawing().Bounds(h, box);
}

bool StandInSDK::SetObjectBox(TQObjectHandle h, const WorldRect& box)
{
    return CurrentDrawing().SetBounds(h, box);
}

void StandInSDK::MoveObject(TQObjectHandle h, double dx, double dy)
{
    CurrentDrawing().Move(h, {dx, dy, 0});
}

// A box turned by other than a right angle is no box any more: as the host
// does, it becomes a polygon that takes the box's place, and `h` follows.
void StandInSDK::RotateObject(TQObjectHandle& h, const WorldPt& center, double degrees)
{
    Drawing& drawing = CurrentDrawing();
    if (drawing.TypeOf(h) == kBoxNode && std::fmod(std::fabs(degrees), 90.0) != 0.0 && drawing.ShapeOf(h))
    {
        const Handle polygon = drawing.CreateObject(kPolygonNode, nullptr);
        if (polygon != nullptr)
        {
            drawing.SetShape(polygon, *drawing.ShapeOf(h));
            drawing.InsertAfter(polygon, h);
            drawing.Delete(h);
            h = polygon;
        }
    }
    drawing.Rotate(h, center, degrees);
}

void StandInSDK::ScaleObject(TQObjectHandle h, const WorldPt& center, double fx, double fy)
{
    CurrentDrawing().Scale(h, {center.x, center.y, 0}, {fx, fy, 1});
}

Boolean StandInSDK::ScaleObject3D(TQObjectHandle h, const WorldPt3& center, const WorldPt3& factors)
{
    if (!CurrentDrawing().Contains(h)) return false;
    CurrentDrawing().Scale(h, center, factors);
    return true;
}

bool StandInSDK::GetTextOrigin(TQObjectHandle h, WorldPt& origin)
{
    const Shape* text = Text(h);
    if (text == nullptr) return false;
    origin = {text->vertices[0].point.y, text->vertices[0].point.x};
    return true;
}

void StandInSDK::SetTextOrigin(TQObjectHandle h, const WorldPt& origin)
{
    if (Shape* text = Text(h)) text->vertices[0].point = {origin.x, origin.y, text->vertices[0].point.z};
}

void StandInSDK::RotateText(TQObjectHandle h, double degrees, int32_t)
{
    if (Shape* text = Text(h)) text->angle += degrees;
}

TQObjectHandle StandInSDK::FirstMemberObj(TQObjectHandle container)
{
    return CurrentDrawing().FirstMember(container);
}

TQObjectHandle StandInSDK::NextObject(TQObjectHandle h)
{
    return CurrentDrawing().Next(h);
}

bool StandInSDK::GetObjectVariable(TQObjectHandle h, short variable, TVariableBlock& block)
{
    VariableValue value;
    if (!CurrentDrawing().GetVariable(h, variable, value)) return false;
    auto* bytes = reinterpret_cast<unsigned char*>(&block);
    std::memcpy(bytes, value.value.data(), value.value.size());
    std::memcpy(bytes + VariableBlockLayout::kTypeOffset, &value.type, sizeof value.type);
    return true;
}

TQObjectHandle StandInSDK::GetStoryLink(TQObjectHandle layer)
{
    const LayerData* data = CurrentDrawing().LayerOf(layer);
    return data != nullptr && CurrentDrawing().Contains(data->storyLink) ? data->storyLink : nullptr;
}

TQObjectHandle StandInSDK::GetStoryOfLink(TQObjectHandle link)
{
    return CurrentDrawing().StoryOf(link);
}

// ---- Attributes of objects ----

bool StandInSDK::GetColors(TQObjectHandle h, HXColorRecord& colors)
{
    const AttributeRecord* record = Attributes(h);
    if (record == nullptr) return false;
    colors = record->colors;
    return true;
}

bool StandInSDK::SetColors(TQObjectHandle h, HXColorRecord colors)
{
    return Set(Attributes(h), &AttributeRecord::colors, colors);
}

short StandInSDK::GetPenPattern(TQObjectHandle h)
{
    return Get(Attributes(h), &AttributeRecord::penPattern);
}

bool StandInSDK::SetPenPattern(TQObjectHandle h, short pattern)
{
    return Set(Attributes(h), &AttributeRecord::penPattern, pattern);
}

int32_t StandInSDK::GetFillPattern(TQObjectHandle h)
{
    return Get(Attributes(h), &AttributeRecord::fillPattern);
}

bool StandInSDK::SetFillPattern(TQObjectHandle h, int32_t pattern)
{
    return Set(Attributes(h), &AttributeRecord::fillPattern, pattern);
}

short StandInSDK::GetLineWeight(TQObjectHandle h)
{
    return Get(Attributes(h), &AttributeRecord::lineWeight);
}

bool StandInSDK::SetLineWeight(TQObjectHandle h, short mils)
{
    return Set(Attributes(h), &AttributeRecord::lineWeight, mils);
}

uint8_t StandInSDK::GetOpacity(TQObjectHandle h)
{
    return Get(Attributes(h), &AttributeRecord::opacity);
}

bool StandInSDK::SetOpacity(TQObjectHandle h, uint8_t opacity)
{
    return Set(Attributes(h), &AttributeRecord::opacity, opacity);
}

// clang-format off
Boolean StandInSDK::GetPenColorByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::penColorByClass); }
bool StandInSDK::SetPenColorByClass(TQObjectHandle h) { return Raise(Attributes(h), &AttributeRecord::penColorByClass); }
Boolean StandInSDK::GetFillColorByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::fillColorByClass); }
bool StandInSDK::SetFillColorByClass(TQObjectHandle h) { return Raise(Attributes(h), &AttributeRecord::fillColorByClass); }
Boolean StandInSDK::GetPenPatternByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::penPatternByClass); }
bool StandInSDK::SetPenPatternByClass(TQObjectHandle h) { return Raise(Attributes(h), &AttributeRecord::penPatternByClass); }
Boolean StandInSDK::GetFillPatternByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::fillPatternByClass); }
bool StandInSDK::SetFillPatternByClass(TQObjectHandle h) { return Raise(Attributes(h), &AttributeRecord::fillPatternByClass); }
Boolean StandInSDK::GetLineWeightByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::lineWeightByClass); }
bool StandInSDK::SetLineWeightByClass(TQObjectHandle h) { return Raise(Attributes(h), &AttributeRecord::lineWeightByClass); }
Boolean StandInSDK::GetArrowByClass(TQObjectHandle h) { return Flag(Attributes(h), &AttributeRecord::arrowByClass); }
bool StandInSDK::SetArrowByClass(TQObjectHandle h) { return Raise(Attributes(h), &AttributeRecord::arrowByClass); }
// clang-format on

void StandInSDK::GetArrowHeads(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                               short& size)
{
    GetArrows(Attributes(h), atStart, atEnd, style, size);
}

void StandInSDK::GetArrowHeadsN(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                                double& size)
{
    GetArrows(Attributes(h), atStart, atEnd, style, size);
}

bool StandInSDK::SetArrowHeads(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style, short size)
{
    return SetArrows(Attributes(h), atStart, atEnd, style, size);
}

bool StandInSDK::SetArrowHeadsN(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style, double size)
{
    return SetArrows(Attributes(h), atStart, atEnd, style, size);
}

// ---- The document's default attributes ----

bool StandInSDK::GetDefaultColors(HXColorRecord& colors)
{
    colors = Defaults()->colors;
    return true;
}

bool StandInSDK::SetDefaultColors(HXColorRecord colors)
{
    return Set(Defaults(), &AttributeRecord::colors, colors);
}

// clang-format off
short StandInSDK::GetDefaultPenPattern() { return Get(Defaults(), &AttributeRecord::penPattern); }
bool StandInSDK::SetDefaultPenPattern(short pattern) { return Set(Defaults(), &AttributeRecord::penPattern, pattern); }
int32_t StandInSDK::GetDefaultFillPattern() { return Get(Defaults(), &AttributeRecord::fillPattern); }
bool StandInSDK::SetDefaultFillPattern(int32_t pattern) { return Set(Defaults(), &AttributeRecord::fillPattern, pattern); }
short StandInSDK::GetDefaultLineWeight() { return Get(Defaults(), &AttributeRecord::lineWeight); }
bool StandInSDK::SetDefaultLineWeight(short mils) { return Set(Defaults(), &AttributeRecord::lineWeight, mils); }
uint8_t StandInSDK::GetDefaultOpacity() { return Get(Defaults(), &AttributeRecord::opacity); }
bool StandInSDK::SetDefaultOpacity(uint8_t opacity) { return Set(Defaults(), &AttributeRecord::opacity, opacity); }
Boolean StandInSDK::GetDefaultPenColorByClass() { return Flag(Defaults(), &AttributeRecord::penColorByClass); }
bool StandInSDK::SetDefaultPenColorByClass() { return Raise(Defaults(), &AttributeRecord::penColorByClass); }
Boolean StandInSDK::GetDefaultFillColorByClass() { return Flag(Defaults(), &AttributeRecord::fillColorByClass); }
bool StandInSDK::SetDefaultFillColorByClass() { return Raise(Defaults(), &AttributeRecord::fillColorByClass); }
Boolean StandInSDK::GetDefaultPenPatternByClass() { return Flag(Defaults(), &AttributeRecord::penPatternByClass); }
bool StandInSDK::SetDefaultPenPatternByClass() { return Raise(Defaults(), &AttributeRecord::penPatternByClass); }
Boolean StandInSDK::GetDefaultFillPatternByClass() { return Flag(Defaults(), &AttributeRecord::fillPatternByClass); }
bool StandInSDK::SetDefaultFillPatternByClass() { return Raise(Defaults(), &AttributeRecord::fillPatternByClass); }
Boolean StandInSDK::GetDefaultLineWeightByClass() { return Flag(Defaults(), &AttributeRecord::lineWeightByClass); }
bool StandInSDK::SetDefaultLineWeightByClass() { return Raise(Defaults(), &AttributeRecord::lineWeightByClass); }
Boolean StandInSDK::GetDefaultArrowByClass() { return Flag(Defaults(), &AttributeRecord::arrowByClass); }
bool StandInSDK::SetDefaultArrowByClass() { return Raise(Defaults(), &AttributeRecord::arrowByClass); }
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
    style = static_cast<short>(record->markerStyle);
    value1 = record->markerValue1;
    value2 = record->markerValue2;
    atStart = record->markerAtStart;
    atEnd = record->markerAtEnd;
}

bool StandInSDK::SetMarker(TQObjectHandle h, unsigned short style, short value1, short value2,
                           Boolean atStart, Boolean atEnd)
{
    AttributeRecord* record = Attributes(h);
    if (record == nullptr) return false;
    record->markerStyle = style;
    record->markerValue1 = value1;
    record->markerValue2 = value2;
    record->markerAtStart = atStart != 0;
    record->markerAtEnd = atEnd != 0;
    return true;
}

// clang-format off
bool StandInSDK::GetFillOriginPoint(TQObjectHandle h, WorldPt& point) { return GetPoint(h, &AttributeRecord::fillOrigin, point); }
bool StandInSDK::SetFillOriginPoint(TQObjectHandle h, const WorldPt& point) { return Set(Attributes(h), &AttributeRecord::fillOrigin, point); }
bool StandInSDK::GetFillIAxisEndPoint(TQObjectHandle h, WorldPt& point) { return GetPoint(h, &AttributeRecord::fillIAxisEnd, point); }
bool StandInSDK::SetFillIAxisEndPoint(TQObjectHandle h, const WorldPt& point) { return Set(Attributes(h), &AttributeRecord::fillIAxisEnd, point); }
bool StandInSDK::GetFillJAxisEndPoint(TQObjectHandle h, WorldPt& point) { return GetPoint(h, &AttributeRecord::fillJAxisEnd, point); }
bool StandInSDK::SetFillJAxisEndPoint(TQObjectHandle h, const WorldPt& point) { return Set(Attributes(h), &AttributeRecord::fillJAxisEnd, point); }
// clang-format on

bool StandInSDK::GetFillPoints(TQObjectHandle h, WorldPt& origin, WorldPt& iAxisEnd, WorldPt& jAxisEnd)
{
    return GetPoint(h, &AttributeRecord::fillOrigin, origin) &&
           GetPoint(h, &AttributeRecord::fillIAxisEnd, iAxisEnd) &&
           GetPoint(h, &AttributeRecord::fillJAxisEnd, jAxisEnd);
}

// ---- Classes ----

bool StandInSDK::EditClassWithUI(int32_t classIndex)
{
    ClassTable& classes = CurrentDrawing().Classes();
    return classes.Valid(classIndex) && classes.Dialogs().confirm;
}

bool StandInSDK::CreateClassWithUI(const char* proposedName, IHostTextOut& name)
{
    ClassTable& classes = CurrentDrawing().Classes();
    if (!classes.Dialogs().confirm) return false;
    const std::string chosen = !classes.Dialogs().name.empty()
                                   ? classes.Dialogs().name
                                   : std::string(proposedName ? proposedName : "");
    if (classes.Add(chosen) < 0) return false;
    name.Assign(chosen.data(), chosen.size());
    return true;
}

int32_t StandInSDK::GetActiveClass()
{
    return CurrentDrawing().Classes().DefaultClass();
}
} // namespace StandIn
