// The field types of record formats (1 to 22) by the value they hold, and the
// size of their slot in a record's field area.
#pragma once

#include <cstdint>

enum class EFieldValueKind
{
    None,    // no slot
    Integer, // 32-bit signed
    Boolean, // the first byte of two
    Real,    // a double in the first 8 bytes of ten
    Text,    // length and offset, or a handle in the working form
    Pair,    // two 32-bit signed integers
};

// clang-format off
inline constexpr EFieldValueKind kFieldValueKinds[] = {
    EFieldValueKind::None,    // 0
    EFieldValueKind::Integer, // 1
    EFieldValueKind::Boolean, // 2
    EFieldValueKind::Real,    // 3
    EFieldValueKind::Text,    // 4
    EFieldValueKind::Text,    // 5
    EFieldValueKind::None,    // 6
    EFieldValueKind::Real,    // 7 coordinate
    EFieldValueKind::Text,    // 8 popup
    EFieldValueKind::Text,    // 9
    EFieldValueKind::Real,    // 10
    EFieldValueKind::Real,    // 11
    EFieldValueKind::None,    // 12
    EFieldValueKind::None,    // 13
    EFieldValueKind::Text,    // 14
    EFieldValueKind::None,    // 15
    EFieldValueKind::Integer, // 16
    EFieldValueKind::Pair,    // 17
    EFieldValueKind::Text,    // 18 class popup
    EFieldValueKind::Text,    // 19
    EFieldValueKind::Real,    // 20 angle
    EFieldValueKind::Real,    // 21 area
    EFieldValueKind::Real,    // 22 volume
};
// clang-format on

inline constexpr int32_t kMaxFieldType = 22;
static_assert(sizeof kFieldValueKinds / sizeof kFieldValueKinds[0] == kMaxFieldType + 1);

// The kind of a type, negative types counting as their absolute value.
constexpr EFieldValueKind FieldValueKind(int32_t type)
{
    if (type < 0) type = -type;
    return type <= kMaxFieldType ? kFieldValueKinds[type] : EFieldValueKind::None;
}

constexpr int32_t FieldSlotSize(int32_t type)
{
    switch (FieldValueKind(type))
    {
    case EFieldValueKind::Integer:
    case EFieldValueKind::Text:
        return 4;
    case EFieldValueKind::Boolean:
        return 2;
    case EFieldValueKind::Real:
        return 10;
    case EFieldValueKind::Pair:
        return 8;
    case EFieldValueKind::None:
        break;
    }
    return 0;
}
