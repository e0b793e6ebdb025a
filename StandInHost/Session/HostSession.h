// The state of one run of the stand-in host: its routines, registry, SDK,
// memory and logs. A test makes a fresh one; qxhost makes one per run. The
// current session, which the host routines reach, is the one whose block the
// module called through last, else the newest alive; the routines reach it
// through Core/CurrentSession.h. It alone includes every service.
#pragma once

#include "CallBackBlock.h"
#include "PluginEntry.h"
#include "Escape/Escape.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"
#include "Math/MathService.h"
#include "Dialogs/DialogService.h"
#include "Extensions/ExtensionHost.h"
#include "Extensions/PluginLibrary.h"
#include "Filing/FilingService.h"
#include "Scripting/ScriptingService.h"
#include "Memory/HandleHeap.h"
#include "Memory/HostMemoryManager.h"
#include "Parametric/ParametricService.h"
#include "Progress/ProgressService.h"
#include "Registry/Registry.h"
#include "Resources/Resources.h"
#include "SDK/StandInSDK.h"
#include "TextServices.h"
#include "Settings/SavedSettings.h"
#include "ToolFeedback/ToolFeedback.h"

#include <cstdint>

namespace StandIn
{
using PluginEntry = PluginMainProc;

class HostSession
{
public:
    HostSession();
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    static HostSession& Current();

    // Outlives the session, refused once it has ended.
    CallBackBlock* Block() { return mBlock; }
    RoutineTable& Routines() { return mRoutines; }
    StandIn::Registry& Registry() { return mRegistry; }
    StandInSDK& SDK() { return mSDK; }
    DebugMenuSupport& DebugMenu() { return mDebugMenu; }
    HandleHeap& Memory() { return mMemory; }
    HostMemoryManager& MemoryManager() { return mMemoryManager; }
    StandIn::Drawing& Drawing() { return mDrawing; }
    StandIn::Escape& Escape() { return mEscape; }
    StandIn::Resources& Resources() { return mResources; }
    // The encoding of the system and of the application's 8-bit text (Mac Roman at start).
    void SelectTextEncoding(QXText::TextEncoding encoding);
    MathService& Math() { return mMath; }
    DialogService& Dialogs() { return mDialogs; }
    SavedSettings& Settings() { return mSettings; }
    // File identifiers, raw files and XML documents.
    FilingService& Filing() { return mFiling; }
    ScriptingService& Scripting() { return mScripting; }
    // Progress dialogs and the information bar, recorded; cancel is scriptable.
    ProgressService& Progress() { return mProgress; }
    ExtensionHost& Extensions() { return mExtensions; }
    StandIn::PluginLibrary& PluginLibrary() { return mPluginLibrary; }
    // Parametric object types, their objects and regeneration.
    ParametricService& Parametrics() { return mParametrics; }
    // What a running tool asked the host: drawing, status, mode bar, properties.
    ToolFeedback& Tools() { return mTools; }

    // The module's entry function, linked in or found with dlsym.
    void SetEntry(PluginEntry entry) { mEntry = entry; }
    intptr_t CallModule(intptr_t action, void* ioParam, void** ioInterface);
    // The context the host hands the module at registration.
    void* RegistrationContext() { return &mRegistrationContext; }

private:
    CallBackBlock* mBlock;
    RoutineTable mRoutines;
    StandIn::Registry mRegistry;
    StandInSDK mSDK;
    DebugMenuSupport mDebugMenu;
    HandleHeap mMemory;
    HostMemoryManager mMemoryManager;
    StandIn::Drawing mDrawing{mMemory};
    StandIn::Escape mEscape;
    StandIn::Resources mResources;
    MathService mMath;
    DialogService mDialogs;
    SavedSettings mSettings;
    FilingService mFiling;
    ScriptingService mScripting;
    ProgressService mProgress;
    ToolFeedback mTools;
    PluginEntry mEntry = nullptr;
    int mRegistrationContext = 0;
    // Its extensions go before the services they use.
    ExtensionHost mExtensions{[this](intptr_t action, void* ioParam, void** ioInterface)
                              { return CallModule(action, ioParam, ioInterface); },
                              mRegistry, mTools};
    ParametricService mParametrics{mDrawing, mExtensions, mRegistry, mResources};
    StandIn::PluginLibrary mPluginLibrary{mExtensions, mRegistry};
};
} // namespace StandIn
