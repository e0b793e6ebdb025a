// What a control shows and enables in the object info palette, gathered while
// its definition decides it and then told to the host once per parameter: a
// host call per parameter is what costs, and a parameter every kind hides and
// one kind shows again would be told twice. The host keeps the last state it
// was told, so telling only that leaves the palette as telling every step did.
#pragma once

#include "ControlTables.h"

#include <array>
#include <cstdint>

namespace QXFC::QXObjects
{
class QXParametricObj;
}

namespace DialogBuilder::Controls
{
class CParamPalette
{
public:
    CParamPalette();

    void Show(EParam param, bool visible);
    void Enable(EParam param, bool enabled);
    void ShowControlPoint(uint32_t point, bool visible);
    // Each parameter's last state, found by its name as GetParamIndex finds it.
    void Apply(QXFC::QXObjects::QXParametricObj& object) const;

private:
    static constexpr int8_t kUntold = -1;
    static constexpr std::size_t kControlPoints = 3;
    std::array<int8_t, static_cast<std::size_t>(EParam::kCount)> fVisible;
    std::array<int8_t, static_cast<std::size_t>(EParam::kCount)> fEnabled;
    std::array<int8_t, kControlPoints> fControlPoints;
};
} // namespace DialogBuilder::Controls
