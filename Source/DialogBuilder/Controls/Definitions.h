// The fifteen kind definitions: what each kind of control shows in the
// palette, how its record is checked, which presentation dialog it offers and
// which visitor operation receives it.
#pragma once

#include "CommonControl.h"
#include "ControlData.h"
#include "ControlTables.h"
#include "MockUp.h"
#include "NoCase.h"

namespace DialogBuilder::Controls::Definition
{
// What every definition shares; `C` picks its kinds' rows.
template <EKindClass C> class CKindDefinition : public CCommonControl
{
public:
    explicit CKindDefinition(CDBControl& control) : CCommonControl(control) {}

    CControlData* GetObjectData() override { return &fData; }
    void UpdateParamState(CParamPalette& palette) const override;
    uint16_t GetDesc() const override;
    void Visit(IControlVisitor* visitor) override;
    void Update() override { DrawMockUp(*this, fData, C); }

protected:
    // The row of the record's kind among this class's kinds; null for none.
    const SKindRow* Kind() const;
    bool IsKind(const char* name) const { return EqualNoCase(fData.fType, name); }
    // The rule of the kinds that show no label.
    void ValidateWithoutLabel()
    {
        CCommonControl::ValidateData();
        fData.fLabel.Clear();
    }

    CControlData fData;
};

#define DB_DEFINITION_CLASS(cls, members)                                                                    \
    class cls final : public CKindDefinition<EKindClass::cls>                                                \
    {                                                                                                        \
    public:                                                                                                  \
        explicit cls(CDBControl& control) : CKindDefinition(control) {}                                      \
        members                                                                                              \
    };

DB_DEFINITION_CLASS(CCheckButtonControl, )
DB_DEFINITION_CLASS(CRadioButtonControl, )
DB_DEFINITION_CLASS(CSeparatorControl, )
DB_DEFINITION_CLASS(CStaticTextControl, )
DB_DEFINITION_CLASS(
    CCustomControl, void ValidateData() override { ValidateWithoutLabel(); })
DB_DEFINITION_CLASS(
    CImagePanelControl, void ValidateData() override { ValidateWithoutLabel(); })
DB_DEFINITION_CLASS(
    CImagePopupControl, void ValidateData() override { ValidateWithoutLabel(); })
DB_DEFINITION_CLASS(
    CSymbolDisplayControl, void ValidateData() override { ValidateWithoutLabel(); })
DB_DEFINITION_CLASS(
    CTreeControl, void ValidateData() override { ValidateWithoutLabel(); })
DB_DEFINITION_CLASS(CEditControl, void ValidateData() override;)
DB_DEFINITION_CLASS(CPushButtonControl, void ValidateData() override;)
DB_DEFINITION_CLASS(CSliderControl, void ValidateData() override;)
DB_DEFINITION_CLASS(
    CListControl,
    void ValidateData() override { ValidateWithoutLabel(); } void ShowPresentationValues() override;)
DB_DEFINITION_CLASS(
    CPopupControl,
    void ValidateData() override { ValidateWithoutLabel(); } void ShowPresentationValues() override;)
DB_DEFINITION_CLASS(
    CGroupControl, void ValidateData() override; void ShowPresentationValues() override;
    bool IsGroupLike() const override { return true; })
#undef DB_DEFINITION_CLASS
} // namespace DialogBuilder::Controls::Definition
