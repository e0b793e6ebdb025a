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
DrawingObject* Object(TQObjectHandle h)
{
    // Looks the handle up in the current session's drawing; null when it is not an object there.
    return CurrentDrawing().Find(h);
}

// Product name and build that HX_GetHostInfo reports beside the version.
constexpr const char* kProductName = "Quadrix stand-in";
constexpr int16_t kApplicationID = 1;
constexpr int32_t kBuildNumber = 1;

// Unknown handles read as 0 or false, and writes to them are ignored.
void InstallObjectProperties(RoutineTable& routines)
{
    routines.Install<HXRow_GetObjectType>([](TQObjectHandle h) -> short
                                          { return CurrentDrawing().TypeOf(h); });
    routines.Install<HXRow_GetObjectName>([](TQObjectHandle h, unsigned char* out)
                                          { ToPascal(out, CurrentDrawing().NameOf(h)); });
    routines.Install<HXRow_SetObjectName>([](TQObjectHandle h, const unsigned char* name) -> intptr_t
                                          { return CurrentDrawing().SetName(h, FromPascal(name)); });
    // A class name that names no object still resolves, to the class's node.
    routines.Install<HXRow_GetNamedObject>(
        [](const unsigned char* name)
        { return AsWord(CurrentDrawing().NamedObjectOrClass(FromPascal(name))); });
    routines.Install<HXRow_GetObjectClass>(
        [](TQObjectHandle h) -> intptr_t
        {
            DrawingObject* object = Object(h);
            return object != nullptr ? object->classIndex : 0;
        });
    routines.Install<HXRow_SetObjectClass>(
        [](TQObjectHandle h, intptr_t classIndex)
        {
            // The index is narrowed to 32 bits and not checked against the class table.
            if (DrawingObject* object = Object(h)) object->classIndex = static_cast<int32_t>(classIndex);
        });
    routines.Install<HXRow_IsVisible>(
        [](TQObjectHandle h) -> Boolean
        {
            DrawingObject* object = Object(h);
            return object != nullptr && object->visible;
        });
    routines.Install<HXRow_SetVisibility>(
        [](TQObjectHandle h, int32_t visible)
        {
            if (DrawingObject* object = Object(h)) object->visible = visible != 0;
        });
    routines.Install<HXRow_IsSelected>(
        [](TQObjectHandle h) -> Boolean
        {
            DrawingObject* object = Object(h);
            return object != nullptr && object->selected;
        });
    routines.Install<HXRow_SelectObject>(
        [](TQObjectHandle h, int32_t selected)
        {
            DrawingObject* object = Object(h);
            // SelectionChanged fires only on a real change, so selecting an already selected
            // object notifies nobody.
            if (object == nullptr || object->selected == (selected != 0)) return;
            object->selected = selected != 0;
            CurrentDrawing().SelectionChanged();
        });
    routines.Install<HXRow_IsLocked>(
        [](TQObjectHandle h) -> Boolean
        {
            DrawingObject* object = Object(h);
            return object != nullptr && object->locked;
        });
    routines.Install<HXRow_LockObject>(
        [](TQObjectHandle h, int32_t locked)
        {
            if (DrawingObject* object = Object(h)) object->locked = locked != 0;
        });
    routines.Install<HXRow_GetDefinition>([](TQObjectHandle h)
                                          { return AsWord(CurrentDrawing().RecordFormat(h)); });
    routines.Install<HXRow_InternalIndexToHandle>(
        [](intptr_t index) { return AsWord(CurrentDrawing().ByIndex(static_cast<int32_t>(index))); });
}

void InstallAuxiliaryAndData(RoutineTable& routines)
{
    routines.Install<HXRow_AttachAuxObject>([](TQObjectHandle aux, TQObjectHandle owner)
                                            { CurrentDrawing().AttachAux(aux, owner); });
    routines.Install<HXRow_RemoveAuxObject>([](TQObjectHandle aux, TQObjectHandle owner)
                                            { CurrentDrawing().RemoveAux(aux, owner); });
    routines.Install<HXRow_DeleteAuxObject>(
        [](TQObjectHandle aux, TQObjectHandle owner)
        {
            // Deletes only when the given owner really holds the object as auxiliary; a null owner
            // never deletes.
            if (CurrentDrawing().Owner(aux) == owner && owner != nullptr) CurrentDrawing().Delete(aux);
        });
    routines.Install<HXRow_FirstAuxObject>([](TQObjectHandle owner)
                                           { return AsWord(CurrentDrawing().FirstAux(owner)); });
    routines.Install<HXRow_NextAuxObject>(
        [](TQObjectHandle h, int32_t type)
        { return AsWord(CurrentDrawing().NextAuxOfType(h, static_cast<short>(type))); });
    routines.Install<HXRow_FindAuxObject>(
        [](TQObjectHandle owner, int32_t type)
        { return AsWord(CurrentDrawing().FindAux(owner, static_cast<short>(type))); });
    routines.Install<HXRow_FindDataObject>(
        [](TQObjectHandle owner, intptr_t tag)
        { return AsWord(CurrentDrawing().FindDataObject(owner, static_cast<uint32_t>(tag))); });
    routines.Install<HXRow_NextDataObject>(
        [](TQObjectHandle h, intptr_t tag)
        { return AsWord(CurrentDrawing().NextDataObject(h, static_cast<uint32_t>(tag))); });
    routines.Install<HXRow_GetDataTag>(
        [](intptr_t h) -> intptr_t
        {
            DrawingObject* object = Object(AsHandle(h));
            // Objects that are not data objects, and unknown handles, report the fixed tag
            // 0x20202020 instead of their tag field.
            return object != nullptr && object->dataObject ? object->tag : 0x20202020;
        });
    routines.Install<HXRow_NewDataObject>(
        [](TQObjectHandle owner, intptr_t tag, intptr_t size) -> intptr_t
        {
            // A negative size is refused with a null handle before it is converted to an unsigned
            // size.
            if (size < 0) return 0;
            return AsWord(CurrentDrawing().NewDataObject(owner, static_cast<uint32_t>(tag),
                                                         static_cast<std::size_t>(size)));
        });
}

void InstallTree(RoutineTable& routines)
{
    routines.Install<HXRow_GetDrawingHeader>([] { return AsWord(CurrentDrawing().Header()); });
    routines.Install<HXRow_FirstMemberObj>([](TQObjectHandle h)
                                           { return AsWord(CurrentDrawing().FirstMember(h)); });
    routines.Install<HXRow_LastMemberObj>([](TQObjectHandle h)
                                          { return AsWord(CurrentDrawing().LastMember(h)); });
    routines.Install<HXRow_NextObject>([](TQObjectHandle h) { return AsWord(CurrentDrawing().Next(h)); });
    routines.Install<HXRow_PrevObject>([](TQObjectHandle h) { return AsWord(CurrentDrawing().Prev(h)); });
    routines.Install<HXRow_ParentObject>([](TQObjectHandle h) { return AsWord(CurrentDrawing().Parent(h)); });
    routines.Install<HXRow_AuxOwner>([](TQObjectHandle h) { return AsWord(CurrentDrawing().Owner(h)); });
    routines.Install<HXRow_SearchForAncestorType>(
        [](int32_t type, intptr_t h)
        { return AsWord(CurrentDrawing().AncestorOfType(AsHandle(h), static_cast<short>(type))); });
    routines.Install<HXRow_AddObjectToContainer>([](TQObjectHandle h, TQObjectHandle container)
                                                 { CurrentDrawing().AddToContainer(h, container); });
    routines.Install<HXRow_InsertObjectAfter>([](TQObjectHandle h, TQObjectHandle after)
                                              { CurrentDrawing().InsertAfter(h, after); });
    routines.Install<HXRow_InsertObjectBefore>([](TQObjectHandle h, TQObjectHandle before)
                                               { CurrentDrawing().InsertBefore(h, before); });
    // The second argument is ignored.
    routines.Install<HXRow_DeleteObject>([](TQObjectHandle h, int32_t) { CurrentDrawing().Delete(h); });
    routines.Install<HXRow_DuplicateObject>([](TQObjectHandle h)
                                            { return AsWord(CurrentDrawing().Duplicate(h)); });
    routines.Install<HXRow_ForEachObject>(
        [](int32_t options, intptr_t proc, intptr_t env, CallBackBlock* cbp)
        {
            // The procedure arrives as an integer word. A null procedure makes the call do
            // nothing; otherwise every object ForEach visits is passed back with the caller's
            // block and the env word as an untyped pointer.
            auto callback = reinterpret_cast<HXForEachObjectProc>(proc);
            if (callback == nullptr) return;
            CurrentDrawing().ForEach(static_cast<short>(options),
                                     [&](Handle h) { callback(h, cbp, reinterpret_cast<void*>(env)); });
        });
    routines.Install<HXRow_GetCurrentLayer>([] { return AsWord(CurrentDrawing().CurrentLayer()); });
    routines.Install<HXRow_SetCurrentLayer>([](TQObjectHandle layer)
                                            { CurrentDrawing().SetCurrentLayer(layer); });
    routines.Install<HXRow_GetNamedLayer>([](const unsigned char* name)
                                          { return AsWord(CurrentDrawing().NamedLayer(FromPascal(name))); });
}

void InstallDocumentAndTexts(RoutineTable& routines)
{
    // The buffer size argument is ignored; the variable store decides how many bytes to write to
    // out.
    routines.Install<HXRow_GetProgramVariable>(
        [](int32_t variable, void* out, int32_t) -> Boolean
        { return CurrentDrawing().Variables().Get(static_cast<short>(variable), out); });
    routines.Install<HXRow_SetProgramVariable>(
        [](int32_t variable, const void* in, int32_t) -> Boolean
        { return CurrentDrawing().Variables().Set(static_cast<short>(variable), in); });
    routines.Install<HXRow_GetHostInfo>(
        [](int16_t* application, unsigned char* major, unsigned char* minor, unsigned char* maintenance,
           unsigned char* name, unsigned char* build)
        {
            WriteOut(application, kApplicationID);
            // The major version is the drawing's host version narrowed to one byte; minor and
            // maintenance are always 0 and the build is sent as decimal text.
            WriteOut(major, static_cast<uint8_t>(CurrentDrawing().HostVersion()));
            WriteOut(minor, uint8_t{0});
            WriteOut(maintenance, uint8_t{0});
            ToPascal(name, kProductName);
            ToPascal(build, std::to_string(kBuildNumber));
        });
    routines.Install<HXRow_DoubleToString>(
        [](int32_t style, int32_t accuracy, int32_t, const double* value, unsigned char* out)
        { ToPascal(out, UnitTexts::FormatNumber(style, accuracy, *value)); });
    routines.Install<HXRow_StringToDouble>(
        [](int32_t style, const unsigned char* text, double* out) -> Boolean
        {
            double value = 0.0;
            // Parsing sees the drawing's document variables. On failure out is left untouched and
            // false is returned; the other parsers below follow the same rule.
            if (!UnitTexts::ParseNumber(style, FromPascal(text), CurrentDrawing().Variables(), value))
                return false;
            WriteOut(out, value);
            return true;
        });
    routines.Install<HXRow_CoordToDimString>([](const double* coord, unsigned char* out)
                                             { ToPascal(out, UnitTexts::FormatDimension(*coord)); });
    routines.Install<HXRow_DimStringToCoord>(
        [](const unsigned char* text, double* out) -> Boolean
        {
            double value = 0.0;
            if (!UnitTexts::ParseDimension(FromPascal(text), value)) return false;
            WriteOut(out, value);
            return true;
        });
    routines.Install<HXRow_AngleToStringN>([](const double* angle, unsigned char* out)
                                           { ToPascal(out, UnitTexts::FormatAngle(*angle)); });
    routines.Install<HXRow_StringToAngleN>(
        [](const unsigned char* text, double* out) -> Boolean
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
    // The groups local to this file come first, then the groups declared in DrawingInstall.h.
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
