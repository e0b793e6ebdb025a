// The reference database's info bar steps before the 1st, 5th, 9th ... item, while it
// is read and while it is written.
#pragma once

#include "Quadrix/UIInterfaces.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace KXFR::Data
{
// The range is the number of steps, so that the bar ends full and never counts past its end.
inline int16_t QuarterRange(std::size_t count)
{
    return static_cast<int16_t>(std::min<std::size_t>(count / 4 + (count % 4 != 0), INT16_MAX));
}

inline void StepEveryFourth(Quadrix::UI::IInfoBar* infoBar, std::size_t item, int16_t range)
{
    if (infoBar != nullptr && item % 4 == 0 && item / 4 < static_cast<std::size_t>(range)) infoBar->Step(1);
}
} // namespace KXFR::Data
