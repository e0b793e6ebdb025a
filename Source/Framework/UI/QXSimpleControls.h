// The simple controls: thin typed wrappers of the host's ordinary dialog items.
#pragma once

#include "Framework/UI/QXAttributePopupCtrls.h"
#include "Framework/UI/QXButtonCtrls.h"
#include "Framework/UI/QXPickerCtrls.h"
#include "Framework/UI/QXTextCtrls.h"
