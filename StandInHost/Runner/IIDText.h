#pragma once

#include "QXTypes.h"

#include <string>

namespace StandIn
{
// The 16 bytes in storage order, in lower-case hexadecimal separated by blanks.
std::string IIDText(const QXIID& iid);
} // namespace StandIn
