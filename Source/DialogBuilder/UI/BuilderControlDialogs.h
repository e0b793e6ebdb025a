// The control model's dialogs, run by the dialogs of this folder.
#pragma once

#include "DialogBuilder/Controls/ControlDialogs.h"

namespace DialogBuilder::UI
{
class CBuilderControlDialogs : public Controls::IControlDialogs
{
public:
    bool RunCommonSettings(Controls::CCommonControl& definition, Controls::CControlData& data) override;
    bool RunListPresentation(Controls::CControlData& data, const TXString& helpID) override;
    bool RunListBrowserPresentation(Controls::CControlData& data, const TXString& helpID) override;
    bool RunEditText(const TXString& title, const TXString& prompt, TXString& text,
                     const TXString& helpID) override;
};

// Registers the module's dialogs with the model unless other dialogs are registered.
void InstallControlDialogs();
} // namespace DialogBuilder::UI
