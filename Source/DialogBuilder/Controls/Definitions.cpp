/*
 * Holds the per-kind behaviour of control definitions. A table lists, for each kind name, which
 * extra palette parameters it shows, which of them sizeToText disables, and its handle settings;
 * each row's name lists are parsed once and cached by the kind's place in the visit order.
 * CKindDefinition finds its kind row by class and record type, and drives palette state,
 * descriptor flags and visitor dispatch from it. The kind classes below normalise record values
 * during validation and run presentation dialogs through the global dialog interface.
 */
#include "Definitions.h"

#include "ControlDialogs.h"
#include "IControlVisitor.h"
#include "NoCase.h"
#include "ParamPalette.h"
#include "Framework/Tools/TXStringExt.h"

#include <array>
#include <cstring>
#include <span>
#include <vector>

namespace DialogBuilder::Controls::Definition
{
using QXFC::Tools::TXStringExt;

namespace
{
// What a kind shows in the palette beyond the common parameters.
struct SParamState
{
    const char* kind;
    // Whether the kLabel parameter is shown.
    bool label;
    const char* shown;       // parameter names, blank-separated
    const char* sizedByText; // enabled only while sizeToText is off
    bool sizeHandle;         // control point 2
    // Hides the X coordinate of control point 1, the bottom handle.
    bool hideBottomHandleX;
};

// A kind with no row here keeps only the common palette state; names are matched ignoring case.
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
// The row count is fixed here, so adding or removing a kind must update it too.
static_assert(std::size(kParamStates) == 42);

// A blank-separated list of parameter names as parameters, each name found
// ignoring case as the record finds it; read once per table row.
struct SParamList
{
    // At most eight names per list are kept; later ones are dropped.
    std::array<EParam, 8> params{};
    std::size_t count = 0;
    const EParam* begin() const { return params.data(); }
    const EParam* end() const { return params.data() + count; }
};

// Each blank-separated name is looked up among all parameters; e.g. "ctrlWidth ctrlHeight" yields
// two entries, while a name matching no parameter is skipped and an empty list yields none.
SParamList ParamsOf(const char* list)
{
    SParamList out;
    for (const char* at = list; *at != 0;)
    {
        // Length of the current name, up to the next blank or the end.
        const std::size_t length = std::strcspn(at, " ");
        // A zero length, from a leading blank, skips the lookup; the blanks are stepped over
        // below.
        for (uint32_t p = 0; length != 0 && p < static_cast<uint32_t>(EParam::kCount); ++p)
        {
            const char* name = ParamName(static_cast<EParam>(p));
            // Lengths are compared first so a name is not taken for a longer one it begins, e.g.
            // "value" for a name starting "value".
            if (std::strlen(name) != length || strnicmp(name, at, static_cast<uint32_t>(length)) != 0)
                continue;
            if (out.count < out.params.size()) out.params[out.count++] = static_cast<EParam>(p);
            break;
        }
        at += length;
        // Moves past the name and any run of blanks after it.
        at += std::strspn(at, " ");
    }
    return out;
}

// A kind's row of kParamStates (the first naming it, ignoring case; null for
// none) with its lists read, found once for every kind.
struct SKindParams
{
    const SParamState* state = nullptr;
    SParamList shown;
    SParamList sizedByText;
};
// The kind must be an element of KindsInVisitOrder, as its index is taken by pointer difference;
// the whole cache is built on the first call.
const SKindParams& ParamsOfKind(const SKindRow& kind)
{
    static const auto kByKind = []
    {
        const std::span<const SKindRow> kinds = KindsInVisitOrder();
        std::vector<SKindParams> byKind(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k)
            for (const SParamState& state : kParamStates)
                if (EqualNoCase(kinds[k].name, state.kind))
                {
                    // The first row naming the kind wins; later duplicates are ignored.
                    byKind[k] = {&state, ParamsOf(state.shown), ParamsOf(state.sizedByText)};
                    break;
                }
        return byKind;
    }();
    // E.g. the third row of the visit order maps to entry 2.
    return kByKind[static_cast<std::size_t>(&kind - KindsInVisitOrder().data())];
}

// The presentation dialogs run with the record as it stands and write it only on OK.
void RunListPresentation(CControlData& data, const char* helpID)
{
    // Does nothing while no dialog interface is installed.
    if (IControlDialogs* dialogs = GetControlDialogs()) dialogs->RunListPresentation(data, helpID);
}

// The integer value of a text, as decimal text.
TXString DecimalText(const TXString& text)
{
    TXString out;
    // The text is reduced to its integer reading and written back as plain decimal.
    out.Format("%d", static_cast<int>(text.atoi()));
    return out;
}
} // namespace

// The row must match both this definition's class and the record's type name; a type belonging to
// another class gives null.
template <EKindClass C> const SKindRow* CKindDefinition<C>::Kind() const
{
    for (const SKindRow& row : KindsInVisitOrder())
        if (row.kindClass == C && EqualNoCase(fData.fType, row.name)) return &row;
    return nullptr;
}

template <EKindClass C> void CKindDefinition<C>::UpdateParamState(CParamPalette& palette) const
{
    // Common parameters are set first; the kind's row then adds to them.
    CCommonControl::UpdateParamState(palette);
    const SKindRow* kind = Kind();
    if (kind == nullptr) return;
    // The kind's row names the kind the record names (both ignoring case).
    const SKindParams& params = ParamsOfKind(*kind);
    if (params.state == nullptr) return;
    palette.Show(EParam::kLabel, params.state->label);
    for (const EParam p : params.shown)
        palette.Show(p, true);
    for (const EParam p : params.sizedByText)
        palette.Enable(p, !fData.fSizeToText);
    if (params.state->sizeHandle) palette.ShowControlPoint(2, true);
    if (params.state->hideBottomHandleX) palette.Show(EParam::kControlPoint01X, false);
}

template <EKindClass C> uint16_t CKindDefinition<C>::GetDesc() const
{
    const SKindRow* kind = Kind();
    // A record of no known kind has no descriptor flags, so flag tests such as the presentation
    // one fail.
    return kind == nullptr ? 0 : kind->desc;
}

template <EKindClass C> void CKindDefinition<C>::Visit(IControlVisitor* visitor)
{
    if (visitor == nullptr) return;
    // Calls the visitor member that the kind's row names, passing the record.
    if (const SKindRow* kind = Kind()) (visitor->*(kind->visit))(fData);
}

void CEditControl::ValidateData()
{
    CCommonControl::ValidateData();
    // Edit boxes carry no label of their own; a text box's label mirrors its value.
    fData.fLabel.Clear();
    // A value that IsDigit rejects is reset to zero, written in the integer or real form to match
    // the box.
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
    // An icon button shows no label; other buttons get "None" when theirs is empty.
    if (IsKind("kPushButtonIcon"))
        fData.fLabel.Clear();
    else if (fData.fLabel.IsEmpty())
        fData.fLabel = "None";
}

void CSliderControl::ValidateData()
{
    CCommonControl::ValidateData();
    fData.fLabel.Clear();
    // Sliders carry no label, and an empty value starts at 15.
    if (fData.fValue.IsEmpty()) fData.fValue = "15";
}

void CGroupControl::ValidateData()
{
    CCommonControl::ValidateData();
    // These three kinds keep no label; tab panes and other groups keep theirs.
    if (IsKind("kTabControl") || IsKind("kSwapControl") || IsKind("kSwapPane")) fData.fLabel.Clear();
}

void CListControl::ShowPresentationValues()
{
    IControlDialogs* dialogs = GetControlDialogs();
    if (dialogs == nullptr) return;
    // Only list boxes and list browsers have a dialog, each with its own help id.
    if (IsKind("kListBox"))
        dialogs->RunListPresentation(fData, "ListBoxShowPresentationValues");
    else if (IsKind("kListBrowser"))
        dialogs->RunListBrowserPresentation(fData, "ListBrowserShowPresentationValues");
}

void CPopupControl::ShowPresentationValues()
{
    // Runs only when the record's type is one of this class's kinds.
    if (Kind() != nullptr) RunListPresentation(fData, "PopupShowPresentation");
}

void CGroupControl::ShowPresentationValues()
{
    // Pull-down menu groups use the list presentation; swap controls edit the visible pane index;
    // other groups do nothing.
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

// The template members defined in this file are instantiated here for each kind class.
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
