// The SDK interface's walk of the drawing's object tree and its per-object
// queries, as a browser of the tree asks them, and the module's resources
// by type and number. A handle that names no object of the drawing gets the
// row's null answer and nothing is written for it.
#include "SDK/StandInSDK.h"

#include "Core/CurrentSession.h"
#include "Drawing/Drawing.h"
#include "Memory/HandleHeap.h"
#include "Parametric/ParametricService.h"
#include "Resources/Resources.h"

namespace StandIn
{
namespace
{
const DrawingObject* Object(TQObjectHandle h)
{
    return CurrentDrawing().Find(h);
}

const AttributeRecord* Attributes(TQObjectHandle h)
{
    return Object(h) != nullptr ? CurrentDrawing().AttributesOf(h) : nullptr;
}

// The drawing keeps a tag as written, first character in the high byte.
uint32_t LowByteFirst(uint32_t tag)
{
    return (tag >> 24) | ((tag >> 8) & 0xFF00u) | ((tag << 8) & 0xFF0000u) | (tag << 24);
}
} // namespace

TQObjectHandle StandInSDK::GetDrawingHeader()
{
    return CurrentDrawing().Header();
}

TQObjectHandle StandInSDK::FirstAuxObject(TQObjectHandle h)
{
    ++mListReads;
    return CurrentDrawing().FirstAux(h);
}

TQObjectHandle StandInSDK::ParentObject(TQObjectHandle h)
{
    const DrawingObject* object = Object(h);
    if (object == nullptr) return nullptr;
    return object->parent != nullptr ? object->parent : object->owner;
}

void StandInSDK::GetHandleSize(Handle h, int32_t& size)
{
    const HandleHeap& memory = CurrentMemory();
    if (!memory.IsHandle(h)) return;
    const std::size_t bytes = memory.GetHandleSize(h);
    size = bytes > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(bytes);
}

bool StandInSDK::IsObjectLocked(TQObjectHandle h)
{
    const DrawingObject* object = Object(h);
    return object != nullptr && object->locked;
}

bool StandInSDK::IsObjectVisible(TQObjectHandle h)
{
    const DrawingObject* object = Object(h);
    return object != nullptr && object->visible;
}

bool StandInSDK::IsObjectSelected(TQObjectHandle h)
{
    const DrawingObject* object = Object(h);
    return object != nullptr && object->selected;
}

int32_t StandInSDK::GetObjectClassIndex(TQObjectHandle h)
{
    const DrawingObject* object = Object(h);
    return object != nullptr ? object->classIndex : 0;
}

void StandInSDK::GetClassNameByIndex(int32_t classIndex, IHostTextOut& name)
{
    if (const ClassEntry* entry = CurrentDrawing().Classes().At(classIndex))
        name.Assign(entry->name.data(), entry->name.size());
}

// The stand-in numbers objects by their internal index, unique in the drawing.
int32_t StandInSDK::GetObjectNameNumber(TQObjectHandle h)
{
    const DrawingObject* object = Object(h);
    return object != nullptr ? object->index : 0;
}

short StandInSDK::GetObjectLineStyle(TQObjectHandle h)
{
    const AttributeRecord* record = Attributes(h);
    return record != nullptr ? record->penPattern : 0;
}

short StandInSDK::GetObjectPen(TQObjectHandle h)
{
    const AttributeRecord* record = Attributes(h);
    return record != nullptr ? record->lineWeight : 0;
}

int32_t StandInSDK::GetObjectFill(TQObjectHandle h)
{
    const AttributeRecord* record = Attributes(h);
    return record != nullptr ? record->fillPattern : 0;
}

void StandInSDK::GetObjectColors(TQObjectHandle h, uint16_t& fillFore, uint16_t& fillBack, uint16_t& penFore,
                                 uint16_t& penBack)
{
    const AttributeRecord* record = Attributes(h);
    if (record == nullptr) return;
    fillFore = static_cast<uint16_t>(record->colors.fillFore);
    fillBack = static_cast<uint16_t>(record->colors.fillBack);
    penFore = static_cast<uint16_t>(record->colors.penFore);
    penBack = static_cast<uint16_t>(record->colors.penBack);
}

// Every object of the stand-in lies in its layer's plane: reference 0.
void StandInSDK::GetPlanarRefID(TQObjectHandle h, int32_t& planarRef)
{
    if (Object(h) != nullptr) planarRef = 0;
}

int32_t StandInSDK::HasDataTag(TQObjectHandle h)
{
    const DrawingObject* object = Object(h);
    return object != nullptr && object->dataObject && CurrentDrawing().TypeOf(h) == kUserDataNode ? 1 : 0;
}

uint32_t StandInSDK::GetDataTag(TQObjectHandle h)
{
    return HasDataTag(h) != 0 ? LowByteFirst(Object(h)->tag) : 0;
}

void StandInSDK::ResetObject(TQObjectHandle h)
{
    if (Object(h) != nullptr) CurrentParametrics().Reset(h);
}

Handle StandInSDK::GetResource(uint32_t type, int16_t id, bool)
{
    return CurrentResources().HandOut(type, id);
}

void StandInSDK::ReleaseResource(Handle resource)
{
    CurrentResources().Release(resource);
}
} // namespace StandIn
