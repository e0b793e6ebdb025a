// The dialog builder's object-update interface.
#pragma once

#include "Framework/HostAccess/QXCOMImpl.h"
#include "Quadrix/ExtensionInterfaces.h"

struct CallBackBlock;

namespace DialogBuilder
{
inline constexpr QXIID IID_DBUpdateSupport = {
    {0x54, 0x09, 0x48, 0xb0, 0xe6, 0x47, 0x1d, 0x45, 0xa1, 0x7a, 0x15, 0x14, 0x8b, 0xc6, 0x64, 0xa7}};

class CDBUpdateSupport : public QXFC::PluginSupport::QXCOMImmediateImpl<Quadrix::Extension::IObjUpdateSupport>
{
public:
    explicit CDBUpdateSupport(CallBackBlock* cbp);
    ~CDBUpdateSupport() override;

    bool Init(Quadrix::Extension::IObjUpdateSupportContext* context) override;
    void OnNotification(Quadrix::Extension::IObjUpdateSupportContext* context) override;

    // Several objects selected: every one that is not a control is deselected.
    void FilterSelectedObjects(TQObjectHandle first);
    // One object selected: a link gives way to its parent control.
    void EnsureSelectedObject(TQObjectHandle selected);

protected:
    CallBackBlock* mCBP;
};
} // namespace DialogBuilder
