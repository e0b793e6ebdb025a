// The dialogs the control model opens, implemented by the dialog builder's
// dialogs and registered once; without them every dialog counts as cancelled.
#pragma once

#include "Framework/Base/TXString.h"

namespace DialogBuilder::Controls
{
class CCommonControl;
class CControlData;

class IControlDialogs
{
public:
    virtual ~IControlDialogs() = default;
    // Each answers true when the user ends it with OK; only then is `data` (or `text`) written.
    virtual bool RunCommonSettings(CCommonControl& definition, CControlData& data) = 0;
    virtual bool RunListPresentation(CControlData& data, const TXString& helpID) = 0;
    virtual bool RunListBrowserPresentation(CControlData& data, const TXString& helpID) = 0;
    virtual bool RunEditText(const TXString& title, const TXString& prompt, TXString& text,
                             const TXString& helpID) = 0;
};

// Not owned; null unregisters.
void SetControlDialogs(IControlDialogs* dialogs);
IControlDialogs* GetControlDialogs();
} // namespace DialogBuilder::Controls
