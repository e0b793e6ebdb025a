// The function reference menu command's identifier, known at the bottom of the
// tool: the database reader skips a script-function provider of that identifier.
#pragma once

#include "QXTypes.h"

namespace KXFR
{
inline constexpr QXIID kFunctionReferenceCommandIID = {
    {0x3d, 0x41, 0xc9, 0x99, 0x83, 0xcf, 0xd6, 0x4c, 0xbc, 0x88, 0xb5, 0xa1, 0x4e, 0x25, 0x68, 0x6a}};
} // namespace KXFR
