// The host routines over the document's classes, their attributes and the
// document's default attributes.
#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Core/PascalText.h"
#include "Drawing/Drawing.h"
#include "Drawing/DrawingInstall.h"

#include <cstring>

namespace StandIn
{
namespace
{
// Every routine looks up the table through the current drawing at call time, so the installed
// routines follow whichever drawing is current.
ClassTable& Classes()
{
    return CurrentDrawing().Classes();
}

// The host passes indexes as intptr_t, which are narrowed to the table's int32_t keys; an unknown
// index gives null.
ClassEntry* Class(intptr_t index)
{
    return Classes().At(static_cast<int32_t>(index));
}

void InstallTable(RoutineTable& routines)
{
    // Adding a name that is already present, ignoring ASCII case, answers the existing index; an
    // empty name answers -1.
    routines.Install<HXRow_AddClass>([](const unsigned char* name) -> intptr_t
                                     { return Classes().Add(FromPascal(name)); });
    routines.Install<HXRow_DeleteClass>(
        [](const unsigned char* name)
        {
            Drawing& drawing = CurrentDrawing();
            // The name is resolved first, so an unknown name reaches DeleteClass as -1.
            drawing.DeleteClass(drawing.Classes().Find(FromPascal(name)));
        });
    routines.Install<HXRow_ClassIDToName>(
        [](intptr_t index, unsigned char* out)
        {
            const ClassEntry* entry = Class(index);
            // An unknown index writes an empty Pascal string rather than leaving the buffer as it
            // was.
            ToPascal(out, entry != nullptr ? entry->name : std::string());
        });
    // Answers -1 for a name that is not in the table.
    routines.Install<HXRow_ClassNameToID>([](const unsigned char* name) -> intptr_t
                                          { return Classes().Find(FromPascal(name)); });
    routines.Install<HXRow_ValidClass>([](intptr_t index) -> Boolean { return Class(index) != nullptr; });
    routines.Install<HXRow_MaxClassID>([]() -> intptr_t { return Classes().MaxIndex(); });
    routines.Install<HXRow_AddGuidesClass>([]() -> intptr_t { return Classes().Guides(); });
    // Dimension and None answer fixed indexes without consulting the table; both entries exist
    // from the table's construction.
    routines.Install<HXRow_GetDimensionClassID>([]() -> intptr_t { return ClassTable::kDimensionClass; });
    routines.Install<HXRow_GetNoneClassID>([]() -> intptr_t { return ClassTable::kNoneClass; });
    routines.Install<HXRow_GetDefaultClass>([]() -> intptr_t { return Classes().DefaultClass(); });
    // An index that is not in the table leaves the default unchanged.
    routines.Install<HXRow_SetDefaultClass>([](intptr_t index)
                                            { Classes().SetDefaultClass(static_cast<int32_t>(index)); });
}

void InstallAttributes(RoutineTable& routines)
{
    // For an unknown index, the getters answer a neutral value (-1 for visibility, otherwise false
    // or 0), and the setters do nothing.
    routines.Install<HXRow_GetClVisibility>(
        [](intptr_t index) -> short
        {
            const ClassEntry* entry = Class(index);
            return entry != nullptr ? entry->visibility : -1;
        });
    routines.Install<HXRow_SetClVisibility>(
        [](intptr_t index, int32_t visibility)
        {
            // The host passes 32-bit values, and the cast keeps the low 16 bits, so 40000 is
            // stored as -25536.
            if (ClassEntry* entry = Class(index)) entry->visibility = static_cast<int16_t>(visibility);
        });
    routines.Install<HXRow_GetClUseGraphic>(
        [](intptr_t index) -> Boolean
        {
            const ClassEntry* entry = Class(index);
            return entry != nullptr && entry->useGraphic;
        });
    routines.Install<HXRow_SetClUseGraphic>(
        [](intptr_t index, int32_t use)
        {
            if (ClassEntry* entry = Class(index)) entry->useGraphic = use != 0;
        });
    routines.Install<HXRow_GetClColor>(
        [](intptr_t index, HXColorRecord* out)
        {
            // For an unknown index, the out record is not written at all.
            if (const ClassEntry* entry = Class(index)) WriteOut(out, entry->colors);
        });
    routines.Install<HXRow_SetClColor>(
        [](intptr_t index, double colors)
        {
            // The four colour indexes arrive packed in the bytes of the double and are copied as
            // they are, sizeof entry->colors bytes.
            if (ClassEntry* entry = Class(index)) std::memcpy(&entry->colors, &colors, sizeof entry->colors);
        });
    routines.Install<HXRow_GetClLineWeight>(
        [](intptr_t index) -> short
        {
            const ClassEntry* entry = Class(index);
            return entry != nullptr ? entry->lineWeight : 0;
        });
    routines.Install<HXRow_SetClLineWeight>(
        [](intptr_t index, int32_t mils)
        {
            if (ClassEntry* entry = Class(index)) entry->lineWeight = static_cast<int16_t>(mils);
        });
    routines.Install<HXRow_GetClMarker>(
        [](intptr_t index, uint16_t* kind, int16_t* value1, int16_t* value2)
        {
            // All three outputs are written only for a known class; otherwise none of them is
            // touched.
            if (const ClassEntry* entry = Class(index))
            {
                WriteOut(kind, entry->markerKind);
                WriteOut(value1, entry->markerValue1);
                WriteOut(value2, entry->markerValue2);
            }
        });
    routines.Install<HXRow_SetClMarker>(
        [](intptr_t index, int32_t kind, int32_t value1, int32_t value2)
        {
            if (ClassEntry* entry = Class(index))
            {
                // The kind is stored unsigned and the two values signed, each narrowed to 16 bits.
                entry->markerKind = static_cast<uint16_t>(kind);
                entry->markerValue1 = static_cast<int16_t>(value1);
                entry->markerValue2 = static_cast<int16_t>(value2);
            }
        });
    routines.Install<HXRow_GetClPenPat>(
        [](intptr_t index) -> short
        {
            const ClassEntry* entry = Class(index);
            return entry != nullptr ? entry->penPattern : 0;
        });
    routines.Install<HXRow_SetClPenPat>(
        [](intptr_t index, int32_t pattern)
        {
            if (ClassEntry* entry = Class(index)) entry->penPattern = static_cast<int16_t>(pattern);
        });
    routines.Install<HXRow_GetClFillPat>(
        [](intptr_t index) -> intptr_t
        {
            const ClassEntry* entry = Class(index);
            return entry != nullptr ? entry->fillPattern : 0;
        });
    routines.Install<HXRow_SetClFillPat>(
        [](intptr_t index, intptr_t pattern)
        {
            // Host values are pointer-sized, and the cast narrows them to the 32-bit field.
            if (ClassEntry* entry = Class(index)) entry->fillPattern = static_cast<int32_t>(pattern);
        });
    // Only the setter for the use-texture flag is installed here, with no matching getter.
    routines.Install<HXRow_SetClUseTexture>(
        [](intptr_t index, int32_t use)
        {
            if (ClassEntry* entry = Class(index)) entry->useTexture = use != 0;
        });
    routines.Install<HXRow_GetClGenTexture>(
        [](intptr_t index) -> intptr_t
        {
            const ClassEntry* entry = Class(index);
            return entry != nullptr ? entry->texture : 0;
        });
    routines.Install<HXRow_SetClGenTexture>(
        [](intptr_t index, intptr_t texture)
        {
            if (ClassEntry* entry = Class(index)) entry->texture = static_cast<int32_t>(texture);
        });
}

// The defaults belong to the current drawing; writes here affect only objects made afterwards,
// which take these values.
AttributeRecord& Defaults()
{
    return CurrentDrawing().DefaultAttributes();
}

void InstallDefaults(RoutineTable& routines)
{
    routines.Install<HXRow_GetDefaultColors>([](intptr_t out) { WriteOut(out, Defaults().colors); });
    // The defaults take their colours in the same packed-double form as the class colour setter.
    routines.Install<HXRow_SetDefaultColors>(
        [](double colors) { std::memcpy(&Defaults().colors, &colors, sizeof Defaults().colors); });
    routines.Install<HXRow_GetDefaultPenPat>([]() -> short { return Defaults().penPattern; });
    routines.Install<HXRow_SetDefaultPenPat>([](int32_t pattern)
                                             { Defaults().penPattern = static_cast<int16_t>(pattern); });
    routines.Install<HXRow_GetDefaultFillPat>([]() -> intptr_t { return Defaults().fillPattern; });
    routines.Install<HXRow_SetDefaultFillPat>([](intptr_t pattern)
                                              { Defaults().fillPattern = static_cast<int32_t>(pattern); });
    routines.Install<HXRow_GetDefaultLineWeight>([]() -> short { return Defaults().lineWeight; });
    // Line weight is in mils and is narrowed to 16 bits, as in the class setter.
    routines.Install<HXRow_SetDefaultLineWeight>([](int32_t mils)
                                                 { Defaults().lineWeight = static_cast<int16_t>(mils); });
}
} // namespace

// Installs the table routines, then the per-class attribute routines, then the document-default
// routines.
void InstallClassRoutines(RoutineTable& routines)
{
    InstallTable(routines);
    InstallAttributes(routines);
    InstallDefaults(routines);
}
} // namespace StandIn
