// The host routines over the drawing database. Texts arrive and leave as
// length-prefixed strings; out-buffers of texts hold 256 bytes.
#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Core/PascalText.h"
#include "Drawing/Drawing.h"
#include "Drawing/DrawingInstall.h"
#include "Drawing/UnitTexts.h"
#include "ObjectIteration.h"

#include <cstring>
#include <string>

namespace StandIn
{
namespace
{
DrawingObject* Object(intptr_t w)
{
    return CurrentDrawing().Find(AsHandle(w));
}

// Product name and build that HX_GetHostInfo reports beside the version.
constexpr const char* kProductName = "Quadrix stand-in";
constexpr int16_t kApplicationID = 1;
constexpr int32_t kBuildNumber = 1;

void InstallObjectProperties(RoutineTable& routines)
{
    routines.Install<HXRow_GetObjectType>([](intptr_t h) -> short
                                          { return CurrentDrawing().TypeOf(AsHandle(h)); });
    routines.Install<HXRow_GetObjectName>([](intptr_t h, intptr_t out)
                                          { ToPascal(out, CurrentDrawing().NameOf(AsHandle(h))); });
    routines.Install<HXRow_SetObjectName>(
        [](intptr_t h, intptr_t name) -> intptr_t
        { return CurrentDrawing().SetName(AsHandle(h), FromPascal(name)); });
    routines.Install<HXRow_GetNamedObject>(
        [](intptr_t name) { return AsWord(CurrentDrawing().NamedObjectOrClass(FromPascal(name))); });
    routines.Install<HXRow_GetObjectClass>(
        [](intptr_t h) -> intptr_t
        {
            DrawingObject* object = Object(h);
            return object != nullptr ? object->classIndex : 0;
        });
    routines.Install<HXRow_SetObjectClass>(
        [](intptr_t h, intptr_t classIndex)
        {
            if (DrawingObject* object = Object(h)) object->classIndex = static_cast<int32_t>(classIndex);
        });
    routines.Install<HXRow_IsVisible>(
        [](intptr_t h) -> Boolean
        {
            DrawingObject* object = Object(h);
            return object != nullptr && object->visible;
        });
    routines.Install<HXRow_SetVisibility>(
        [](intptr_t h, int32_t visible)
        {
            if (DrawingObject* object = Object(h)) object->visible = visible != 0;
        });
    routines.Install<HXRow_IsSelected>(
        [](intptr_t h) -> Boolean
        {
            DrawingObject* object = Object(h);
            return object != nullptr && object->selected;
        });
    routines.Install<HXRow_SelectObject>(
        [](intptr_t h, int32_t selected)
        {
            if (DrawingObject* object = Object(h)) object->selected = selected != 0;
        });
    routines.Install<HXRow_IsLocked>(
        [](intptr_t h) -> Boolean
        {
            DrawingObject* object = Object(h);
            return object != nullptr && object->locked;
        });
    routines.Install<HXRow_LockObject>(
        [](intptr_t h, int32_t locked)
        {
            if (DrawingObject* object = Object(h)) object->locked = locked != 0;
        });
    routines.Install<HXRow_GetDefinition>([](intptr_t h)
                                          { return AsWord(CurrentDrawing().RecordFormat(AsHandle(h))); });
    routines.Install<HXRow_InternalIndexToHandle>(
        [](intptr_t index) { return AsWord(CurrentDrawing().ByIndex(static_cast<int32_t>(index))); });
}

void InstallAuxiliaryAndData(RoutineTable& routines)
{
    routines.Install<HXRow_AttachAuxObject>([](intptr_t aux, intptr_t owner)
                                            { CurrentDrawing().AttachAux(AsHandle(aux), AsHandle(owner)); });
    routines.Install<HXRow_RemoveAuxObject>([](intptr_t aux, intptr_t owner)
                                            { CurrentDrawing().RemoveAux(AsHandle(aux), AsHandle(owner)); });
    routines.Install<HXRow_DeleteAuxObject>(
        [](intptr_t aux, intptr_t owner)
        {
            if (CurrentDrawing().Owner(AsHandle(aux)) == AsHandle(owner) && owner != 0)
                CurrentDrawing().Delete(AsHandle(aux));
        });
    routines.Install<HXRow_FirstAuxObject>([](intptr_t owner)
                                           { return AsWord(CurrentDrawing().FirstAux(AsHandle(owner))); });
    routines.Install<HXRow_NextAuxObject>(
        [](intptr_t h, int32_t type)
        { return AsWord(CurrentDrawing().NextAuxOfType(AsHandle(h), static_cast<short>(type))); });
    routines.Install<HXRow_FindAuxObject>(
        [](intptr_t owner, int32_t type)
        { return AsWord(CurrentDrawing().FindAux(AsHandle(owner), static_cast<short>(type))); });
    routines.Install<HXRow_FindDataObject>(
        [](intptr_t owner, intptr_t tag)
        { return AsWord(CurrentDrawing().FindDataObject(AsHandle(owner), static_cast<uint32_t>(tag))); });
    routines.Install<HXRow_NextDataObject>(
        [](intptr_t h, intptr_t tag)
        { return AsWord(CurrentDrawing().NextDataObject(AsHandle(h), static_cast<uint32_t>(tag))); });
    routines.Install<HXRow_GetDataTag>(
        [](intptr_t h) -> intptr_t
        {
            DrawingObject* object = Object(h);
            return object != nullptr && object->dataObject ? object->tag : 0x20202020;
        });
    routines.Install<HXRow_NewDataObject>(
        [](intptr_t owner, intptr_t tag, intptr_t size) -> intptr_t
        {
            if (size < 0) return 0;
            return AsWord(CurrentDrawing().NewDataObject(AsHandle(owner), static_cast<uint32_t>(tag),
                                                         static_cast<std::size_t>(size)));
        });
}

void InstallTree(RoutineTable& routines)
{
    routines.Install<HXRow_GetDrawingHeader>([] { return AsWord(CurrentDrawing().Header()); });
    routines.Install<HXRow_FirstMemberObj>([](intptr_t h)
                                           { return AsWord(CurrentDrawing().FirstMember(AsHandle(h))); });
    routines.Install<HXRow_LastMemberObj>([](intptr_t h)
                                          { return AsWord(CurrentDrawing().LastMember(AsHandle(h))); });
    routines.Install<HXRow_NextObject>([](intptr_t h) { return AsWord(CurrentDrawing().Next(AsHandle(h))); });
    routines.Install<HXRow_PrevObject>([](intptr_t h) { return AsWord(CurrentDrawing().Prev(AsHandle(h))); });
    routines.Install<HXRow_ParentObject>([](intptr_t h)
                                         { return AsWord(CurrentDrawing().Parent(AsHandle(h))); });
    routines.Install<HXRow_AuxOwner>([](intptr_t h) { return AsWord(CurrentDrawing().Owner(AsHandle(h))); });
    routines.Install<HXRow_SearchForAncestorType>(
        [](int32_t type, intptr_t h)
        { return AsWord(CurrentDrawing().AncestorOfType(AsHandle(h), static_cast<short>(type))); });
    routines.Install<HXRow_AddObjectToContainer>(
        [](intptr_t h, intptr_t container)
        { CurrentDrawing().AddToContainer(AsHandle(h), AsHandle(container)); });
    routines.Install<HXRow_InsertObjectAfter>(
        [](intptr_t h, intptr_t after) { CurrentDrawing().InsertAfter(AsHandle(h), AsHandle(after)); });
    routines.Install<HXRow_InsertObjectBefore>(
        [](intptr_t h, intptr_t before) { CurrentDrawing().InsertBefore(AsHandle(h), AsHandle(before)); });
    routines.Install<HXRow_DeleteObject>([](intptr_t h, int32_t) { CurrentDrawing().Delete(AsHandle(h)); });
    routines.Install<HXRow_DuplicateObject>([](intptr_t h)
                                            { return AsWord(CurrentDrawing().Duplicate(AsHandle(h))); });
    routines.Install<HXRow_ForEachObject>(
        [](int32_t options, intptr_t proc, intptr_t env, CallBackBlock* cbp)
        {
            auto callback = reinterpret_cast<HXForEachObjectProc>(proc);
            if (callback == nullptr) return;
            CurrentDrawing().ForEach(static_cast<short>(options),
                                     [&](Handle h) { callback(h, cbp, reinterpret_cast<void*>(env)); });
        });
    routines.Install<HXRow_GetCurrentLayer>([] { return AsWord(CurrentDrawing().CurrentLayer()); });
    routines.Install<HXRow_SetCurrentLayer>([](intptr_t layer)
                                            { CurrentDrawing().SetCurrentLayer(AsHandle(layer)); });
    routines.Install<HXRow_GetNamedLayer>([](intptr_t name)
                                          { return AsWord(CurrentDrawing().NamedLayer(FromPascal(name))); });
}

void InstallDocumentAndTexts(RoutineTable& routines)
{
    routines.Install<HXRow_GetProgramVariable>(
        [](int32_t variable, intptr_t out, int32_t) -> Boolean {
            return CurrentDrawing().Variables().Get(static_cast<short>(variable),
                                                    reinterpret_cast<void*>(out));
        });
    routines.Install<HXRow_SetProgramVariable>(
        [](int32_t variable, intptr_t in, int32_t) -> Boolean
        {
            return CurrentDrawing().Variables().Set(static_cast<short>(variable),
                                                    reinterpret_cast<const void*>(in));
        });
    routines.Install<HXRow_GetHostInfo>(
        [](intptr_t application, intptr_t major, intptr_t minor, intptr_t maintenance, intptr_t name,
           intptr_t build)
        {
            WriteOut(application, kApplicationID);
            WriteOut(major, static_cast<uint8_t>(CurrentDrawing().HostVersion()));
            WriteOut(minor, uint8_t{0});
            WriteOut(maintenance, uint8_t{0});
            ToPascal(name, kProductName);
            WriteOut(build, kBuildNumber);
        });
    routines.Install<HXRow_DoubleToString>(
        [](int32_t style, int32_t accuracy, int32_t, const double* value, intptr_t out)
        { ToPascal(out, UnitTexts::FormatNumber(style, accuracy, *value)); });
    routines.Install<HXRow_StringToDouble>(
        [](int32_t style, intptr_t text, intptr_t out) -> Boolean
        {
            double value = 0.0;
            if (!UnitTexts::ParseNumber(style, FromPascal(text), CurrentDrawing().Variables(), value))
                return false;
            WriteOut(out, value);
            return true;
        });
    routines.Install<HXRow_CoordToDimString>([](const double* coord, intptr_t out)
                                             { ToPascal(out, UnitTexts::FormatDimension(*coord)); });
    routines.Install<HXRow_DimStringToCoord>(
        [](intptr_t text, intptr_t out) -> Boolean
        {
            double value = 0.0;
            if (!UnitTexts::ParseDimension(FromPascal(text), value)) return false;
            WriteOut(out, value);
            return true;
        });
    routines.Install<HXRow_AngleToStringN>([](const double* angle, intptr_t out)
                                           { ToPascal(out, UnitTexts::FormatAngle(*angle)); });
    routines.Install<HXRow_StringToAngleN>(
        [](intptr_t text, intptr_t out) -> Boolean
        {
            double value = 0.0;
            if (!UnitTexts::ParseAngle(FromPascal(text), value)) return false;
            WriteOut(out, value);
            return true;
        });
}
} // namespace

void Drawing::Install(RoutineTable& routines)
{
    InstallObjectProperties(routines);
    InstallAuxiliaryAndData(routines);
    InstallTree(routines);
    InstallDocumentAndTexts(routines);
    InstallShapeRoutines(routines);
    InstallPoly3DRoutines(routines);
    InstallLayerRoutines(routines);
    InstallClassRoutines(routines);
    InstallPolygonConversions(routines);
    InstallWorksheetRoutines(routines);
}
} // namespace StandIn
