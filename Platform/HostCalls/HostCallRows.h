// One descriptor per host-call row: its selector and the exact type of the
// routine the host must register under that selector.
#pragma once

#include "HostCallKinds.h"

#define HX_ROW_KIND(kind, i) , hxk::kind
#define HX_CALL(name, sel, res, def, ...)                                                                    \
    struct HXRow_##name                                                                                      \
    {                                                                                                        \
        static constexpr int32_t kSelector = sel;                                                            \
        using Routine = hx::RoutineOf<hxr::res HX_EACH(HX_ROW_KIND, __VA_ARGS__)>;                           \
    };
#include "HostCallTable.def"
#undef HX_ROW_KIND

// A selector that appears twice makes a duplicate enumerator: the build stops here.
#define HX_CALL(name, sel, ...) HXSelectorMustBeUnique_##sel,
enum class HXSelectorUniqueness
{
#include "HostCallTable.def"
};
