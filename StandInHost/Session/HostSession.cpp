/*
 * Builds one host session and resolves the current one. The constructor claims a callback block,
 * installs each service's routines into the routine table and offers its interfaces in the
 * registry. The destructor destroys the extensions and then gives the block back. Current() and
 * the Current* accessors look up the session SessionSlots is serving. CallModule passes the module
 * this session's block and, after registration, gives grouped registrations their factories.
 */
#include "Session/HostSession.h"

#include "Core/CurrentSession.h"
#include "Extensions/UnitTestExtension.h"

#include "Text/HostText.h"
#include "TextServices/TextServicesControl.h"
#include "Palette/ColorPalette.h"
#include "Session/SessionSlots.h"

#include <stdexcept>

namespace StandIn
{
namespace
{
// A query for an extension the module registered under a group gets it from
// the extension host: the one created before, or a new one.
void AnswerModuleExtensions(Registry& registry, ExtensionHost& extensions)
{
    // Only registrations made with a group get a factory. Its first query creates the extension,
    // and later queries answer that same one.
    for (const Registration& registration : registry.Registrations())
    {
        if (!registration.hasGroup) continue;
        // The iid is captured by value, since the loop's registration reference ends with the
        // loop.
        const QXIID iid = registration.iid;
        registry.OfferFactory(iid,
                              [&extensions, iid]() -> IQXUnknown*
                              {
                                  for (const auto& created : extensions.Created())
                                      if (created->iid == iid) return created->root;
                                  const ExtensionHost::Extension* made = extensions.Create(iid);
                                  // A failed creation answers null, and the next query tries
                                  // again.
                                  return made != nullptr ? made->root : nullptr;
                              });
    }
}
} // namespace

// Claiming throws std::logic_error when kCount sessions are already alive; it also makes this the
// serving session.
HostSession::HostSession() : mBlock(SessionSlots::Claim(this))
{
    mEscape.Install(mRoutines);
    mMemory.Install(mRoutines);
    mResources.Install(mRoutines);
    HostText::Install(mRoutines);
    TextControl::Reset();
    mMath.Install(mRoutines, mRegistry);
    mDrawing.Install(mRoutines);
    // The drawing's selection changes reach every extension as a selection-change notification.
    mDrawing.SetSelectionObserver(
        [this] { mExtensions.Notify(Quadrix::Extension::kObjUpdateNotifySelectionChange); });
    mParametrics.Install(mRoutines);
    mPluginLibrary.Install(mRoutines);
    mTools.Install(mRoutines,
                   mDrawing.Variables()); // after the drawing: it logs the pen variables before setting them
    mDialogs.Install(mRoutines);
    mDialogs.OfferDrawPads(mRegistry);
    mSettings.Install(mRoutines);
    mFiling.Install(mRegistry);
    mProgress.Install(mRegistry);
    // The filing service takes its scripted chooser answers from the dialog service, so both live
    // as long as the session.
    mFiling.SetScriptedAnswers([this] { return mDialogs.TakeChooserAnswer(); });
    mScripting.Install(mRegistry);
    ColorPalette::Install(mRoutines);
    mRegistry.Offer(Quadrix::IID_SDK, &mSDK);
    mRegistry.Offer(Quadrix::Debug::IID_QXMemoryManager, &mMemoryManager);
    mRegistry.Offer(Quadrix::Debug::IID_DebugMenuSupport, &mDebugMenu);
    OfferSampleUnitTests(mRegistry);
}

void HostSession::SelectTextEncoding(QXText::TextEncoding encoding)
{
    // The system and the application encoding always receive the same value.
    TextControl::SetSystemEncoding(encoding);
    TextControl::SetApplicationEncoding(encoding);
}

HostSession::~HostSession()
{
    // The module still reaches this session while it destroys what the host held.
    mExtensions.DestroyAll();
    // The block is released last, so the extensions can still reach this session while they are
    // destroyed. After that the block's lookup finds no routine, and serving falls to the newest
    // session still alive.
    TextControl::Reset();
    SessionSlots::Release(this, mBlock);
}

HostSession& HostSession::Current()
{
    // This is the session a block was last called through, else the newest alive.
    HostSession* serving = SessionSlots::Serving();
    if (serving == nullptr) throw std::logic_error("no stand-in host session is running");
    return *serving;
}

// clang-format off
DialogService& CurrentDialogs() { return HostSession::Current().Dialogs(); }
// Each accessor resolves the session anew, so it throws std::logic_error when none is running.
Drawing& CurrentDrawing() { return HostSession::Current().Drawing(); }
Escape& CurrentEscape() { return HostSession::Current().Escape(); }
HandleHeap& CurrentMemory() { return HostSession::Current().Memory(); }
ParametricService& CurrentParametrics() { return HostSession::Current().Parametrics(); }
PluginLibrary& CurrentPluginLibrary() { return HostSession::Current().PluginLibrary(); }
ProgramVariables& CurrentVariables() { return HostSession::Current().Drawing().Variables(); }
Registry& CurrentRegistry() { return HostSession::Current().Registry(); }
Resources& CurrentResources() { return HostSession::Current().Resources(); }
RoutineTable& CurrentRoutines() { return HostSession::Current().Routines(); }
SavedSettings& CurrentSettings() { return HostSession::Current().Settings(); }
ToolFeedback& CurrentTools() { return HostSession::Current().Tools(); }
// clang-format on

intptr_t HostSession::CallModule(intptr_t action, void* ioParam, void** ioInterface)
{
    // SetEntry must come before any call.
    if (mEntry == nullptr) throw std::logic_error("no module is loaded");
    // The module gets this session's block, so its lookups land on this session's routines.
    const intptr_t result = mEntry(action, ioParam, ioInterface, mBlock);
    // The module's result is returned unchanged; factories are added only after the register
    // action.
    if (action == kPluginAction_Register) AnswerModuleExtensions(mRegistry, mExtensions);
    return result;
}
} // namespace StandIn
