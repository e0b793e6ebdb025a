// One binding of data exchange: a control of the dialog and the variables it
// shows. The dialog keeps its bindings in registration order.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace QXFC::QXUI
{
// The binding types; each names the control class and the variables it binds.
enum EDDXType : int32_t
{
    kDDX_StaticText = 0,
    kDDX_CheckButtonBool = 1,
    kDDX_CheckButtonByte = 2,
    kDDX_CheckGroupBox = 3,
    kDDX_ColorButton = 4,
    kDDX_EditInteger = 5,
    kDDX_EditReal = 6,
    kDDX_EditText = 7,
    kDDX_Slider = 8,
    kDDX_RadioButtonBool = 9,
    kDDX_RadioButtonByte = 10,
    kDDX_RadioGroupBox = 11,
    kDDX_PulldownIndex = 12,
    kDDX_PulldownText = 13,
    kDDX_PulldownMarker = 14,
    kDDX_ListBox = 15,
    kDDX_ColorPopup = 16,
    kDDX_ColorPopupCustom = 17,
    kDDX_PatternPopup = 18,
    kDDX_LineAttribsPopup = 19,
    kDDX_LineStylePopup = 20,
    kDDX_LineWeightPopup = 21,
    kDDX_MarkerPopup = 22,
    kDDX_ChooseClassPopup = 23,
    // Variables of generated dialog classes: a `long` number, a pattern with its
    // foreground colour only, and a class popup bound by the class name alone.
    kDDX_EditIntegerLong = 24,
    kDDX_SliderLong = 25,
    kDDX_PatternPopupColor = 26,
    kDDX_ChooseClassName = 27,
};

struct SDDXData
{
    int32_t type = 0;
    int32_t controlID = 0;
    void* value1 = nullptr;
    void* value2 = nullptr;
    void* value3 = nullptr;
    // Type 6: the edit type; type 7: multi-line; type 16: swap black and white.
    int32_t extra = 0;
    // Type 19: the line weight's selection key; type 23: the proposed class.
    TXString secondKey;
    // The selection key; empty takes no part in multiple selection.
    TXString key;
    uint32_t flags = 0;
};
} // namespace QXFC::QXUI
