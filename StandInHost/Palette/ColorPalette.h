// The document's colour palette: 256 indexed colours, a 6 x 6 x 6 colour cube
// (indexes 0 to 215, black first, white last) followed by 40 greys.
#pragma once

#include "RGBColor.h"

#include <cstdint>

namespace StandIn
{
class RoutineTable;

namespace ColorPalette
{
inline constexpr int kSize = 256;
// The colour of an index; indexes outside the palette give black.
RGBColor ToRGB(int index);
// The index of the nearest palette colour.
int16_t ToIndex(const RGBColor& color);
void Install(RoutineTable& routines);
} // namespace ColorPalette
} // namespace StandIn
