// The host routines of parametric objects, over the session's parametric service.
#include "Parametric/ParametricService.h"

#include "Core/CurrentSession.h"
#include "Core/PascalText.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"

namespace StandIn
{
// Each routine turns the host's raw arguments into one call on the current session's service, and
// each handle it answers with goes back through AsWord.
void ParametricService::Install(RoutineTable& routines)
{
    // Answers 1 when the type is already known or one of the registered parametric extensions
    // supplies it, else 0; the trailing integer is not used.
    routines.Install<HXRow_DefineCustomObject>(
        [](const unsigned char* name, int32_t) -> intptr_t
        { return CurrentParametrics().LoadType(FromPascal(name)) != nullptr; });
    routines.Install<HXRow_CreateCustomObject>(
        [](const unsigned char* name, const WorldPt* position, const double* degrees, int32_t) -> intptr_t
        {
            // A missing position or angle answers 0 instead of being read.
            if (position == nullptr || degrees == nullptr) return 0;
            // A failed creation gives a null handle, which AsWord turns into the routine's zero
            // answer.
            return AsWord(CurrentParametrics().Create(FromPascal(name), ReadIn<WorldPt>(position), *degrees));
        });
    routines.Install<HXRow_CreateCustomObjectPath>(
        [](const unsigned char* name, TQObjectHandle path, TQObjectHandle profile, int32_t) -> intptr_t
        { return AsWord(CurrentParametrics().CreateAlongPath(FromPascal(name), path, profile)); });
    routines.Install<HXRow_ResetObject>([](TQObjectHandle h) { CurrentParametrics().Reset(h); });
    // Any nonzero value turns callbacks on, which also runs every regeneration deferred while they
    // were off.
    routines.Install<HXRow_SetCallBackInval>([](int32_t on)
                                             { CurrentParametrics().SetCallBackInval(on != 0); });
    // The member pointer picks which of the palette's entry lists changes; numbers outside 1 to
    // 32767 are refused, and this routine drops that answer.
    routines.Install<HXRow_EnableParameter>(
        [](TQObjectHandle h, int32_t number, int32_t on)
        { CurrentParametrics().SetPalette(h, &PaletteState::enabledParams, number, on != 0); });
    routines.Install<HXRow_SetParameterVisibility>(
        [](TQObjectHandle h, int32_t number, int32_t on)
        { CurrentParametrics().SetPalette(h, &PaletteState::visibleParams, number, on != 0); });
    // Unlike the two routines above, this one hands SetPalette's answer back to the caller.
    routines.Install<HXRow_SetCustomObjectControlPointVisibility>(
        [](TQObjectHandle h, int32_t number, int32_t on) -> Boolean
        { return CurrentParametrics().SetPalette(h, &PaletteState::controlPointsVisible, number, on != 0); });
    // A null handle when the object is not parametric or has no path.
    routines.Install<HXRow_GetCustomObjectPath>([](TQObjectHandle h)
                                                { return AsWord(CurrentParametrics().Path(h)); });
    // A path already in that role is deleted once the new one is attached.
    routines.Install<HXRow_SetCustomObjectPath>([](TQObjectHandle h, TQObjectHandle path) -> Boolean
                                                { return CurrentParametrics().SetPath(h, path); });
    routines.Install<HXRow_GetCustomObjectProfileGroup>([](TQObjectHandle h)
                                                        { return AsWord(CurrentParametrics().Profile(h)); });
    routines.Install<HXRow_SetCustomObjectProfileGroup>(
        [](TQObjectHandle h, TQObjectHandle profile) -> Boolean
        { return CurrentParametrics().SetProfile(h, profile); });
}
} // namespace StandIn
