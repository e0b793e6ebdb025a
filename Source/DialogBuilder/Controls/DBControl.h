// A DialogBuilderControl object as the dialog builder sees it: the parametric
// object with its kind definition and, through it, its record.
#pragma once

#include "Framework/Math/QXRectangle2D.h"
#include "Framework/Objects/QXParametricObj.h"

namespace DialogBuilder::Controls
{
class CCommonControl;
class CControlData;
class IControlVisitor;

class CDBControl : public QXFC::QXObjects::QXParametricObj
{
public:
    // A control only read (the export's walks) keeps no loaded copy of its
    // record and saves nothing.
    enum class EUse
    {
        kEditing,
        kReading
    };
    explicit CDBControl(TQObjectHandle h, EUse use = EUse::kEditing);
    ~CDBControl() override;
    CDBControl(const CDBControl&) = delete;
    CDBControl& operator=(const CDBControl&) = delete;

    // Finds the definition of the kind, loads and validates the record.
    virtual bool Init();
    // Saves the record, the palette state and the layer's layout data; false for a control only read.
    virtual bool SaveParameters();
    virtual void UpdateHandlesData() {}
    virtual void UpdateParamState();
    virtual void ValidateData();

    bool IsGroupLike() const;
    void GetBounds(QXFC::Math::QXRectangle2D& bounds) const;
    CControlData* GetCommonData() const { return fData; }
    CCommonControl* GetDefinition() const { return fDefinition; }
    void VisitContorl(IControlVisitor* visitor);
    void ShowCommonSettingsDialog();
    void ShowControlPresentationDialog();

private:
    void DestroyDefinition();

    CCommonControl* fDefinition = nullptr;
    CControlData* fData = nullptr;
    EUse fUse;
};
} // namespace DialogBuilder::Controls
