// The active document: its selection, its drawing header and its units.
#pragma once

#include "QXTypes.h"

namespace QXFC::QXObjects
{
class QXDocument
{
public:
    virtual ~QXDocument() = default;

    static void DeselectAll();
    // Null when nothing is selected.
    static TQObjectHandle GetFirstSelectedObject();
    static TQObjectHandle GetDrawingHeaderFristMember();
    // The document's unit factor lies close to one of the metric factors.
    static bool IsCurrentDocumentInMetricUnits();
};
} // namespace QXFC::QXObjects
