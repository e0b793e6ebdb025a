// The dialog's one left control, which every export makes the same dialog
// item whatever its own ID: the checks before an export and each target's
// exporter decide by this, below both.
#pragma once

#include <cstdint>
#include <vector>

namespace DialogBuilder::Controls
{
class CControlData;

// The dialog item every export makes the left control.
constexpr int32_t kLeftControlItem = 12605;

// Of the controls marked as the left control, the first with the highest ID;
// null when none is marked.
const CControlData* ChooseLeftControl(const std::vector<const CControlData*>& controls);
} // namespace DialogBuilder::Controls
