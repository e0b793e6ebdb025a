// The platform's colour record: three 16-bit channels.
#pragma once

#include <cstddef>
#include <cstdint>

struct RGBColor
{
    uint16_t red;
    uint16_t green;
    uint16_t blue;

    friend bool operator==(const RGBColor&, const RGBColor&) = default;
};
static_assert(sizeof(RGBColor) == 6);
static_assert(offsetof(RGBColor, green) == 2);
static_assert(offsetof(RGBColor, blue) == 4);
