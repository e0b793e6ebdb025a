/*
 * Static helpers over the active document, each one host call. The metric test compares the
 * document's unit factor with a fixed table.
 */
#include "Framework/Objects/QXDocument.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Objects/HostObjectAccess.h"

#include <cmath>

namespace QXFC::QXObjects
{
namespace
{
constexpr short kVarUnitFactor = 152;
constexpr double kMetricFactors[] = {0.000254, 0.00254, 0.0254, 0.254, 2.54, 25.4, 254.0};
constexpr double kMetricTolerance = 0.0001;
} // namespace

void QXDocument::DeselectAll()
{
    HX_DeselectAll(gCBP);
}

TQObjectHandle QXDocument::GetFirstSelectedObject()
{
    return AsObject(HX_FirstSelectedObject(gCBP));
}

TQObjectHandle QXDocument::GetDrawingHeaderFristMember()
{
    return AsObject(HX_FirstMemberObj(gCBP, AsObject(HX_GetDrawingHeader(gCBP))));
}

bool QXDocument::IsCurrentDocumentInMetricUnits()
{
    double factor = 1.0;
    // A failed read leaves 1.0, which lies near no table entry, so the document counts as not
    // metric.
    if (!HX_GetProgramVariable(gCBP, kVarUnitFactor, &factor)) factor = 1.0;
    for (double metric : kMetricFactors)
        if (std::fabs(factor - metric) < kMetricTolerance) return true;
    return false;
}
} // namespace QXFC::QXObjects
