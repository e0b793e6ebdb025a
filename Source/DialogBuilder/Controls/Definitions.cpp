#include "Definitions.h"

#include "ControlDialogs.h"
#include "IControlVisitor.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Tools/TXStringExt.h"

#include <cstring>
#include <vector>

namespace DialogBuilder::Controls::Definition
{
using QXFC::QXObjects::QXParametricObj;
using QXFC::Tools::TXStringExt;

namespace
{
// What a kind shows in the palette beyond the common parameters.
struct SParamState
{
    const char* kind;
    bool label;
    const char* shown;       // parameter names, blank-separated
    const char* sizedByText; // enabled only while sizeToText is off
    bool sizeHandle;         // control point 2
    bool hideBottomHandleX;
};

constexpr SParamState kParamStates[] = {
    {"kCheckBox", true, "bValue", "", false, false},
    {"kThreeStateCheckBox", true, "bValue", "", false, false},
    {"kRadioButton", true, "bValue", "", false, false},
    {"kCustomControl", false, "ctrlWidth ctrlHeight", "", false, false},
    {"kTreeControl", false, "ctrlWidth ctrlHeight", "", false, false},
    {"kEditIntegerBox", false, "value ctrlWidth", "", false, false},
    {"kEditRealBox", false, "value ctrlWidth realEditType", "", false, false},
    {"kEditTextBox", false, "value ctrlWidth ctrlLinesCnt", "", false, false},
    {"kStaticTextGroup", true, "hasFrame", "", true, false},
    {"kCheckGroup", true, "bValue hasFrame", "", true, false},
    {"kRadioGroup", true, "bValue hasFrame", "", true, false},
    {"kPullDownMenuGroup", true, "bValue ctrlWidth hasFrame", "", true, false},
    {"kTabControl", false, "hasFrame", "", true, false},
    {"kSwapControl", false, "hasFrame", "", true, false},
    {"kTabPane", true, "hasFrame", "", true, true},
    {"kSwapPane", false, "hasFrame", "", true, true},
    {"kStandardIconControl", false, "value sizeToText ctrlWidth ctrlHeight imagePICT", "ctrlWidth ctrlHeight",
     false, false},
    {"kImagePanel", false, "value sizeToText ctrlWidth ctrlHeight imagePICT", "ctrlWidth ctrlHeight", false,
     false},
    {"kImageControlPath", false, "value sizeToText ctrlWidth ctrlHeight imagePICT", "ctrlWidth ctrlHeight",
     false, false},
    {"kImagePopup", false, "", "", false, false},
    {"kListBox", false, "ctrlWidth ctrlLinesCnt", "", false, false},
    {"kListBrowser", false, "ctrlWidth ctrlLinesCnt", "", false, false},
    {"kTextPopup", false, "ctrlWidth", "", false, false},
    {"kTextEnhancedPopup", false, "ctrlWidth", "", false, false},
    {"kMarkerPopup", false, "ctrlWidth", "", false, false},
    {"kPatternPopup", false, "ctrlWidth", "", false, false},
    {"kLWPopup", false, "ctrlWidth", "", false, false},
    {"kLSPopup", false, "ctrlWidth", "", false, false},
    {"kLineAttrPopup", false, "ctrlWidth", "", false, false},
    {"kColorPopup", false, "ctrlWidth", "", false, false},
    {"kClassPopup", false, "ctrlWidth", "", false, false},
    {"kDesignLayerPopup", false, "ctrlWidth", "", false, false},
    {"kSheetLayerPopup", false, "ctrlWidth", "", false, false},
    {"kPushButton", true, "", "", false, false},
    {"kColorButton", true, "", "", false, false},
    {"kPushButtonIcon", false, "ctrlWidth value", "", false, false},
    {"kSeparator", true, "ctrlWidth", "", false, false},
    {"kSlider", false, "value", "", false, false},
    {"kGradientSlider", false, "value", "", false, false},
    {"kStaticText", true, "ctrlWidth sizeToText", "ctrlWidth", false, false},
    {"kCenteredStaticText", true, "ctrlWidth", "", false, false},
    {"kSymbolDisplayControl", false, "ctrlWidth ctrlHeight margin renderMode viewMode", "", false, false},
};
static_assert(std::size(kParamStates) == 42);

std::vector<TXString> Names(const char* list)
{
    std::vector<TXString> names;
    TXStringExt::Tokenize(TXString(list), names, " ", 1);
    return names;
}

void ShowParam(QXParametricObj& object, const char* name, bool visible)
{
    object.SetParameterVisibility_OBSOLETE(object.GetParamIndex(name), visible);
}

// The presentation dialogs run with the record as it stands and write it only on OK.
void RunListPresentation(CControlData& data, const char* helpID)
{
    if (IControlDialogs* dialogs = GetControlDialogs()) dialogs->RunListPresentation(data, helpID);
}

// The integer value of a text, as decimal text.
TXString DecimalText(const TXString& text)
{
    TXString out;
    out.Format("%d", static_cast<int>(text.atoi()));
    return out;
}
} // namespace

template <EKindClass C> const SKindRow* CKindDefinition<C>::Kind() const
{
    for (const SKindRow& row : KindsInVisitOrder())
        if (row.kindClass == C && fData.fType.CompareNoCase(row.name) == 0) return &row;
    return nullptr;
}

template <EKindClass C> void CKindDefinition<C>::UpdateParamState(QXParametricObj& object) const
{
    CCommonControl::UpdateParamState(object);
    const SKindRow* kind = Kind();
    if (kind == nullptr) return;
    for (const SParamState& state : kParamStates)
    {
        if (fData.fType.CompareNoCase(state.kind) != 0) continue;
        ShowParam(object, ParamName(EParam::kLabel), state.label);
        for (const TXString& name : Names(state.shown))
            ShowParam(object, name, true);
        for (const TXString& name : Names(state.sizedByText))
            object.EnableParameter_OBSOLETE(object.GetParamIndex(name), !fData.fSizeToText);
        if (state.sizeHandle) object.SetControlPtVisibility(2, true);
        if (state.hideBottomHandleX) ShowParam(object, ParamName(EParam::kControlPoint01X), false);
        return;
    }
}

template <EKindClass C> uint16_t CKindDefinition<C>::GetDesc() const
{
    const SKindRow* kind = Kind();
    return kind == nullptr ? 0 : kind->desc;
}

template <EKindClass C> void CKindDefinition<C>::Visit(IControlVisitor* visitor)
{
    if (visitor == nullptr) return;
    if (const SKindRow* kind = Kind()) (visitor->*(kind->visit))(fData);
}

void CEditControl::ValidateData()
{
    CCommonControl::ValidateData();
    fData.fLabel.Clear();
    if (IsKind("kEditIntegerBox") && !TXStringExt::IsDigit(fData.fValue))
        fData.fValue = "0";
    else if (IsKind("kEditRealBox") && !TXStringExt::IsDigit(fData.fValue))
        fData.fValue = "0.0";
    else if (IsKind("kEditTextBox"))
        fData.fLabel = fData.fValue;
}

void CPushButtonControl::ValidateData()
{
    CCommonControl::ValidateData();
    if (IsKind("kPushButtonIcon"))
        fData.fLabel.Clear();
    else if (fData.fLabel.IsEmpty())
        fData.fLabel = "None";
}

void CSliderControl::ValidateData()
{
    CCommonControl::ValidateData();
    fData.fLabel.Clear();
    if (fData.fValue.IsEmpty()) fData.fValue = "15";
}

void CGroupControl::ValidateData()
{
    CCommonControl::ValidateData();
    if (IsKind("kTabControl") || IsKind("kSwapControl") || IsKind("kSwapPane")) fData.fLabel.Clear();
}

void CListControl::ShowPresentationValues()
{
    IControlDialogs* dialogs = GetControlDialogs();
    if (dialogs == nullptr) return;
    if (IsKind("kListBox"))
        dialogs->RunListPresentation(fData, "ListBoxShowPresentationValues");
    else if (IsKind("kListBrowser"))
        dialogs->RunListBrowserPresentation(fData, "ListBrowserShowPresentationValues");
}

void CPopupControl::ShowPresentationValues()
{
    if (Kind() != nullptr) RunListPresentation(fData, "PopupShowPresentation");
}

void CGroupControl::ShowPresentationValues()
{
    if (IsKind("kPullDownMenuGroup"))
    {
        RunListPresentation(fData, "ShowPresentationValuesPullDown");
        return;
    }
    if (!IsKind("kSwapControl")) return;
    IControlDialogs* dialogs = GetControlDialogs();
    if (dialogs == nullptr) return;
    // The value is normalised only when the user confirms it.
    TXString text = DecimalText(fData.fValue);
    if (dialogs->RunEditText("Enter", "Enter visible swap pane index. Note the first pane has index 0:", text,
                             "ShowPresentationValuesSwap"))
        fData.fValue = DecimalText(text);
}

template class CKindDefinition<EKindClass::CCheckButtonControl>;
template class CKindDefinition<EKindClass::CCustomControl>;
template class CKindDefinition<EKindClass::CEditControl>;
template class CKindDefinition<EKindClass::CGroupControl>;
template class CKindDefinition<EKindClass::CImagePanelControl>;
template class CKindDefinition<EKindClass::CImagePopupControl>;
template class CKindDefinition<EKindClass::CListControl>;
template class CKindDefinition<EKindClass::CPopupControl>;
template class CKindDefinition<EKindClass::CPushButtonControl>;
template class CKindDefinition<EKindClass::CRadioButtonControl>;
template class CKindDefinition<EKindClass::CSeparatorControl>;
template class CKindDefinition<EKindClass::CSliderControl>;
template class CKindDefinition<EKindClass::CStaticTextControl>;
template class CKindDefinition<EKindClass::CSymbolDisplayControl>;
template class CKindDefinition<EKindClass::CTreeControl>;
} // namespace DialogBuilder::Controls::Definition
