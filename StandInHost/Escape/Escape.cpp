/*
 * Installs one host entry point that dispatches by code to a few side services. It hands out the
 * registry's callback table, reads or writes a layer's elevation or thickness, and records
 * association requests on the current Escape. Unknown codes, and the null inputs or outputs each
 * case checks, return false.
 */
#include "Escape.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"
#include "Registry/Registry.h"

#include "AssociationRequest.h"

namespace StandIn
{
namespace
{
// The codes the host passes to Kludge; any other code returns false.
enum EEscapeCode : int32_t
{
    kRegistryTable = 499,
    kGetLayerElevation = 1000,
    kGetLayerThickness = 1001,
    kSetLayerElevation = 1002,
    kSetLayerThickness = 1003,
    kAssociation = 3463,
};

} // namespace

void Escape::Install(RoutineTable& routines)
{
    routines.Install<HXRow_Kludge>(&Kludge);
}

Boolean Escape::Kludge(int32_t code, void* in, void* out, int32_t)
{
    // The association list lives on the session's current Escape, which is fetched here.
    Escape& self = CurrentEscape();
    // in is read as an object handle before the code is known; only the layer codes use the
    // result.
    LayerData* layer = CurrentDrawing().LayerOf(reinterpret_cast<TQObjectHandle>(in));
    auto* value = reinterpret_cast<double*>(out);
    switch (code)
    {
    case kRegistryTable:
        if (out == nullptr) return false;
        *reinterpret_cast<QXCOMCallbackTable**>(out) = &CurrentRegistry().Table();
        return true;
    case kGetLayerElevation:
    case kGetLayerThickness:
    case kSetLayerElevation:
    case kSetLayerThickness:
    {
        if (layer == nullptr || value == nullptr) return false;
        // Elevation codes pick the layer's elevation and thickness codes its thickness. A get
        // writes that value to the double at out, and a set copies that double in.
        double& height =
            code == kGetLayerElevation || code == kSetLayerElevation ? layer->elevation : layer->thickness;
        if (code == kGetLayerElevation || code == kGetLayerThickness)
            *value = height;
        else
            height = *value;
        return true;
    }
    case kAssociation:
    {
        const auto* request = reinterpret_cast<const HXAssociationRequest*>(in);
        if (request == nullptr) return false;
        // Requests are appended in arrival order, and duplicates are kept.
        self.mAssociations.push_back(
            {request->requestCode, request->holder, request->kind, request->associated});
        return true;
    }
    default:
        return false;
    }
}
} // namespace StandIn
