// Tab and swap controls and the swap pane: a tab control shows the pane its
// tab chooses, a swap control the pane the program chooses. Panes are groups
// of controls; tab panes are QXTabPaneCtrl (QXTabPaneCtrl.h), whose hooks the
// dialog calls; the hooks of a swap pane are the program's to call.
#pragma once

#include "Framework/UI/QXControl.h"
#include "Framework/UI/QXDialogEventArgs.h"
#include "Framework/UI/QXTabPaneCtrl.h"

namespace QXFC::QXUI
{
class QXTabCtrl : public QXControl
{
public:
    explicit QXTabCtrl(int32_t id) : QXControl(id) {}
    ~QXTabCtrl() override;

    virtual bool CreateControl(QXDialog* dialog);
    void AddPane(QXTabPaneCtrl* pane);
    // The control id of the shown pane; -1 when the host cannot say.
    int32_t GetActivePaneControlID() const;
    void SetActivePaneControlID(int32_t paneID);
};

class QXSwapPaneCtrl : public QXControlsContainer
{
public:
    explicit QXSwapPaneCtrl(int32_t id) : QXControlsContainer(id) {}
    ~QXSwapPaneCtrl() override;

    virtual bool CreateControl(QXDialog* dialog, bool flag);
    virtual void OnSetUpEvent() {}
    virtual void OnSetDownEvent() {}
    virtual void OnUpdateUI() {}
    virtual bool CanEnableOK() { return true; }
    virtual void OnDDXInitialize() {}
    virtual void DispatchEvent(int32_t, QXDialogEventArgs&) {}
};

class QXSwapCtrl : public QXControl
{
public:
    explicit QXSwapCtrl(int32_t id) : QXControl(id) {}
    ~QXSwapCtrl() override;

    virtual bool CreateControl(QXDialog* dialog);
    void AddPane(QXSwapPaneCtrl* pane);
    // Counted as the host counts; -1 when the host cannot say.
    int32_t GetActivePaneIndex() const;
    void SetActivePaneIndex(unsigned long index);
};
} // namespace QXFC::QXUI
