// The host's callback invalidation off for a scope: work that makes or replaces
// many drawing objects holds their regenerations back until it is done. It is
// back on however the scope is left, or earlier through End().
#pragma once

#include "Framework/HostAccess/HostCalls.h"

class CInvalidationPause
{
public:
    CInvalidationPause() { HX_SetCallBackInval(gCBP, false); }
    ~CInvalidationPause() { End(); }
    CInvalidationPause(const CInvalidationPause&) = delete;
    CInvalidationPause& operator=(const CInvalidationPause&) = delete;

    // Back on now: the host runs the regenerations it held back.
    void End()
    {
        if (mOff) HX_SetCallBackInval(gCBP, true);
        mOff = false;
    }

private:
    bool mOff = true;
};
