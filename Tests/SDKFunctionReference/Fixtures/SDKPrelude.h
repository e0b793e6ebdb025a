// What the SDK's interface headers take from the rest of the SDK, as little of
// it as the fixtures beside this file need to compile.
#pragma once

#include "IQXUnknown.h"

#include <cstddef>
#include <cstdint>

#define QXCOM_CALLTYPE
#define DYNAMIC_ATTRIBUTE __attribute__((visibility("default")))

typedef int32_t QXCOMError;
typedef void* Handle;
typedef void* TQObjectHandle;
typedef int32_t InternalIndex;
typedef double WorldCoord;
typedef unsigned char Boolean;
typedef int16_t Sint16;
typedef int32_t Sint32;
typedef uint32_t Uint32;
class TXString
{
};
struct WorldPt
{
    double y, x;
};
struct WorldPt3
{
    double x, y, z;
};
struct TransformMatrix
{
    double m[4][3];
};
