// One page of a tab control: a group of controls with its own set-up, data
// exchange, update and event hooks, which the owning dialog calls beside its
// own for every pane added with QXDialog::AddTabPaneControl.
#pragma once

#include "Framework/UI/QXControl.h"
#include "Framework/UI/QXDialogEventArgs.h"

namespace QXFC::QXUI
{
class QXTabPaneCtrl : public QXControlsContainer
{
public:
    explicit QXTabPaneCtrl(int32_t id) : QXControlsContainer(id) {}
    ~QXTabPaneCtrl() override;

    // A pane is created as a group box holding its controls.
    virtual bool CreateControl(QXDialog* dialog, const TXString& title, bool flag);
    virtual void OnSetUpEvent() {}
    virtual void OnSetDownEvent() {}
    virtual void OnUpdateUI() {}
    virtual bool CanEnableOK() { return true; }
    virtual void OnDDXInitialize() {}
    virtual void OnInitializeContent() {}
    virtual void DispatchEvent(int32_t, QXDialogEventArgs&) {}
};
} // namespace QXFC::QXUI
