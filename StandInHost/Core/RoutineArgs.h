// Word arguments of host routines: handles and addresses carried pointer-wide.
#pragma once

#include "QXTypes.h"

#include <cstdint>
#include <cstring>

namespace StandIn
{
inline Handle AsHandle(intptr_t word)
{
    return reinterpret_cast<Handle>(word);
}

inline intptr_t AsWord(Handle handle)
{
    return reinterpret_cast<intptr_t>(handle);
}

// Writes a value of type T through a word argument that holds its address.
template <class T> void WriteOut(intptr_t address, const T& value)
{
    if (address != 0) std::memcpy(reinterpret_cast<void*>(address), &value, sizeof(T));
}

template <class T> T ReadIn(intptr_t address)
{
    T value{};
    if (address != 0) std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof(T));
    return value;
}
} // namespace StandIn
