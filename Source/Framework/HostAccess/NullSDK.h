// The SDK of no host: every operation answers its row's null answer in
// Quadrix/SDKOperations.def (its type's zero: null, false, 0, unless the row says else)
// and writes nothing through its out-arguments, as a host call without its
// routine does. Reached through QXFC::SDK() while gSDK is null.
#pragma once

#include "Quadrix/ISDK.h"

namespace QXFC
{
class NullSDK final : public Quadrix::ISDK
{
public:
    // Never counted: one lives for the whole process.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

// Each operation answers its row's null answer; its arguments go unused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define SDK_OP(result, name, parameters, nullAnswer)                                                         \
    result name parameters override                                                                          \
    {                                                                                                        \
        return nullAnswer;                                                                                   \
    }
#include "Quadrix/SDKOperations.def"
#pragma GCC diagnostic pop
};
} // namespace QXFC
