/*
 * Finds, among non-null controls flagged fIsLeftCtrl, the one with the highest fID.
 */
#include "LeftControl.h"

#include "DialogBuilder/Controls/ControlData.h"

namespace DialogBuilder::Controls
{
const CControlData* ChooseLeftControl(const std::vector<const CControlData*>& controls)
{
    const CControlData* left = nullptr;
    for (const CControlData* control : controls)
        if (control != nullptr && control->fIsLeftCtrl && (left == nullptr || control->fID > left->fID))
            left = control;
    return left;
}
} // namespace DialogBuilder::Controls
