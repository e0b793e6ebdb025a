// The host routines of parametric objects, over the session's parametric service.
#include "Parametric/ParametricService.h"

#include "Core/CurrentSession.h"
#include "Core/PascalText.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"

namespace StandIn
{
void ParametricService::Install(RoutineTable& routines)
{
    routines.Install<HXRow_DefineCustomObject>(
        [](intptr_t name, int32_t) -> intptr_t
        { return CurrentParametrics().LoadType(FromPascal(name)) != nullptr; });
    routines.Install<HXRow_CreateCustomObject>(
        [](intptr_t name, intptr_t position, const double* degrees, int32_t) -> intptr_t
        {
            if (position == 0 || degrees == nullptr) return 0;
            return AsWord(CurrentParametrics().Create(FromPascal(name), ReadIn<WorldPt>(position), *degrees));
        });
    routines.Install<HXRow_CreateCustomObjectPath>(
        [](intptr_t name, intptr_t path, intptr_t profile, int32_t) -> intptr_t
        {
            return AsWord(
                CurrentParametrics().CreateAlongPath(FromPascal(name), AsHandle(path), AsHandle(profile)));
        });
    routines.Install<HXRow_ResetObject>([](intptr_t h) { CurrentParametrics().Reset(AsHandle(h)); });
    routines.Install<HXRow_SetCallBackInval>([](int32_t on)
                                             { CurrentParametrics().SetCallBackInval(on != 0); });
    routines.Install<HXRow_EnableParameter>(
        [](intptr_t h, int32_t number, int32_t on)
        { CurrentParametrics().SetPalette(AsHandle(h), &PaletteState::enabledParams, number, on != 0); });
    routines.Install<HXRow_SetParameterVisibility>(
        [](intptr_t h, int32_t number, int32_t on)
        { CurrentParametrics().SetPalette(AsHandle(h), &PaletteState::visibleParams, number, on != 0); });
    routines.Install<HXRow_SetCustomObjectControlPointVisibility>(
        [](intptr_t h, int32_t number, int32_t on) -> Boolean
        {
            return CurrentParametrics().SetPalette(AsHandle(h), &PaletteState::controlPointsVisible, number,
                                                   on != 0);
        });
    routines.Install<HXRow_GetCustomObjectPath>([](intptr_t h)
                                                { return AsWord(CurrentParametrics().Path(AsHandle(h))); });
    routines.Install<HXRow_SetCustomObjectPath>(
        [](intptr_t h, intptr_t path) -> Boolean
        { return CurrentParametrics().SetPath(AsHandle(h), AsHandle(path)); });
    routines.Install<HXRow_GetCustomObjectProfileGroup>(
        [](intptr_t h) { return AsWord(CurrentParametrics().Profile(AsHandle(h))); });
    routines.Install<HXRow_SetCustomObjectProfileGroup>(
        [](intptr_t h, intptr_t profile) -> Boolean
        { return CurrentParametrics().SetProfile(AsHandle(h), AsHandle(profile)); });
}
} // namespace StandIn
