// Word arguments of host routines: handles and addresses carried pointer-wide.
#pragma once

#include "QXTypes.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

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

// Writes through a typed out-pointer of the row; null writes nothing.
template <class T> void WriteOut(T* out, const std::type_identity_t<T>& value)
{
    if (out != nullptr) *out = value;
}

template <class T> T ReadIn(intptr_t address)
{
    T value{};
    if (address != 0) std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof(T));
    return value;
}

// Reads through a typed in-pointer of the row; null reads a zero value.
template <class T> T ReadIn(const std::type_identity_t<T>* in)
{
    return in != nullptr ? *in : T{};
}
} // namespace StandIn
