/*
 * Keeps one session current at a time through gCurrent, which each new HostSession replaces and
 * its destructor restores, so sessions nest like a stack. Construction installs the services'
 * routines into mRoutines and offers the SDK and debug interfaces in mRegistry. Lookup, handed to
 * modules through mBlock, answers routine addresses from whichever session is current, and
 * CallModule passes that block with each call into the loaded module's entry.
 */
#include "HostSession.h"

#include "Text/HostText.h"
#include "TextServices/TextServicesControl.h"
#include "Palette/ColorPalette.h"

#include <stdexcept>

namespace StandIn
{
namespace
{
HostSession* gCurrent = nullptr;
}

// mPrevious takes gCurrent before the body replaces it, which is what lets the destructor restore
// the outer session.
HostSession::HostSession() : mBlock{&Lookup}, mPrevious(gCurrent)
{
    gCurrent = this;
    mEscape.Install(mRoutines);
    mMemory.Install(mRoutines);
    mResources.Install(mRoutines);
    HostText::Install(mRoutines);
    TextControl::Reset();
    mMath.Install(mRoutines, mRegistry);
    mDrawing.Install(mRoutines);
    mTools.Install(mRoutines,
                   mDrawing.Variables()); // after the drawing: it logs the pen variables before setting them
    mDialogs.Install(mRoutines);
    mSettings.Install(mRoutines);
    mFiling.Install(mRegistry);
    ColorPalette::Install(mRoutines);
    mRegistry.Offer(Quadrix::IID_SDK, &mSDK);
    mRegistry.Offer(Quadrix::Debug::IID_QXMemoryManager, &mMemoryManager);
    mRegistry.Offer(Quadrix::Debug::IID_DebugMenuSupport, &mDebugMenu);
}

void HostSession::SelectTextEncoding(QXText::TextEncoding encoding)
{
    TextControl::SetSystemEncoding(encoding);
    TextControl::SetApplicationEncoding(encoding);
}

HostSession::~HostSession()
{
    // The module still reaches this session while it destroys what the host held.
    mExtensions.DestroyAll();
    TextControl::Reset();
    // Restores the outer session, so sessions must end in the reverse order of their creation.
    gCurrent = mPrevious;
}

HostSession& HostSession::Current()
{
    if (gCurrent == nullptr) throw std::logic_error("no stand-in host session is running");
    return *gCurrent;
}

void* HostSession::Lookup(int32_t selector)
{
    // Answers null when no session is running, rather than throwing as Current does.
    return gCurrent != nullptr ? gCurrent->mRoutines.Find(selector) : nullptr;
}

intptr_t HostSession::CallModule(intptr_t action, void* ioParam, void** ioInterface)
{
    if (mEntry == nullptr) throw std::logic_error("no module is loaded");
    return mEntry(action, ioParam, ioInterface, &mBlock);
}
} // namespace StandIn
