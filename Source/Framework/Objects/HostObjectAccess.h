// Small pieces every object wrapper uses to talk to the host: the name limit,
// value blocks and the object-type query (handle results go through AsObject).
#pragma once

#include "Framework/Base/HostCallBlocks.h"
#include "Framework/Base/TXString.h"
#include "Framework/HostAccess/HostCalls.h"
#include "QXTypes.h"

#include <cstdint>
#include <cstring>

namespace QXFC::QXObjects
{
// Names the host takes for objects, layers and classes are shorter than 64
// characters; longer ones are neither set, looked up nor created.
inline constexpr uint32_t kMaxHostNameLength = 63;
inline bool IsHostName(const TXString& name)
{
    return name.GetLength() <= kMaxHostNameLength;
}

// A block as handed to a host getter: the 32-bit integer 0.
inline TVariableBlock LongZeroBlock()
{
    TVariableBlock block;
    std::memset(block.value, 0, sizeof block.value);
    block.type = kVariableLong;
    return block;
}

template <class T> T BlockValue(const TVariableBlock& block)
{
    static_assert(sizeof(T) <= sizeof block.value);
    T value;
    std::memcpy(&value, block.value, sizeof(T));
    return value;
}

template <class T> TVariableBlock BlockOf(int32_t type, const T& value)
{
    TVariableBlock block = LongZeroBlock();
    std::memcpy(block.value, &value, sizeof(T));
    block.type = type;
    return block;
}

// The host's node type of an object; 0 for no object or without the SDK.
short ObjectType(TQObjectHandle h);
} // namespace QXFC::QXObjects
