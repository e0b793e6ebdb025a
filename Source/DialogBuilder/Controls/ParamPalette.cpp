/*
 * Collects visibility and enabled states per parameter and per control point as tri-state bytes.
 * Each stays untold until Show, Enable or ShowControlPoint sets it, and Apply then sends only the
 * told ones to the parametric object.
 */
#include "ParamPalette.h"

#include "Framework/Host/FieldNameIndex.h"
#include "Framework/Objects/FieldNameCache.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"

#include <memory>
#include <vector>

namespace DialogBuilder::Controls
{
using QXFC::QXObjects::kNoParam;

CParamPalette::CParamPalette()
{
    fVisible.fill(kUntold);
    fEnabled.fill(kUntold);
    fControlPoints.fill(kUntold);
}

void CParamPalette::Show(EParam param, bool visible)
{
    // Out-of-range parameters are ignored. Later calls overwrite earlier ones, so only the last
    // state is sent.
    if (param < EParam::kCount) fVisible[static_cast<std::size_t>(param)] = visible ? 1 : 0;
}

void CParamPalette::Enable(EParam param, bool enabled)
{
    if (param < EParam::kCount) fEnabled[static_cast<std::size_t>(param)] = enabled ? 1 : 0;
}

void CParamPalette::ShowControlPoint(uint32_t point, bool visible)
{
    if (point < kControlPoints) fControlPoints[point] = visible ? 1 : 0;
}

void CParamPalette::Apply(QXFC::QXObjects::QXParametricObj& object) const
{
    // The look-up GetParamIndex makes (its format's shared index of field names,
    // none without a record), without making a text of each name.
    const TQObjectHandle format = object.GetRecordFormat().GetThisObject();
    const std::vector<short>& fields = ParamFields().In(
        format != nullptr && object.GetRecord().GetThisObject() != nullptr ? FieldNameIndex::Of(format)
                                                                           : nullptr);
    for (std::size_t p = 0; p < fVisible.size(); ++p)
    {
        // Parameters never told are skipped and make no host call.
        if (fVisible[p] == kUntold && fEnabled[p] == kUntold) continue;
        // A positive entry is a field number counted from 1 and is turned into a 0-based index.
        // Any other entry becomes kNoParam.
        const uint32_t i = fields[p] > 0 ? static_cast<uint32_t>(fields[p] - 1) : kNoParam;
        if (fVisible[p] != kUntold) object.SetParameterVisibility_OBSOLETE(i, fVisible[p] != 0);
        if (fEnabled[p] != kUntold) object.EnableParameter_OBSOLETE(i, fEnabled[p] != 0);
    }
    // Control points are indexed directly, without a name look-up.
    for (uint32_t point = 0; point < kControlPoints; ++point)
        if (fControlPoints[point] != kUntold)
            object.SetControlPtVisibility(point, fControlPoints[point] != 0);
}
} // namespace DialogBuilder::Controls
