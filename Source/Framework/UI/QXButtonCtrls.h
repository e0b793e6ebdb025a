// Check boxes, radio buttons, group boxes (plain, with a check box or a radio
// button as title) and push buttons.
#pragma once

#include "Framework/UI/QXControl.h"

namespace QXFC::QXUI
{
// The state of a three-state check box; the values are the host's.
enum ECheckButtonCtrlState : int32_t
{
    // Off is 0, which is also what GetThreeState returns for a control that has no owner dialog.
    eCheckButtonCtrlState_Off = 0,
    eCheckButtonCtrlState_On = 1,
    eCheckButtonCtrlState_Mixed = 2,
};

// GetState and GetThreeState read the same box through different paths: a host boolean and the
// SDK's three-state call.
class QXCheckButtonCtrl : public QXControl
{
public:
    explicit QXCheckButtonCtrl(int32_t id) : QXControl(id) {}
    ~QXCheckButtonCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text);

    bool GetState() const;
    void SetState(bool state);
    ECheckButtonCtrlState GetThreeState() const;
    void SetThreeState(ECheckButtonCtrlState state);
};

// A group box titled by a check box. As a container it can hold the controls it groups, and its
// state is read like a check box's.
class QXCheckGroupBoxCtrl : public QXControlsContainer
{
public:
    explicit QXCheckGroupBoxCtrl(int32_t id) : QXControlsContainer(id) {}
    ~QXCheckGroupBoxCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text, bool flag);

    bool GetState() const;
    void SetState(bool state);
};

class QXRadioButtonCtrl : public QXControl
{
public:
    explicit QXRadioButtonCtrl(int32_t id) : QXControl(id) {}
    ~QXRadioButtonCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text);

    bool GetState() const;
    void SetState(bool state);
};

// The radio-button-titled variant, holding its controls and read the same way.
class QXRadioGroupBoxCtrl : public QXControlsContainer
{
public:
    explicit QXRadioGroupBoxCtrl(int32_t id) : QXControlsContainer(id) {}
    ~QXRadioGroupBoxCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text, bool flag);

    bool GetState() const;
    void SetState(bool state);
};

// A plain group box, with no state of its own.
class QXGroupBoxCtrl : public QXControlsContainer
{
public:
    explicit QXGroupBoxCtrl(int32_t id) : QXControlsContainer(id) {}
    ~QXGroupBoxCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text, bool flag);
};

// A push button with creation only and no state accessors.
class QXPushButtonCtrl : public QXControl
{
public:
    explicit QXPushButtonCtrl(int32_t id) : QXControl(id) {}
    ~QXPushButtonCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text);
};
} // namespace QXFC::QXUI
