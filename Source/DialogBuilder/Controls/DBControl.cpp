/*
 * Wraps a parametric object with the definition of its control kind and the record that definition
 * holds. Init discards any earlier definition, asks the factory for one from a single parameter
 * reader, loads the record and validates it. The later calls read or write through fDefinition and
 * fData and do nothing while either is null. SaveParameters writes the record, palette state and
 * layout data back. The dialog interface is a module-wide pointer set through SetControlDialogs;
 * dialog calls return quietly while it is unset.
 */
#include "DBControl.h"

#include "BuilderTexts.h"
#include "CommonControl.h"
#include "ControlData.h"
#include "ControlDialogs.h"
#include "ControlTables.h"
#include "ParamPalette.h"
#include "Framework/Base/MemoryManager.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Objects/ParamReader.h"

namespace DialogBuilder::Controls
{
namespace
{
constexpr EParam kControlPointParams[] = {EParam::kControlPoint00X, EParam::kControlPoint00Y,
                                          EParam::kControlPoint01X, EParam::kControlPoint01Y,
                                          EParam::kControlPoint02X, EParam::kControlPoint02Y};
IControlDialogs* gControlDialogs = nullptr;
} // namespace

void SetControlDialogs(IControlDialogs* dialogs)
{
    gControlDialogs = dialogs;
}

IControlDialogs* GetControlDialogs()
{
    return gControlDialogs;
}

CDBControl::CDBControl(TQObjectHandle h, EUse use) : QXParametricObj(h), fUse(use)
{
}

CDBControl::~CDBControl()
{
    DestroyDefinition();
}

void CDBControl::DestroyDefinition()
{
    if (fDefinition == nullptr) return;
    // The definition is destroyed in place and its memory is returned to the framework's manager
    // rather than deleted.
    fDefinition->~CCommonControl();
    QXFC::GetMManager()->FreeMemory(fDefinition);
    fDefinition = nullptr;
    // fData was taken from the definition, so it goes with it.
    fData = nullptr;
}

bool CDBControl::Init()
{
    DestroyDefinition();
    // One check of the record serves the kind and every field loaded: nothing
    // between them writes to the object.
    const QXFC::QXObjects::ParamReader reader(*this);
    fDefinition = CControlFactory::GetInstance()->GetControl(*this, reader);
    // A kind the factory does not know still counts as initialised: the object stays without
    // definition or record.
    if (fDefinition == nullptr) return true;
    fData = fDefinition->GetObjectData();
    // Only an editing control keeps a loaded copy of the record.
    if (fData != nullptr) fData->LoadObjectData(*this, reader, fUse == EUse::kEditing);
    ValidateData();
    return true;
}

bool CDBControl::SaveParameters()
{
    if (fUse == EUse::kReading) return false;
    if (fData != nullptr) fData->SaveObjectData(*this);
    UpdateParamState();
    // The result is that of the layout save; with no definition it is false even after the palette
    // was updated.
    return fDefinition != nullptr && fDefinition->SaveLayoutData();
}

void CDBControl::UpdateParamState()
{
    CParamPalette palette;
    if (fDefinition != nullptr) fDefinition->UpdateParamState(palette);
    // The coordinate fields of the three control points are set hidden last, after the definition
    // has set its own state.
    for (const EParam p : kControlPointParams)
        palette.Show(p, false);
    palette.Apply(*this);
}

void CDBControl::ValidateData()
{
    if (fDefinition != nullptr) fDefinition->ValidateData();
}

bool CDBControl::IsGroupLike() const
{
    return fDefinition != nullptr && fDefinition->IsGroupLike();
}

void CDBControl::GetBounds(QXFC::Math::QXRectangle2D& bounds) const
{
    if (fData == nullptr) return;
    // The height is passed negated so the box reaches down from fPosition, its top-left corner.
    bounds = QXFC::Math::QXRectangle2D(fData->fPosition, fData->fVisControlWidth, -fData->fVisControlHeight);
}

void CDBControl::VisitContorl(IControlVisitor* visitor)
{
    if (fDefinition != nullptr && visitor != nullptr) fDefinition->Visit(visitor);
}

void CDBControl::ShowCommonSettingsDialog()
{
    if (fDefinition == nullptr || fData == nullptr || gControlDialogs == nullptr) return;
    // The dialog edits a copy; the record changes only when the dialog reports confirmation.
    CControlData edited = *fData;
    if (gControlDialogs->RunCommonSettings(*fDefinition, edited)) *fData = edited;
}

void CDBControl::ShowControlPresentationDialog()
{
    if (fDefinition != nullptr && (fDefinition->GetDesc() & CCommonControl::kDescPresentation) != 0)
    {
        fDefinition->ShowPresentationValues();
        return;
    }
    // Without a definition, or for a kind not flagged for presentation, the user gets an
    // informational alert instead.
    const TXString text = BuilderText(23);
    const TXString empty;
    // Adapts each text to the unsigned char pointer form the host alert call takes.
    const auto host = [](const TXString& t) { return static_cast<const unsigned char*>(t); };
    HX_AlertInform(gCBP, host(text), host(empty), false, host(empty), host(empty), host(empty));
}
} // namespace DialogBuilder::Controls
