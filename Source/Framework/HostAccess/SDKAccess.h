// The one way to the host's SDK: gSDK when the host gave one, otherwise an SDK
// that answers every operation with its default, so callers need no check.
#pragma once

#include "Quadrix/ISDK.h"

namespace QXFC
{
Quadrix::ISDK& SDK();
} // namespace QXFC
