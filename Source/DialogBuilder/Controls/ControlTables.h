// The drawing format of a dialog builder control: the DialogBuilderControl
// object type's definition, its parameters and choice lists, and the control
// kinds, each a row of a .def table.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Host/QXExtensionParametric.h"
#include "Framework/Objects/FieldTable.h"

#include <cstdint>
#include <span>

namespace DialogBuilder
{
// The host string lists of the object type's names, parameter names and choices.
constexpr int16_t kControlTypeNamesList = 13000;
constexpr int16_t kControlParamNamesList = 13001;
constexpr int16_t kControlChoiceNamesList = 13002;
// The dialog builder's own texts (default names, titles, messages).
constexpr int16_t kBuilderStrings = 13100;
// The first control id a layout hands out: 1 and 2 are OK and Cancel, 3 is reserved.
constexpr int32_t kFirstFreeID = 4;
// Control IDs stay within what the resource forms hold (16-bit signed).
constexpr int32_t kLastControlID = 32767;
// As many controls as that can share one layer, each with an ID of its own.
constexpr int32_t kControlIDCount = kLastControlID - kFirstFreeID + 1;
inline bool IsControlID(int64_t id)
{
    return id >= kFirstFreeID && id <= kLastControlID;
}
constexpr int16_t kKindChoiceList = 128;

// The tables handed to the parametric extension base, each ended as it expects.
const QXFC::PluginSupport::SParametricDef& ControlTypeDef();
const QXFC::PluginSupport::SParametricParamDef* ControlParams();
const QXFC::PluginSupport::SParametricParamChc* ControlChoices();

namespace Controls
{
class IControlVisitor;
class CControlData;

// A parameter by its place in the record.
enum class EParam : uint32_t
{
#define DB_PARAM(id, name, style, def, choices, index) k##id,
#include "ControlParameters.def"
    kCount
};
const char* ParamName(EParam param);
// Every parameter's field number in a format, in EParam order, looked up by name
// once per format for all who read or set the parameters of many controls.
QXFC::QXObjects::FieldTable& ParamFields();

// The fifteen kind-definition classes.
enum class EKindClass : uint8_t
{
    CCheckButtonControl,
    CCustomControl,
    CEditControl,
    CGroupControl,
    CImagePanelControl,
    CImagePopupControl,
    CListControl,
    CPopupControl,
    CPushButtonControl,
    CRadioButtonControl,
    CSeparatorControl,
    CSliderControl,
    CStaticTextControl,
    CSymbolDisplayControl,
    CTreeControl,
};

struct SKindRow
{
    int16_t position; // in choice list 128, from 1
    const char* name;
    EKindClass kindClass;
    void (IControlVisitor::*visit)(CControlData&);
    uint16_t desc;
};

// The kinds in visitor order, and in the order of their choice list.
std::span<const SKindRow> KindsInVisitOrder();
std::span<const SKindRow* const> KindsInListOrder();
// The first kind of the list whose name equals `name` ignoring case; null for none.
const SKindRow* FindKind(const TXString& name);
} // namespace Controls
} // namespace DialogBuilder
