// The points of a click, the object properties and palette widgets an object
// type asks for, and the page redraws around a selection: logged in the tool
// feedback, in order with the drawing calls.
#include "ToolFeedback/ToolFeedback.h"

#include "Core/CurrentSession.h"
#include "Core/PascalText.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"
#include "HostCalls/HostCallRows.h"

#include <algorithm>
#include <cstring>

namespace StandIn
{
namespace
{
ToolFeedback& Feedback()
{
    return CurrentTools();
}

double Word(intptr_t w)
{
    return static_cast<double>(w);
}

Boolean PropertyAnswer(const char* name, intptr_t object, int32_t property, int32_t value)
{
    Feedback().Record(name, {Word(object), static_cast<double>(property), static_cast<double>(value)});
    const auto& refused = Feedback().refusedObjectProperties;
    return std::find(refused.begin(), refused.end(), property) == refused.end() ? 1 : 0;
}

std::vector<double> Rect(const WorldRect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// The point the host looks under: the click in hand's last point, else the cursor.
WorldPt3 PointUnderCursor()
{
    const auto& points = Feedback().toolPoints;
    return points.empty() ? Feedback().cursor : points.back();
}

// The topmost object of the current layer whose bounds hold the point, edges
// included; null when none does.
Handle ObjectUnder(const WorldPt3& point)
{
    Drawing& drawing = CurrentDrawing();
    const DrawingObject* layer = drawing.Find(drawing.CurrentLayer());
    if (layer == nullptr) return nullptr;
    for (auto it = layer->members.rbegin(); it != layer->members.rend(); ++it)
    {
        WorldRect box{};
        if (!drawing.Bounds(*it, box)) continue;
        // A parametric object's geometry lies in its own frame: take the point there.
        WorldPt3 at = point;
        if (drawing.TypeOf(*it) == kParametricNode)
        {
            const TransformMatrix m = drawing.EntityMatrix(*it);
            const WorldPt3 o = m.Row(TransformMatrix::kRowOffset);
            const WorldPt3 i = m.Row(TransformMatrix::kRowI), j = m.Row(TransformMatrix::kRowJ);
            const double dx = point.x - o.x, dy = point.y - o.y, dz = point.z - o.z;
            at = {dx * i.x + dy * i.y + dz * i.z, dx * j.x + dy * j.y + dz * j.z, 0};
        }
        const double top = std::max(box.top, box.bottom), bottom = std::min(box.top, box.bottom);
        const double left = std::min(box.left, box.right), right = std::max(box.left, box.right);
        if (at.x >= left && at.x <= right && at.y >= bottom && at.y <= top) return *it;
    }
    return nullptr;
}
} // namespace

void InstallObjectRoutines(RoutineTable& routines)
{
    routines.Install<HXRow_GetNumToolPts>([]() -> intptr_t
                                          { return static_cast<intptr_t>(Feedback().toolPoints.size()); });
    routines.Install<HXRow_GetToolPt3D>(
        [](intptr_t index, WorldPt3* out, int32_t) -> Boolean
        {
            const auto& points = Feedback().toolPoints;
            if (out == nullptr || index < 0 || static_cast<std::size_t>(index) >= points.size()) return 0;
            std::memcpy(out, &points[static_cast<std::size_t>(index)], sizeof(WorldPt3));
            return 1;
        });
    // The object under the cursor, with part and code 0 (the host's answer for a
    // whole object): the handle pointer-wide, the part 16-bit, the code 32-bit.
    routines.Install<HXRow_TrackTool>(
        [](Handle* outObject, int16_t* outPart, int32_t* outCode)
        {
            const WorldPt3 point = PointUnderCursor();
            const Handle found = ObjectUnder(point);
            Feedback().Record("TrackTool", {point.x, point.y, Word(AsWord(found))});
            WriteOut(outObject, found);
            WriteOut(outPart, int16_t{0});
            WriteOut(outCode, int32_t{0});
        });
    // The point goes at once; the tool hears of it as the removal of its last
    // point once the running event has returned (ExtensionHost::Send).
    routines.Install<HXRow_PopLastToolPt>(
        []() -> Boolean
        {
            auto& points = Feedback().toolPoints;
            Feedback().Record("PopLastToolPt", {static_cast<double>(points.size())});
            if (points.empty()) return 0;
            points.pop_back();
            ++Feedback().pointsToReport;
            return 1;
        });
    routines.Install<HXRow_SetObjectPropertyChar>(
        [](intptr_t object, intptr_t property, int32_t value) -> Boolean
        { return PropertyAnswer("SetObjectPropertyChar", object, static_cast<int32_t>(property), value); });
    routines.Install<HXRow_SetObjectProperty>(
        [](intptr_t object, intptr_t property, int32_t value) -> Boolean
        { return PropertyAnswer("SetObjectProperty", object, static_cast<int32_t>(property), value); });
    routines.Install<HXRow_InsertAllParametersAsWidgets>(
        [](intptr_t object) -> Boolean
        {
            Feedback().Record("InsertAllParametersAsWidgets", {Word(object)});
            return 1;
        });
    routines.Install<HXRow_AppendWidget>(
        [](intptr_t object, intptr_t kind, intptr_t id, const unsigned char* title, intptr_t data) -> Boolean
        {
            Feedback().Record("AppendWidget", {Word(object), Word(kind), Word(id), Word(data)},
                              {title == nullptr ? std::string() : FromPascal(title)});
            return 1;
        });
    routines.Install<HXRow_GetPageBounds>(
        [](WorldRect* out)
        {
            Feedback().Record("GetPageBounds", Rect(Feedback().pageBounds));
            WriteOut(out, Feedback().pageBounds);
        });
    routines.Install<HXRow_RedrawRect>([](const WorldRect* in)
                                       { Feedback().Record("RedrawRect", Rect(ReadIn<WorldRect>(in))); });
    routines.Install<HXRow_GetSelectionBounds>(
        [](WorldRect* out, int32_t flag)
        {
            Feedback().Record("GetSelectionBounds", {static_cast<double>(flag)});
            WriteOut(out, WorldRect{});
        });
}
} // namespace StandIn
