// The host routines over the drawing database. Texts arrive and leave as
// length-prefixed strings; out-buffers of texts hold 256 bytes.
#include "Core/HostSession.h"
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
Drawing& D()
{
    return HostSession::Current().Drawing();
}

Handle H(intptr_t w)
{
    return reinterpret_cast<Handle>(w);
}

intptr_t W(Handle h)
{
    return reinterpret_cast<intptr_t>(h);
}

std::string PascalText(intptr_t w)
{
    const auto* text = reinterpret_cast<const unsigned char*>(w);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

void WritePascal(intptr_t w, const std::string& text)
{
    auto* out = reinterpret_cast<unsigned char*>(w);
    if (out == nullptr) return;
    const std::size_t n = text.size() < 255 ? text.size() : 255;
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text.data(), n);
}

template <class T> void Store(intptr_t w, T value)
{
    if (w != 0) std::memcpy(reinterpret_cast<void*>(w), &value, sizeof(T));
}

DrawingObject* Object(intptr_t w)
{
    return D().Find(H(w));
}

// Product name and build that HX_GetHostInfo reports beside the version.
constexpr const char* kProductName = "Quadrix stand-in";
constexpr int16_t kApplicationID = 1;
constexpr int32_t kBuildNumber = 1;

void InstallObjectProperties(RoutineTable& routines)
{
    routines.Install<HXRow_GetObjectType>([](intptr_t h) -> short { return D().TypeOf(H(h)); });
    routines.Install<HXRow_GetObjectName>([](intptr_t h, intptr_t out)
                                          { WritePascal(out, D().NameOf(H(h))); });
    routines.Install<HXRow_SetObjectName>([](intptr_t h, intptr_t name) -> intptr_t
                                          { return D().SetName(H(h), PascalText(name)); });
    routines.Install<HXRow_GetNamedObject>([](intptr_t name) { return W(D().Named(PascalText(name))); });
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
    routines.Install<HXRow_GetDefinition>([](intptr_t h) { return W(D().RecordFormat(H(h))); });
    routines.Install<HXRow_InternalIndexToHandle>([](intptr_t index)
                                                  { return W(D().ByIndex(static_cast<int32_t>(index))); });
}

void InstallAuxiliaryAndData(RoutineTable& routines)
{
    routines.Install<HXRow_AttachAuxObject>([](intptr_t aux, intptr_t owner)
                                            { D().AttachAux(H(aux), H(owner)); });
    routines.Install<HXRow_RemoveAuxObject>([](intptr_t aux, intptr_t owner)
                                            { D().RemoveAux(H(aux), H(owner)); });
    routines.Install<HXRow_DeleteAuxObject>(
        [](intptr_t aux, intptr_t owner)
        {
            if (D().Owner(H(aux)) == H(owner) && owner != 0) D().Delete(H(aux));
        });
    routines.Install<HXRow_FirstAuxObject>([](intptr_t owner) { return W(D().FirstAux(H(owner))); });
    routines.Install<HXRow_NextAuxObject>([](intptr_t h, int32_t type)
                                          { return W(D().NextAuxOfType(H(h), static_cast<short>(type))); });
    routines.Install<HXRow_FindAuxObject>([](intptr_t owner, int32_t type)
                                          { return W(D().FindAux(H(owner), static_cast<short>(type))); });
    routines.Install<HXRow_FindDataObject>(
        [](intptr_t owner, intptr_t tag)
        { return W(D().FindDataObject(H(owner), static_cast<uint32_t>(tag))); });
    routines.Install<HXRow_NextDataObject>(
        [](intptr_t h, intptr_t tag) { return W(D().NextDataObject(H(h), static_cast<uint32_t>(tag))); });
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
            return W(D().NewDataObject(H(owner), static_cast<uint32_t>(tag), static_cast<std::size_t>(size)));
        });
}

void InstallTree(RoutineTable& routines)
{
    routines.Install<HXRow_GetDrawingHeader>([] { return W(D().Header()); });
    routines.Install<HXRow_FirstMemberObj>([](intptr_t h) { return W(D().FirstMember(H(h))); });
    routines.Install<HXRow_LastMemberObj>([](intptr_t h) { return W(D().LastMember(H(h))); });
    routines.Install<HXRow_NextObject>([](intptr_t h) { return W(D().Next(H(h))); });
    routines.Install<HXRow_PrevObject>([](intptr_t h) { return W(D().Prev(H(h))); });
    routines.Install<HXRow_ParentObject>([](intptr_t h) { return W(D().Parent(H(h))); });
    routines.Install<HXRow_AuxOwner>([](intptr_t h) { return W(D().Owner(H(h))); });
    routines.Install<HXRow_SearchForAncestorType>(
        [](int32_t type, intptr_t h) { return W(D().AncestorOfType(H(h), static_cast<short>(type))); });
    routines.Install<HXRow_AddObjectToContainer>([](intptr_t h, intptr_t container)
                                                 { D().AddToContainer(H(h), H(container)); });
    routines.Install<HXRow_InsertObjectAfter>([](intptr_t h, intptr_t after)
                                              { D().InsertAfter(H(h), H(after)); });
    routines.Install<HXRow_InsertObjectBefore>([](intptr_t h, intptr_t before)
                                               { D().InsertBefore(H(h), H(before)); });
    routines.Install<HXRow_DeleteObject>([](intptr_t h, int32_t) { D().Delete(H(h)); });
    routines.Install<HXRow_DuplicateObject>([](intptr_t h) { return W(D().Duplicate(H(h))); });
    routines.Install<HXRow_ForEachObject>(
        [](int32_t options, intptr_t proc, intptr_t env, CallBackBlock* cbp)
        {
            auto callback = reinterpret_cast<HXForEachObjectProc>(proc);
            if (callback == nullptr) return;
            D().ForEach(static_cast<short>(options),
                        [&](Handle h) { callback(h, cbp, reinterpret_cast<void*>(env)); });
        });
    routines.Install<HXRow_GetCurrentLayer>([] { return W(D().CurrentLayer()); });
    routines.Install<HXRow_SetCurrentLayer>([](intptr_t layer) { D().SetCurrentLayer(H(layer)); });
    routines.Install<HXRow_GetNamedLayer>([](intptr_t name) { return W(D().NamedLayer(PascalText(name))); });
}

void InstallDocumentAndTexts(RoutineTable& routines)
{
    routines.Install<HXRow_GetProgramVariable>(
        [](int32_t variable, intptr_t out, int32_t) -> Boolean
        { return D().Variables().Get(static_cast<short>(variable), reinterpret_cast<void*>(out)); });
    routines.Install<HXRow_SetProgramVariable>(
        [](int32_t variable, intptr_t in, int32_t) -> Boolean
        { return D().Variables().Set(static_cast<short>(variable), reinterpret_cast<const void*>(in)); });
    routines.Install<HXRow_GetHostInfo>(
        [](intptr_t application, intptr_t major, intptr_t minor, intptr_t maintenance, intptr_t name,
           intptr_t build)
        {
            Store(application, kApplicationID);
            Store(major, static_cast<uint8_t>(D().HostVersion()));
            Store(minor, uint8_t{0});
            Store(maintenance, uint8_t{0});
            WritePascal(name, kProductName);
            Store(build, kBuildNumber);
        });
    routines.Install<HXRow_DoubleToString>(
        [](int32_t style, int32_t accuracy, int32_t, const double* value, intptr_t out)
        { WritePascal(out, UnitTexts::FormatNumber(style, accuracy, *value)); });
    routines.Install<HXRow_StringToDouble>(
        [](int32_t style, intptr_t text, intptr_t out) -> Boolean
        {
            double value = 0.0;
            if (!UnitTexts::ParseNumber(style, PascalText(text), D().Variables(), value)) return false;
            Store(out, value);
            return true;
        });
    routines.Install<HXRow_CoordToDimString>([](const double* coord, intptr_t out)
                                             { WritePascal(out, UnitTexts::FormatDimension(*coord)); });
    routines.Install<HXRow_DimStringToCoord>(
        [](intptr_t text, intptr_t out) -> Boolean
        {
            double value = 0.0;
            if (!UnitTexts::ParseDimension(PascalText(text), value)) return false;
            Store(out, value);
            return true;
        });
    routines.Install<HXRow_AngleToStringN>([](const double* angle, intptr_t out)
                                           { WritePascal(out, UnitTexts::FormatAngle(*angle)); });
    routines.Install<HXRow_StringToAngleN>(
        [](intptr_t text, intptr_t out) -> Boolean
        {
            double value = 0.0;
            if (!UnitTexts::ParseAngle(PascalText(text), value)) return false;
            Store(out, value);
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
    InstallLayerRoutines(routines);
    InstallClassRoutines(routines);
}
} // namespace StandIn
