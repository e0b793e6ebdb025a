#include "SDK/StandInSDK.h"

#include "Core/HostSession.h"

namespace StandIn
{
Boolean StandInSDK::GetProgramVariable(short variable, void* value)
{
    return HostSession::Current().Drawing().Variables().Get(variable, value);
}

void StandInSDK::DisposePtr(void* block)
{
    HostSession::Current().Memory().DisposePtr(block);
}

Handle StandInSDK::NewHandle(std::size_t size)
{
    return HostSession::Current().Memory().NewHandle(size);
}

void* StandInSDK::NewPtr(std::size_t size)
{
    return HostSession::Current().Memory().NewPtr(size);
}

void StandInSDK::ForEachObjectN(short traverseWhat, Quadrix::SDKForEachObjectProc proc, void* env)
{
    if (proc != nullptr)
        HostSession::Current().Drawing().ForEach(traverseWhat, [&](Handle h) { proc(h, env); });
}

short StandInSDK::GetObjectTypeN(TQObjectHandle h)
{
    return HostSession::Current().Drawing().TypeOf(h);
}
} // namespace StandIn
