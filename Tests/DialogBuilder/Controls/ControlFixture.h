// Dialog builder controls in a fresh stand-in drawing: parametric objects whose
// record is the DialogBuilderControl format built from the type's own table.
#pragma once

#include "../../Framework/Objects/ObjectsFixture.h"

#include "DialogBuilder/Controls/ControlTables.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Objects/QXParametricObj.h"

class ControlTest : public ObjectsTest
{
protected:
    ControlTest() { layer = Layer("Dialog"); }

    // A new control object carrying the table's defaults, of kind `kind` unless empty.
    Handle Control(const char* kind = nullptr)
    {
        TFormatHandler format{TXString("DialogBuilderControl"), true};
        if (format.GetNumOfFields() == 0)
        {
            for (const auto* p = DialogBuilder::ControlParams(); p->name != nullptr; ++p)
            {
                TRecordItem item(p->fieldStyle);
                item.SetFieldValueAsString(TXString(p->imperialDefault));
                format.AddField(p->name, item, false);
            }
        }
        const Handle object = drawing.CreateObject(StandIn::kParametricNode, layer);
        format.AttachRecordToObject(object);
        if (kind != nullptr) Param(object).SetParamString("type", kind);
        return object;
    }
    static QXFC::QXObjects::QXParametricObj Param(Handle h) { return QXFC::QXObjects::QXParametricObj(h); }

    Handle layer = nullptr;
    // Definitions are allocated from the managers of the host event under way.
    QXFC::MemoryManagerFrame frame;
};
