// The host routines over layers, viewports, object variables and the
// document-wide selection and visibility.
#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Core/PascalText.h"
#include "Drawing/Drawing.h"
#include "Drawing/DrawingInstall.h"

#include <cstring>
#include <utility>

namespace StandIn
{
namespace
{
// Null for a handle without layer data, so each routine below either does nothing or returns its
// failure value.
LayerData* Layer(TQObjectHandle h)
{
    return CurrentDrawing().LayerOf(h);
}

// Every object of the drawing below the header, each once. The visit only
// marks objects, so the member lists are walked as they stand rather than
// through the host's next-object step, which finds each object's place anew.
template <class F> void ForEveryObject(F f)
{
    Drawing& drawing = CurrentDrawing();
    // Walking from the header, the visit skips the object reached with nothing above it (the
    // header itself) and returns true so the walk goes on.
    drawing.Walk({drawing.Header()}, kWalkMembers,
                 [&f](DrawingObject& object, Handle above, bool)
                 {
                     if (above != nullptr) f(object);
                     return true;
                 });
}

void InstallLayers(RoutineTable& routines)
{
    // The layer type is cast to 16 bits.
    routines.Install<HXRow_CreateLayer>(
        [](const unsigned char* name, int32_t type)
        { return AsWord(CurrentDrawing().CreateLayer(FromPascal(name), static_cast<int16_t>(type))); });
    routines.Install<HXRow_GetLayerScaleN>(
        [](TQObjectHandle h, double* out)
        {
            // A handle that is no layer leaves *out unchanged.
            if (const LayerData* layer = Layer(h)) WriteOut(out, layer->scale);
        });
    routines.Install<HXRow_SetLayerScaleN>(
        [](TQObjectHandle h, const double* scale)
        {
            if (LayerData* layer = Layer(h)) layer->scale = *scale;
        });
    routines.Install<HXRow_GetProjection>(
        [](TQObjectHandle h) -> short
        {
            const LayerData* layer = Layer(h);
            // A handle with no layer data answers -1.
            return layer != nullptr ? layer->projection : -1;
        });
    routines.Install<HXRow_SetProjection>(
        [](TQObjectHandle h, int32_t projection, int32_t, int32_t)
        {
            // The two trailing arguments are not used.
            if (LayerData* layer = Layer(h)) layer->projection = static_cast<int16_t>(projection);
        });
    routines.Install<HXRow_GetRenderMode>(
        [](TQObjectHandle h) -> short
        {
            const LayerData* layer = Layer(h);
            return layer != nullptr ? layer->renderMode : -1;
        });
    routines.Install<HXRow_SetRenderMode>(
        [](TQObjectHandle h, int32_t mode, int32_t, int32_t) -> Boolean
        {
            // Of the layer setters here, this is the one that reports whether the handle was a
            // layer.
            LayerData* layer = Layer(h);
            if (layer == nullptr) return false;
            layer->renderMode = static_cast<int16_t>(mode);
            return true;
        });
    routines.Install<HXRow_GetPerspectiveInfo>(
        [](TQObjectHandle h, double* distance, double* angle, WorldRect* clip)
        {
            const LayerData* layer = Layer(h);
            if (layer == nullptr) return;
            WriteOut(distance, layer->perspectiveDistance);
            WriteOut(angle, layer->perspectiveAngle);
            // The clip rectangle is written only while the layer has one; otherwise the caller's
            // rectangle stays as it was.
            if (layer->perspectiveClip) WriteOut(clip, *layer->perspectiveClip);
        });
    routines.Install<HXRow_GetViewMatrix>(
        [](TQObjectHandle h, TransformMatrix* out)
        {
            if (const LayerData* layer = Layer(h)) WriteOut(out, layer->viewMatrix);
        });
    routines.Install<HXRow_SetViewMatrix>(
        [](TQObjectHandle h, const TransformMatrix* in)
        {
            if (LayerData* layer = Layer(h)) layer->viewMatrix = ReadIn<TransformMatrix>(in);
        });
    routines.Install<HXRow_GetSheetLayerUserOrigin>(
        [](TQObjectHandle h, WorldPt* out) -> Boolean
        {
            const LayerData* layer = Layer(h);
            if (layer == nullptr) return false;
            WriteOut(out, layer->sheetOrigin);
            return true;
        });
    routines.Install<HXRow_SetSheetLayerUserOrigin>(
        [](TQObjectHandle h, const WorldPt* in) -> Boolean
        {
            LayerData* layer = Layer(h);
            if (layer == nullptr) return false;
            layer->sheetOrigin = ReadIn<WorldPt>(in);
            return true;
        });
    routines.Install<HXRow_GetViewportGroupParent>(
        [](TQObjectHandle group) -> intptr_t
        {
            // The owner is returned only when the handle is a group and its owner is a viewport;
            // in every other case the answer is 0.
            const Handle owner = CurrentDrawing().Owner(group);
            return CurrentDrawing().TypeOf(group) == kGroupNode &&
                           CurrentDrawing().TypeOf(owner) == kViewportNode
                       ? AsWord(owner)
                       : 0;
        });
}

void InstallVariables(RoutineTable& routines)
{
    routines.Install<HXRow_GetObjectVariable>(
        [](TQObjectHandle h, int32_t variable, void* block, int32_t) -> Boolean
        {
            VariableValue value;
            // The final size argument is not used; the whole value array is copied into the block.
            if (block == nullptr || !CurrentDrawing().GetVariable(h, static_cast<short>(variable), value))
                return false;
            auto* bytes = static_cast<unsigned char*>(block);
            std::memcpy(bytes, value.value.data(), value.value.size());
            // The type is written after the value bytes, at kTypeOffset in the block.
            std::memcpy(bytes + VariableBlockLayout::kTypeOffset, &value.type, sizeof value.type);
            return true;
        });
    routines.Install<HXRow_SetObjectVariable>(
        [](TQObjectHandle h, int32_t variable, const void* block, int32_t) -> Boolean
        {
            if (block == nullptr) return false;
            const auto* bytes = static_cast<const unsigned char*>(block);
            VariableValue value;
            // This reads from the same offsets that GetObjectVariable writes, so a block fetched
            // there can be passed back here unchanged.
            std::memcpy(value.value.data(), bytes, value.value.size());
            std::memcpy(&value.type, bytes + VariableBlockLayout::kTypeOffset, sizeof value.type);
            return CurrentDrawing().SetVariable(h, static_cast<short>(variable), value);
        });
}

void InstallSelection(RoutineTable& routines)
{
    routines.Install<HXRow_DeselectAll>(
        []
        {
            bool changed = false;
            // std::exchange hands back the old flag, so `changed` turns true only if some object
            // was selected.
            ForEveryObject([&changed](DrawingObject& object)
                           { changed |= std::exchange(object.selected, false); });
            // The change notice is sent only when at least one selection was actually cleared.
            if (changed) CurrentDrawing().SelectionChanged();
        });
    routines.Install<HXRow_FirstSelectedObject>(
        []() -> intptr_t
        {
            // The list as it stands: a list naming an object twice would send the
            // next-object step back.
            Drawing& drawing = CurrentDrawing();
            // Only the current layer's direct members are searched, in list order; objects inside
            // groups are not reached.
            if (const DrawingObject* layer = drawing.Find(drawing.CurrentLayer()))
                for (Handle h : layer->members)
                    if (const DrawingObject* object = drawing.Find(h); object != nullptr && object->selected)
                        return AsWord(h);
            return 0;
        });
    routines.Install<HXRow_ResetAllObjectsVisibility>(
        [] { ForEveryObject([](DrawingObject& object) { object.visible = true; }); });
}
} // namespace

void InstallLayerRoutines(RoutineTable& routines)
{
    InstallLayers(routines);
    InstallVariables(routines);
    InstallSelection(routines);
}
} // namespace StandIn
