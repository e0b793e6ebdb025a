// The schematic picture of a control drawn while its object regenerates, and
// its measured size, which the record keeps as the visible width and height.
#pragma once

#include "ControlTables.h"

namespace DialogBuilder::Controls
{
class CCommonControl;
class CControlData;

void DrawMockUp(CCommonControl& definition, CControlData& data, EKindClass kindClass);
} // namespace DialogBuilder::Controls
