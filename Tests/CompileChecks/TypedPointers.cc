// Compiled, not linked, by two CTest checks: as it is it must compile; with
// QX_PASS_SHORT a 16-bit variable goes where the row takes a 32-bit
// out-pointer, and the compiler must refuse it.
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
