#include "ColorPalette.h"

#include "Core/PascalText.h"
#include "Core/RoutineTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace StandIn::ColorPalette
{
namespace
{
constexpr int kCube = 216;
constexpr int kGreys = kSize - kCube;

uint16_t Channel(int level, int levels)
{
    return static_cast<uint16_t>(level * 65535 / (levels - 1));
}
} // namespace

RGBColor ToRGB(int index)
{
    if (index < 0 || index >= kSize) return {0, 0, 0};
    if (index < kCube) return {Channel(index / 36, 6), Channel(index / 6 % 6, 6), Channel(index % 6, 6)};
    // Greys strictly between black and white, which the cube already has.
    const uint16_t grey = Channel(index - kCube + 1, kGreys + 2);
    return {grey, grey, grey};
}

int16_t ToIndex(const RGBColor& color)
{
    // Drawing asks for the same few colours over and over: the palette is
    // worked out once, and each answer kept.
    static const auto palette = []
    {
        std::array<RGBColor, kSize> colors{};
        for (int i = 0; i < kSize; ++i)
            colors[static_cast<std::size_t>(i)] = ToRGB(i);
        return colors;
    }();
    thread_local std::unordered_map<uint64_t, int16_t> answered;
    const uint64_t key = uint64_t{color.red} << 32 | uint64_t{color.green} << 16 | color.blue;
    if (const auto found = answered.find(key); found != answered.end()) return found->second;
    int best = 0;
    int64_t bestDistance = INT64_MAX;
    for (int i = 0; i < kSize; ++i)
    {
        const RGBColor& c = palette[static_cast<std::size_t>(i)];
        const int64_t dr = int64_t{c.red} - color.red;
        const int64_t dg = int64_t{c.green} - color.green;
        const int64_t db = int64_t{c.blue} - color.blue;
        const int64_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    // Few colours are ever asked for; a stray run of many is not kept.
    if (answered.size() >= 4096) answered.clear();
    answered.emplace(key, static_cast<int16_t>(best));
    return static_cast<int16_t>(best);
}

void Install(RoutineTable& routines)
{
    routines.Install<HXRow_ColorIndexToRGB>([](int32_t index, RGBColor* out)
                                            { WriteOut(out, ToRGB(static_cast<uint16_t>(index))); });
    routines.Install<HXRow_RGBToColorIndex>([](const RGBColor* color, int16_t* out)
                                            { WriteOut(out, ToIndex(ReadIn<RGBColor>(color))); });
}
} // namespace StandIn::ColorPalette
