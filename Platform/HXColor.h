// The host's colour record: three unsigned 16-bit components, red, green, blue.
#pragma once

#include <cstdint>

struct HXColor
{
    uint16_t red;
    uint16_t green;
    uint16_t blue;

    friend bool operator==(const HXColor&, const HXColor&) = default;
};
static_assert(sizeof(HXColor) == 6);

inline constexpr HXColor kHXColorBlack = {0, 0, 0};
