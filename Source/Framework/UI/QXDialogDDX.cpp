// Data exchange: the bindings of controls to the dialog's variables, copied
// into the controls at set-up and read back before every control event and
// before the OK hook. With a selection support, a value the selected objects
// do not share shows indeterminate, and a value the user did not touch is not
// read back.
#include "QXDialog.h"

#include "Framework/Base/TXStringArray.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Tools/AutoClassing/QXAutoClassing.h"
#include "Framework/UI/QXListCtrls.h"
#include "Framework/UI/QXSelectionSupport.h"
#include "Framework/UI/QXSimpleControls.h"
#include "Quadrix/ISDK.h"

#include <cstdint>

namespace QXFC::QXUI
{
namespace
{
constexpr short kVarBlackBackground = 16;

bool IsWhite(const RGBColor& c)
{
    return c.red == 65535 && c.green == 65535 && c.blue == 65535;
}

bool IsBlack(const RGBColor& c)
{
    return c.red == 0 && c.green == 0 && c.blue == 0;
}

// While the drawing is shown on black, the popup shows white as black and black as white.
RGBColor Swapped(const RGBColor& color, bool swap)
{
    if (!swap) return color;
    Boolean onBlack = false;
    HX_GetProgramVariable(gCBP, kVarBlackBackground, &onBlack);
    if (!onBlack) return color;
    if (IsWhite(color)) return RGBColor{0, 0, 0};
    if (IsBlack(color)) return RGBColor{65535, 65535, 65535};
    return color;
}

template <class T> T& As(void* p)
{
    return *static_cast<T*>(p);
}

// A `long` variable shown in a control that holds 32 bits: pinned to its range.
int32_t Pinned(long value)
{
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}
} // namespace

void QXDialog::AddDDX(int32_t type, int32_t id, void* v1, void* v2, void* v3, const TXString& key,
                      uint32_t flags, int32_t extra)
{
    SDDXData data;
    data.type = type;
    data.controlID = id;
    data.value1 = v1;
    data.value2 = v2;
    data.value3 = v3;
    data.key = key;
    data.flags = flags;
    data.extra = extra;
    fDDX.push_back(data);
}

// clang-format off
void QXDialog::AddDDX_StaticText(int32_t id, TXString* t, const TXString& k) { AddDDX(kDDX_StaticText, id, t, nullptr, nullptr, k); }
void QXDialog::AddDDX_CheckButton(int32_t id, bool* v, const TXString& k) { AddDDX(kDDX_CheckButtonBool, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_CheckButton(int32_t id, bool* v, uint32_t f, const TXString& k) { AddDDX(kDDX_CheckButtonBool, id, v, nullptr, nullptr, k, f); }
void QXDialog::AddDDX_CheckButton(int32_t id, unsigned char* v, const TXString& k) { AddDDX(kDDX_CheckButtonByte, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_CheckButton(int32_t id, unsigned char* v, uint32_t f, const TXString& k) { AddDDX(kDDX_CheckButtonByte, id, v, nullptr, nullptr, k, f); }
void QXDialog::AddDDX_CheckGroupBox(int32_t id, bool* v, const TXString& k) { AddDDX(kDDX_CheckGroupBox, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_CheckGroupBox(int32_t id, bool* v, uint32_t f, const TXString& k) { AddDDX(kDDX_CheckGroupBox, id, v, nullptr, nullptr, k, f); }
void QXDialog::AddDDX_ColorButton(int32_t id, RGBColor* c, const TXString& k) { AddDDX(kDDX_ColorButton, id, c, nullptr, nullptr, k); }
void QXDialog::AddDDX_EditInteger(int32_t id, int32_t* v, const TXString& k) { AddDDX(kDDX_EditInteger, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_EditInteger(int32_t id, long* v, const TXString& k) { AddDDX(kDDX_EditIntegerLong, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_EditReal(int32_t id, double* v, short t, const TXString& k) { AddDDX(kDDX_EditReal, id, v, nullptr, nullptr, k, 0, t); }
void QXDialog::AddDDX_EditText(int32_t id, TXString* t, bool m, const TXString& k) { AddDDX(kDDX_EditText, id, t, nullptr, nullptr, k, 0, m); }
void QXDialog::AddDDX_Slider(int32_t id, int32_t* v, const TXString& k) { AddDDX(kDDX_Slider, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_Slider(int32_t id, long* v, const TXString& k) { AddDDX(kDDX_SliderLong, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_RadioButton(int32_t id, bool* v, const TXString& k) { AddDDX(kDDX_RadioButtonBool, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_RadioButton(int32_t id, unsigned char* v, const TXString& k) { AddDDX(kDDX_RadioButtonByte, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_RadioGroupBox(int32_t id, bool* v, const TXString& k) { AddDDX(kDDX_RadioGroupBox, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_PulldownMenu(int32_t id, short* v, const TXString& k) { AddDDX(kDDX_PulldownIndex, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_PulldownMenu(int32_t id, TXString* t, const TXString& k) { AddDDX(kDDX_PulldownText, id, t, nullptr, nullptr, k); }
void QXDialog::AddDDX_PulldownMenu(int32_t id, int32_t* v, const TXString& k) { AddDDX(kDDX_PulldownMarker, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_ListBox(int32_t id, short* v, const TXString& k) { AddDDX(kDDX_ListBox, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_ColorPopup(int32_t id, RGBColor* c, bool s, const TXString& k) { AddDDX(kDDX_ColorPopup, id, c, nullptr, nullptr, k, 0, s); }
void QXDialog::AddDDX_ColorPopupCustom(int32_t id, unsigned short* v, const TXString& k) { AddDDX(kDDX_ColorPopupCustom, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_PatternPopup(int32_t id, short* p, RGBColor* f, RGBColor* b, const TXString& k) { AddDDX(kDDX_PatternPopup, id, p, f, b, k); }
void QXDialog::AddDDX_PatternPopup(int32_t id, short* p, RGBColor* f, const TXString& k) { AddDDX(kDDX_PatternPopupColor, id, p, f, nullptr, k); }
void QXDialog::AddDDX_LineAttribsPopup(int32_t id, short* s, short* w) { AddDDX(kDDX_LineAttribsPopup, id, s, w, nullptr, TXString()); }
void QXDialog::AddDDX_LineStylePopup(int32_t id, short* v, const TXString& k) { AddDDX(kDDX_LineStylePopup, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_LineWeightPopup(int32_t id, short* v, const TXString& k) { AddDDX(kDDX_LineWeightPopup, id, v, nullptr, nullptr, k); }
void QXDialog::AddDDX_MarkerPopup(int32_t id, SMarkerStyle* m, const TXString& k) { AddDDX(kDDX_MarkerPopup, id, m, nullptr, nullptr, k); }
void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* n) { AddDDX(kDDX_ChooseClassName, id, n, nullptr, nullptr, TXString()); }
void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* n, short* i) { AddDDX(kDDX_ChooseClassPopup, id, n, i, nullptr, TXString()); }
// clang-format on

void QXDialog::AddDDX_LineAttribsPopup(int32_t id, short* style, short* weight, const TXString& styleKey,
                                       const TXString& weightKey)
{
    AddDDX(kDDX_LineAttribsPopup, id, style, weight, nullptr, styleKey);
    fDDX.back().secondKey = weightKey;
}

void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                       const TXString& proposedClass)
{
    AddDDX_ChooseClassPopup(id, className, classIndex, proposedClass, TXStringArray());
}

void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                       const TXString& proposedClass, const TXStringArray& classes)
{
    AddDDX_ChooseClassPopup(id, className, classIndex, classes);
    fDDX.back().secondKey = proposedClass;
    if (QXChooseClassPopupCtrl* popup = GetChooseClassPopupCtrlByID(id))
        popup->InsertProposedClass(Tools::QXAutoClassing::GetUserClass(proposedClass));
}

void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                       const TXStringArray& classes)
{
    AddDDX_ChooseClassPopup(id, className, classIndex);
    QXChooseClassPopupCtrl* popup = GetChooseClassPopupCtrlByID(id);
    if (popup == nullptr) return; // the id names another kind of control
    for (uint32_t i = 0; i < classes.GetSize(); ++i)
        popup->InsertProposedClass(classes.GetAt(i));
}

void QXDialog::SetSelectionSupport(Tools::QXSelectionSupport* support)
{
    fSelection = support;
    fRadioGroups.clear();
}

void QXDialog::SetRadioButtonGroup(const TXString& key, int group)
{
    fRadioGroups.emplace(key, group);
}

const SDDXData* QXDialog::FirstKnownBinding(int32_t id) const
{
    if (fSelection == nullptr) return nullptr;
    for (const SDDXData& data : fDDX)
        if (data.controlID == id && fSelection->KeyExists(data.key)) return &data;
    return nullptr;
}

bool QXDialog::SetMultipleSelectionKey(int32_t id, const TXString& key)
{
    if (fSelection == nullptr || key.GetLength() == 0 || !fSelection->KeyExists(key)) return false;
    for (SDDXData& data : fDDX)
        if (data.controlID == id)
        {
            data.key = key;
            return true;
        }
    return false;
}

bool QXDialog::IsComponentIndeterminate(int32_t id) const
{
    const SDDXData* data = FirstKnownBinding(id);
    bool determinate = true;
    return data != nullptr && fSelection->IsDeterminate(data->key, determinate, data->flags) && !determinate;
}

bool QXDialog::IsComponentEdited(int32_t id) const
{
    const SDDXData* data = FirstKnownBinding(id);
    bool edited = true;
    if (data != nullptr) fSelection->IsEdited(data->key, edited, data->flags);
    return edited;
}

bool QXDialog::GetDDXControlValue(int32_t id, TXString& out) const
{
    for (const SDDXData& data : fDDX)
    {
        if (data.controlID != id || data.value1 == nullptr) continue;
        switch (data.type)
        {
        case kDDX_EditInteger:
            out.Format("%d", As<int32_t>(data.value1));
            return true;
        case kDDX_EditIntegerLong:
            out.Format("%ld", As<long>(data.value1));
            return true;
        case kDDX_EditReal:
            out.Format("%f", As<double>(data.value1));
            return true;
        case kDDX_EditText:
            out = As<TXString>(data.value1);
            return true;
        default:
            break;
        }
    }
    return false;
}

void QXDialog::UpdateSelectionInfo(int32_t id, QXDialogEventArgs& args)
{
    const SDDXData* data = FirstKnownBinding(id);
    if (data == nullptr) return;
    switch (data->type)
    {
    case kDDX_LineAttribsPopup:
        fSelection->SetEdited(data->key, true, 0);
        fSelection->SetEdited(data->secondKey, true, 0);
        break;
    case kDDX_RadioButtonBool:
    case kDDX_RadioButtonByte:
    case kDDX_RadioGroupBox:
    {
        fSelection->SetEdited(data->key, true, 0);
        const auto group = fRadioGroups.find(data->key);
        if (group == fRadioGroups.end()) break;
        for (const auto& [key, number] : fRadioGroups)
            if (number == group->second && key.CompareNoCase(data->key) != 0 && fSelection->KeyExists(key))
                fSelection->SetEdited(key, true, 0);
        break;
    }
    case kDDX_EditInteger:
    case kDDX_EditIntegerLong:
    case kDDX_EditReal:
    case kDDX_EditText:
        if (args.GetEventData() == 0) fSelection->SetEdited(data->key, true, 0);
        break;
    default:
        fSelection->SetEdited(data->key, true, data->flags);
        break;
    }
}

void QXDialog::UpdateData(bool toControls)
{
    for (const SDDXData& data : fDDX)
        ExchangeOne(data, toControls);
}

void QXDialog::ExchangeOne(const SDDXData& d, bool toControls)
{
    bool determinate = true;
    bool edited = true;
    if (fSelection != nullptr && d.key.GetLength() > 0)
    {
        bool answer = true;
        if (fSelection->IsDeterminate(d.key, answer, d.flags)) determinate = answer;
        if (fSelection->IsEdited(d.key, answer, d.flags)) edited = answer;
        if (d.type == kDDX_LineAttribsPopup)
        {
            if (fSelection->IsDeterminate(d.secondKey, answer, 0)) determinate = determinate && answer;
            if (fSelection->IsEdited(d.secondKey, answer, 0)) edited = edited && answer;
        }
    }
    const bool mixed = !determinate && !edited;
    const bool allValues = d.type == kDDX_PatternPopup || d.type == kDDX_PatternPopupColor ||
                           d.type == kDDX_LineAttribsPopup || d.type == kDDX_ChooseClassPopup;
    if (d.value1 == nullptr ||
        (allValues && (d.value2 == nullptr || (d.type == kDDX_PatternPopup && d.value3 == nullptr))))
        return;
    const int32_t layout = GetControlID();
    const int32_t id = d.controlID;
    const auto showMixed = [&] { QXFC::SDK().SetItemIndeterminate(layout, id, true); };
    const auto clearMixed = [&] { QXFC::SDK().SetItemIndeterminate(layout, id, false); };

    switch (d.type)
    {
    case kDDX_StaticText:
        if (QXStaticTextCtrl* c = GetStaticTextCtrlByID(id); c != nullptr && toControls)
            c->SetControlText(mixed ? TXString() : As<TXString>(d.value1));
        break;
    case kDDX_CheckButtonBool:
    case kDDX_CheckButtonByte:
    {
        QXCheckButtonCtrl* c = GetCheckButtonCtrlByID(id);
        if (c == nullptr) break;
        const bool isBool = d.type == kDDX_CheckButtonBool;
        if (toControls && mixed)
            c->SetThreeState(eCheckButtonCtrlState_Mixed);
        else if (toControls)
            c->SetState(isBool ? As<bool>(d.value1) : As<unsigned char>(d.value1) != 0);
        else if (edited && isBool)
            As<bool>(d.value1) = c->GetState();
        else if (edited)
            As<unsigned char>(d.value1) = c->GetState() ? 1 : 0;
        break;
    }
    case kDDX_CheckGroupBox:
    {
        QXCheckGroupBoxCtrl* c = GetCheckGroupBoxCtrlByID(id);
        if (c == nullptr) break;
        if (toControls && mixed)
            QXFC::SDK().SetThreeStateCheckBoxState(layout, id, eCheckButtonCtrlState_Mixed);
        else if (toControls)
            c->SetState(As<bool>(d.value1));
        else if (edited)
            As<bool>(d.value1) = c->GetState();
        break;
    }
    case kDDX_ColorButton:
        // Read back only when edited, as every other type: an untouched colour
        // must not overwrite the objects of a multiple selection.
        if (QXColorButtonCtrl* c = GetColorButtonCtrlByID(id))
        {
            if (toControls)
                c->SetColor(As<RGBColor>(d.value1));
            else if (edited)
                As<RGBColor>(d.value1) = c->GetColor();
        }
        break;
    case kDDX_EditInteger:
        if (QXEditIntegerCtrl* c = GetEditIntegerCtrlByID(id))
        {
            if (toControls && mixed)
                c->SetControlText(TXString());
            else if (toControls)
                c->SetEditInteger(As<int32_t>(d.value1));
            else if (edited)
                As<int32_t>(d.value1) = c->GetEditInteger();
        }
        break;
    case kDDX_EditIntegerLong:
        if (QXEditIntegerCtrl* c = GetEditIntegerCtrlByID(id))
        {
            if (toControls && mixed)
                c->SetControlText(TXString());
            else if (toControls)
                c->SetEditInteger(Pinned(As<long>(d.value1)));
            else if (edited)
                As<long>(d.value1) = c->GetEditInteger();
        }
        break;
    case kDDX_SliderLong:
        if (QXSliderCtrl* c = GetSliderCtrlByID(id))
        {
            if (toControls)
                c->SetSliderValue(Pinned(As<long>(d.value1)));
            else if (edited)
                As<long>(d.value1) = c->GetSliderValue();
        }
        break;
    case kDDX_EditReal:
        if (QXEditRealCtrl* c = GetEditRealCtrlByID(id))
        {
            const auto type = static_cast<QXEditRealCtrl::EEditControlType>(d.extra);
            if (toControls && mixed)
                c->SetControlText(TXString());
            else if (toControls)
                c->SetEditReal(As<double>(d.value1), type);
            else if (edited)
                As<double>(d.value1) = c->GetEditReal(type);
        }
        break;
    case kDDX_EditText:
        if (QXEditTextCtrl* c = GetEditTextCtrlByID(id))
        {
            if (toControls && mixed)
                c->SetControlText(TXString());
            else if (toControls && d.extra != 0)
                c->SetMultilineText(As<TXString>(d.value1));
            else if (toControls)
                c->SetText255(As<TXString>(d.value1));
            else if (edited && d.extra != 0)
                c->GetMultilineText(As<TXString>(d.value1));
            else if (edited)
                c->GetText255(As<TXString>(d.value1));
        }
        break;
    case kDDX_Slider:
        if (QXSliderCtrl* c = GetSliderCtrlByID(id))
        {
            if (toControls)
                c->SetSliderValue(As<int32_t>(d.value1));
            else if (edited)
                As<int32_t>(d.value1) = c->GetSliderValue();
        }
        break;
    case kDDX_RadioButtonBool:
    case kDDX_RadioButtonByte:
        if (QXRadioButtonCtrl* c = GetRadioButtonCtrlByID(id))
        {
            const bool isBool = d.type == kDDX_RadioButtonBool;
            if (toControls && mixed)
                c->SetState(false);
            else if (toControls)
                c->SetState(isBool ? As<bool>(d.value1) : As<unsigned char>(d.value1) != 0);
            else if (edited && isBool)
                As<bool>(d.value1) = c->GetState();
            else if (edited)
                As<unsigned char>(d.value1) = c->GetState() ? 1 : 0;
        }
        break;
    case kDDX_RadioGroupBox:
        if (QXRadioGroupBoxCtrl* c = GetRadioGroupBoxCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetState(As<bool>(d.value1));
            else if (edited)
                As<bool>(d.value1) = c->GetState();
        }
        break;
    case kDDX_PulldownIndex:
    case kDDX_PulldownText:
    case kDDX_PulldownMarker:
        if (QXPullDownMenuCtrl* c = GetPullDownMenuCtrlByID(id))
        {
            if (toControls && mixed)
                c->SelectIndex(QXChoiceListCtrl::kAtEnd);
            else if (toControls && d.type == kDDX_PulldownIndex)
                c->SelectIndex(static_cast<uint32_t>(static_cast<int32_t>(As<short>(d.value1))));
            else if (toControls && d.type == kDDX_PulldownText)
                c->SelectItem(As<TXString>(d.value1));
            else if (toControls)
                c->SelectItemWithMarker(As<int32_t>(d.value1));
            else if (edited && d.type == kDDX_PulldownIndex)
                As<short>(d.value1) = static_cast<short>(c->GetSelectedIndex());
            else if (edited && d.type == kDDX_PulldownText)
                As<TXString>(d.value1) = c->GetSelectedItem();
            else if (edited)
                As<int32_t>(d.value1) = c->GetSelectedItemMarker();
        }
        break;
    case kDDX_ListBox:
        if (QXListBoxCtrl* c = GetListBoxCtrlByID(id))
        {
            if (toControls && mixed)
                c->DeselectAll();
            else if (toControls)
                c->SelectIndex(static_cast<uint32_t>(static_cast<int32_t>(As<short>(d.value1))));
            else if (edited)
                As<short>(d.value1) = static_cast<short>(c->GetSelectedIndex());
        }
        break;
    case kDDX_ColorPopup:
        if (QXColorPopupCtrl* c = GetColorPopupCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedColor(Swapped(As<RGBColor>(d.value1), d.extra != 0));
            else if (edited)
            {
                if (!determinate) clearMixed();
                As<RGBColor>(d.value1) = Swapped(c->GetSelectedColor(), d.extra != 0);
            }
        }
        break;
    case kDDX_ColorPopupCustom:
        if (QXColorPopupCustomCtrl* c = GetColorPopupCustomCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedColor(As<unsigned short>(d.value1));
            else if (edited)
            {
                if (!determinate) clearMixed();
                As<unsigned short>(d.value1) = c->GetSelectedColor();
            }
        }
        break;
    case kDDX_PatternPopup:
        if (QXPatternPopupCtrl* c = GetPatternPopupCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedPattern(As<short>(d.value1), As<RGBColor>(d.value2), As<RGBColor>(d.value3));
            else if (edited)
            {
                if (!determinate) clearMixed();
                c->GetSelectedPattern(As<short>(d.value1), As<RGBColor>(d.value2), As<RGBColor>(d.value3));
            }
        }
        break;
    case kDDX_PatternPopupColor:
        if (QXPatternPopupCtrl* c = GetPatternPopupCtrlByID(id))
        {
            short pattern = 0;
            RGBColor foreground{}, background{};
            c->GetSelectedPattern(pattern, foreground, background);
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedPattern(As<short>(d.value1), As<RGBColor>(d.value2), background);
            else if (edited)
            {
                if (!determinate) clearMixed();
                As<short>(d.value1) = pattern;
                As<RGBColor>(d.value2) = foreground;
            }
        }
        break;
    case kDDX_ChooseClassName:
        if (QXChooseClassPopupCtrl* c = GetChooseClassPopupCtrlByID(id))
        {
            TXString& name = As<TXString>(d.value1);
            if (toControls)
                c->SetSelectedClass(Tools::QXAutoClassing::GetUserClass(name));
            else if (edited)
            {
                TXString shown;
                c->GetSelectedClass(shown);
                name = Tools::QXAutoClassing::GetRefClass(shown);
            }
        }
        break;
    case kDDX_LineAttribsPopup:
        if (QXLineAttributePopupCtrl* c = GetLineAttributePopupCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedAttribute(As<short>(d.value1), As<short>(d.value2));
            else if (edited)
            {
                c->GetSelectedAttribute(As<short>(d.value1), As<short>(d.value2));
                if (!determinate)
                {
                    clearMixed();
                    c->SetSelectedAttribute(As<short>(d.value1), As<short>(d.value2));
                }
            }
        }
        break;
    case kDDX_LineStylePopup:
        if (QXLineStylePopupCtrl* c = GetLineStylePopupCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedLineStyle(As<short>(d.value1));
            else if (edited)
            {
                As<short>(d.value1) = c->GetSelectedLineStyle();
                if (!determinate)
                {
                    clearMixed();
                    c->SetSelectedLineStyle(As<short>(d.value1));
                }
            }
        }
        break;
    case kDDX_LineWeightPopup:
        if (QXLineWeightPopupCtrl* c = GetLineWeightPopupCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedLineWeight(As<short>(d.value1));
            else if (edited)
            {
                As<short>(d.value1) = c->GetSelectedLineWeight();
                if (!determinate)
                {
                    clearMixed();
                    c->SetSelectedLineWeight(As<short>(d.value1));
                }
            }
        }
        break;
    case kDDX_MarkerPopup:
        if (QXMarkerPopupCtrl* c = GetMarkerPopupCtrlByID(id))
        {
            if (toControls && mixed)
                showMixed();
            else if (toControls)
                c->SetSelectedItem(As<SMarkerStyle>(d.value1));
            else if (edited)
            {
                c->GetSelectedItem(As<SMarkerStyle>(d.value1));
                if (!determinate)
                {
                    clearMixed();
                    c->SetSelectedItem(As<SMarkerStyle>(d.value1));
                }
            }
        }
        break;
    case kDDX_ChooseClassPopup:
        // The variable holds the standard class name; the popup shows the drawing's user class.
        if (QXChooseClassPopupCtrl* c = GetChooseClassPopupCtrlByID(id))
        {
            TXString& name = As<TXString>(d.value1);
            short& index = As<short>(d.value2);
            if (toControls && mixed)
                showMixed();
            else if (toControls && index == -1)
            {
                c->SetSelectedClass(Tools::QXAutoClassing::GetUserClass(name));
                index = c->GetSelectedIndex();
            }
            else if (toControls)
            {
                c->SelectIndex(static_cast<uint32_t>(static_cast<int32_t>(index)));
                c->GetSelectedClass(name);
            }
            else if (edited)
            {
                clearMixed();
                index = c->GetSelectedIndex();
                TXString shown;
                c->GetSelectedClass(shown);
                name = Tools::QXAutoClassing::GetRefClass(shown);
            }
        }
        break;
    default:
        break;
    }
}
} // namespace QXFC::QXUI
