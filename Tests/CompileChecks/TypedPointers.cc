// Compiled, not linked, by CTest checks: as it is it must compile; with
// QX_PASS_SHORT a 16-bit variable goes where the row takes a 32-bit
// out-pointer, with QX_PASS_POINT a point goes where the row reads a box, and
// the compiler must refuse each.
#include "Framework/HostAccess/HostCalls.h"

#include <cstdint>

void ReadSlider(CallBackBlock* cbp)
{
#ifdef QX_PASS_SHORT
    short value = 0;
#else
    int32_t value = 0;
#endif
    HX_GetControlData(cbp, 1, 2, &value);
}

intptr_t OvalIn(CallBackBlock* cbp, const WorldRect& box)
{
#ifdef QX_PASS_POINT
    const WorldPt corner{box.left, box.top};
    return HX_CreateOval(cbp, &corner);
#else
    return HX_CreateOval(cbp, &box);
#endif
}
