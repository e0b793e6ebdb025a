/*
 * Passes memory, program-variable and object-traversal operations to the SDK's own block store or
 * to the current session's memory, variables and drawing.
 */
#include "SDK/StandInSDK.h"

#include "Core/CurrentSession.h"
#include "Drawing/Drawing.h"
#include "Memory/HandleHeap.h"

namespace StandIn
{
void* StandInSDK::AllocateBlock(size_t size)
{
    // These blocks live in mBlocks, which Blocks() shows to tests; NewPtr and NewHandle use the
    // session's memory instead.
    return mBlocks.Allocate(size);
}

void StandInSDK::ReleaseBlock(void* block)
{
    mBlocks.Release(block);
}

Boolean StandInSDK::GetProgramVariable(short variable, void* value)
{
    return CurrentVariables().Get(variable, value);
}

void StandInSDK::DisposePtr(void* block)
{
    CurrentMemory().DisposePtr(block);
}

Handle StandInSDK::NewHandle(std::size_t size)
{
    return CurrentMemory().NewHandle(size);
}

void* StandInSDK::NewPtr(std::size_t size)
{
    return CurrentMemory().NewPtr(size);
}

void StandInSDK::ForEachObjectN(short traverseWhat, Quadrix::SDKForEachObjectProc proc, void* env)
{
    // A null proc skips the walk; otherwise env goes unchanged to proc with each handle.
    if (proc != nullptr) CurrentDrawing().ForEach(traverseWhat, [&](Handle h) { proc(h, env); });
}

short StandInSDK::GetObjectTypeN(TQObjectHandle h)
{
    return CurrentDrawing().TypeOf(h);
}
} // namespace StandIn
