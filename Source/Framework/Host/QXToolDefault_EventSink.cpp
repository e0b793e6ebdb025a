/*
 * Forwards tool events to the host's built-in tool of the sink's type. RunEvent pushes each event
 * on a stack for as long as the base class handles it. Default hands the innermost event to the
 * host together with the persistent mToolData. Draw and HandleComplete do nothing but call
 * Default.
 */
#include "QXToolDefault_EventSink.h"

#include "Framework/HostAccess/SDKAccess.h"

namespace QXFC::PluginSupport
{
using namespace Quadrix::Extension;

QXToolDefault_EventSink::QXToolDefault_EventSink(IQXUnknown* parent, const TXString& toolName,
                                                 EDefaultToolType type)
    : QXTool_EventSink(parent), mToolName(toolName), mToolType(type)
{
}

QXToolDefault_EventSink::~QXToolDefault_EventSink()
{
    // The built-in tool gives up its data; a throw here ends the program.
    CallDefaultTool(kDefaultToolAction_Dispose, 0, 0, &mToolData);
}

int32_t QXToolDefault_EventSink::CallDefaultTool(intptr_t action, intptr_t message1, intptr_t message2,
                                                 void** toolData) const
{
    return QXFC::SDK().DefaultToolEvent(mToolType, mNoInfo, action, message1, message2, toolData);
}

void QXToolDefault_EventSink::Init(const TXString& universalName)
{
    SetUniversalName(universalName);
}

intptr_t QXToolDefault_EventSink::LegacyMain(intptr_t action, intptr_t message1, intptr_t message2)
{
    return RunEvent(action, message1, message2);
}

intptr_t QXToolDefault_EventSink::RunEvent(intptr_t action, intptr_t message1, intptr_t message2)
{
    // The events being handled, innermost last; popped on every way out.
    struct Scope
    {
        std::vector<SActionData>& actions;
        ~Scope() { actions.pop_back(); }
    };
    mActions.push_back({action, message1, message2});
    // The guard pops the event even when the base handler throws, so nested events keep the stack
    // balanced.
    Scope scope{mActions};
    return QXTool_EventSink::LegacyMain(action, message1, message2);
}

int32_t QXToolDefault_EventSink::Default()
{
    // Outside any event there is nothing to forward, and the answer is 0.
    if (mActions.empty()) return 0;
    const SActionData& event = mActions.back();
    mResult = CallDefaultTool(event.action, event.message1, event.message2, &mToolData);
    return mResult;
}

void QXToolDefault_EventSink::Draw(IToolDrawProvider*)
{
    Default();
}

void QXToolDefault_EventSink::HandleComplete()
{
    Default();
}

int32_t QXToolDefault2DPoly_EventSink::DefaultHandleCreate()
{
    void* freshData = nullptr;
    // A local data pointer is passed, so this call leaves the sink's mToolData untouched.
    return CallDefaultTool(kDefaultToolAction_HandleCreate, 0, 0, &freshData);
}
} // namespace QXFC::PluginSupport
