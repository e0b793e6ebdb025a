/*
 * Wraps the host's colour button and its colour, pattern, line and marker popups. Each
 * CreateControl asks the host to build its control inside the owning dialog, then lets
 * QXControl::CreateControl record that owner. The getters and setters find the owner's ID through
 * GetDialogLayoutID and call the host. Before an owner is set, writes do nothing, and reads return
 * a default or leave their outputs untouched. The popups exchange palette indices with the host,
 * which IndexToRGB and RGBToIndex turn into RGB, while the colour button exchanges RGB directly.
 */
#include "QXAttributePopupCtrls.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXDialog.h"
#include "Quadrix/ISDK.h"

namespace QXFC::QXUI
{
namespace
{
// Kinds of the host's generic control creation.
constexpr int32_t kColorButtonKind = 2;
// Kind values for HX_CreateControl, used for controls that have no creation call of their own.
constexpr int32_t kMarkerPopupKind = 8;

// Gives black when the host writes nothing.
RGBColor IndexToRGB(short index)
{
    RGBColor color{0, 0, 0};
    HX_ColorIndexToRGB(gCBP, static_cast<unsigned short>(index), &color);
    return color;
}

// Gives index 0 when the host writes nothing.
short RGBToIndex(const RGBColor& color)
{
    short index = 0;
    HX_RGBToColorIndex(gCBP, &color, &index);
    return index;
}
} // namespace

// The destructors are defaulted here, out of line.
QXColorButtonCtrl::~QXColorButtonCtrl() = default;
QXColorPopupCtrl::~QXColorPopupCtrl() = default;
QXColorPopupCustomCtrl::~QXColorPopupCustomCtrl() = default;
QXPatternPopupCtrl::~QXPatternPopupCtrl() = default;
QXLineAttributePopupCtrl::~QXLineAttributePopupCtrl() = default;
QXLineStylePopupCtrl::~QXLineStylePopupCtrl() = default;
QXLineWeightPopupCtrl::~QXLineWeightPopupCtrl() = default;
QXMarkerPopupCtrl::~QXMarkerPopupCtrl() = default;

bool QXColorButtonCtrl::CreateControl(QXDialog* dialog)
{
    // With a null dialog nothing is created and no owner is recorded, so every later call on this
    // control does nothing.
    if (dialog == nullptr) return false;
    const TXString empty;
    // The button is created with an empty text.
    HX_CreateControl(gCBP, dialog->GetControlID(), GetControlID(), kColorButtonKind, HostText(empty), 0);
    // The result of the host call is not checked, so this answers true whenever the dialog is
    // non-null.
    return QXControl::CreateControl(dialog);
}

RGBColor QXColorButtonCtrl::GetColor() const
{
    RGBColor color{0, 0, 0};
    // Without an owner, the color stays black.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetColorButton(gCBP, dialog, GetControlID(), &color);
    return color;
}

void QXColorButtonCtrl::SetColor(const RGBColor& color)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetColorButton(gCBP, dialog, GetControlID(), &color);
}

void QXClassChoicePopup::ShowByClassChoice()
{
    // The by-class calls go through the SDK interface rather than HX_ calls, and do nothing
    // without an owner.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog)) QXFC::SDK().ShowByClassChoice(dialog, GetControlID());
}

void QXClassChoicePopup::SelectClassChoice(bool select)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        QXFC::SDK().SelectClassChoice(dialog, GetControlID(), select);
}

bool QXClassChoicePopup::IsClassChoiceSelected() const
{
    int32_t dialog = 0;
    // Answers false when the control has no owner.
    return GetDialogLayoutID(dialog) && QXFC::SDK().IsClassChoiceSelected(dialog, GetControlID());
}

bool QXColorPopupCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    // Uses the same host creation call, with the same arguments, as QXColorPopupCustomCtrl.
    HX_CreateColorPopup(gCBP, dialog->GetControlID(), GetControlID(), -1);
    return QXControl::CreateControl(dialog);
}

RGBColor QXColorPopupCtrl::GetSelectedColor() const
{
    short index = 0;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetColorChoice(gCBP, dialog, GetControlID(), &index);
    // Even without an owner, index 0 is still converted through the host, so the result is palette
    // entry 0's colour, which need not be black.
    return IndexToRGB(index);
}

void QXColorPopupCtrl::SetSelectedColor(const RGBColor& color)
{
    // The colour becomes a palette index first, so a later GetSelectedColor returns that index's
    // RGB rather than the value passed in.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetColorChoice(gCBP, dialog, GetControlID(), RGBToIndex(color));
}

bool QXColorPopupCustomCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    HX_CreateColorPopup(gCBP, dialog->GetControlID(), GetControlID(), -1);
    return QXControl::CreateControl(dialog);
}

unsigned short QXColorPopupCustomCtrl::GetSelectedColor() const
{
    short index = 0;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetColorChoice(gCBP, dialog, GetControlID(), &index);
    // The index is returned without conversion to RGB; the host's short is reinterpreted, so -1
    // would read as 65535.
    return static_cast<unsigned short>(index);
}

void QXColorPopupCustomCtrl::SetSelectedColor(const unsigned short& index)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetColorChoice(gCBP, dialog, GetControlID(), static_cast<short>(index));
}

bool QXPatternPopupCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    HX_CreatePatternPopup(gCBP, dialog->GetControlID(), GetControlID());
    return QXControl::CreateControl(dialog);
}

void QXPatternPopupCtrl::GetSelectedPattern(short& pattern, RGBColor& foreground, RGBColor& background) const
{
    int32_t dialog = 0;
    // Without an owner, all three outputs keep whatever the caller put in them.
    if (!GetDialogLayoutID(dialog)) return;
    short fore = 0;
    short back = 0;
    // The pattern is written directly; the two colours come back as indices and are converted
    // afterwards.
    HX_GetPatternData(gCBP, dialog, GetControlID(), &pattern, &fore, &back);
    foreground = IndexToRGB(fore);
    background = IndexToRGB(back);
}

void QXPatternPopupCtrl::SetSelectedPattern(short pattern, const RGBColor& foreground,
                                            const RGBColor& background)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetPatternData(gCBP, dialog, GetControlID(), pattern, RGBToIndex(foreground),
                          RGBToIndex(background));
}

bool QXLineAttributePopupCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    HX_CreateLineAttributePopup(gCBP, dialog->GetControlID(), GetControlID());
    return QXControl::CreateControl(dialog);
}

void QXLineAttributePopupCtrl::GetSelectedAttribute(short& style, short& weight) const
{
    // Without an owner, style and weight keep the caller's values.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetLineAttributeData(gCBP, dialog, GetControlID(), &style, &weight);
}

void QXLineAttributePopupCtrl::SetSelectedAttribute(short style, short weight)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetLineAttributeData(gCBP, dialog, GetControlID(), style, weight);
}

bool QXLineStylePopupCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    HX_CreateLineStylePopup(gCBP, dialog->GetControlID(), GetControlID());
    return QXControl::CreateControl(dialog);
}

short QXLineStylePopupCtrl::GetSelectedLineStyle() const
{
    // Style 0 is returned when the control has no owner.
    short style = 0;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetLineStyleChoice(gCBP, dialog, GetControlID(), &style);
    return style;
}

void QXLineStylePopupCtrl::SetSelectedLineStyle(short style)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetLineStyleChoice(gCBP, dialog, GetControlID(), style);
}

bool QXLineWeightPopupCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    HX_CreateLineWeightPopup(gCBP, dialog->GetControlID(), GetControlID());
    return QXControl::CreateControl(dialog);
}

short QXLineWeightPopupCtrl::GetSelectedLineWeight() const
{
    // Weight 0 is returned when the control has no owner.
    short weight = 0;
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetLineWeightChoice(gCBP, dialog, GetControlID(), &weight);
    return weight;
}

void QXLineWeightPopupCtrl::SetSelectedLineWeight(short weight)
{
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetLineWeightChoice(gCBP, dialog, GetControlID(), weight);
}

bool QXMarkerPopupCtrl::CreateControl(QXDialog* dialog)
{
    if (dialog == nullptr) return false;
    const TXString empty;
    // The marker popup has no creation call of its own, so the generic one is used with the marker
    // kind.
    HX_CreateControl(gCBP, dialog->GetControlID(), GetControlID(), kMarkerPopupKind, HostText(empty), 0);
    return QXControl::CreateControl(dialog);
}

void QXMarkerPopupCtrl::GetSelectedItem(SMarkerStyle& marker) const
{
    // Fills the SMarkerStyle fields in place; without an owner, the struct is left as passed.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_GetMarkerChoice(gCBP, dialog, GetControlID(), &marker.style, &marker.angle, &marker.size,
                           &marker.width, &marker.thicknessBasis, &marker.thickness);
}

void QXMarkerPopupCtrl::SetSelectedItem(const SMarkerStyle& marker)
{
    // Fields are narrowed to the host's parameter types, so values outside those types' ranges do
    // not survive the casts.
    if (int32_t dialog = 0; GetDialogLayoutID(dialog))
        HX_SetMarkerChoice(gCBP, dialog, GetControlID(), static_cast<unsigned short>(marker.style),
                           static_cast<signed char>(marker.angle), marker.size, marker.width,
                           static_cast<unsigned char>(marker.thicknessBasis), marker.thickness);
}
} // namespace QXFC::QXUI
