// Compiled, not linked, by two CTest checks: as it is it must compile; with
// QX_PASS_WORD the word a walk answers goes on to a row that takes an object
// handle without AsObject, and the compiler must refuse it.
#include "Framework/HostAccess/HostCalls.h"

#include <cstdint>

bool FirstMemberBounds(CallBackBlock* cbp, TQObjectHandle container, WorldRect& box)
{
    const intptr_t first = HX_FirstMemberObj(cbp, container);
#ifdef QX_PASS_WORD
    return HX_GetObjectBounds(cbp, first, &box) != 0;
#else
    return HX_GetObjectBounds(cbp, AsObject(first), &box) != 0;
#endif
}
