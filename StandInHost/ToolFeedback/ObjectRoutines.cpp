// The points of a click, the object properties and palette widgets an object
// type asks for, and the page redraws around a selection: logged in the tool
// feedback, in order with the drawing calls.
#include "ToolFeedback/ToolFeedback.h"

#include "Core/CurrentSession.h"
#include "Core/PascalText.h"
#include "Core/RoutineTable.h"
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
        [](intptr_t object, intptr_t kind, intptr_t id, intptr_t title, intptr_t data) -> Boolean
        {
            Feedback().Record("AppendWidget", {Word(object), Word(kind), Word(id), Word(data)},
                              {title == 0 ? std::string() : FromPascal(title)});
            return 1;
        });
    routines.Install<HXRow_GetPageBounds>(
        [](intptr_t out)
        {
            Feedback().Record("GetPageBounds", Rect(Feedback().pageBounds));
            if (out != 0)
                std::memcpy(reinterpret_cast<void*>(out), &Feedback().pageBounds, sizeof(WorldRect));
        });
    routines.Install<HXRow_RedrawRect>(
        [](intptr_t in)
        {
            WorldRect r{};
            if (in != 0) std::memcpy(&r, reinterpret_cast<const void*>(in), sizeof r);
            Feedback().Record("RedrawRect", Rect(r));
        });
    routines.Install<HXRow_GetSelectionBounds>(
        [](intptr_t out, int32_t flag)
        {
            Feedback().Record("GetSelectionBounds", {static_cast<double>(flag)});
            if (out != 0) std::memset(reinterpret_cast<void*>(out), 0, sizeof(WorldRect));
        });
}
} // namespace StandIn
