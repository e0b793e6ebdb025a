// The host's SDK interface. Its operations are named here as the module needs
// them; the numbers of the host's own table are noted beside each.
#pragma once

#include "IQXUnknown.h"
#include "QXTypes.h"

#include <cstddef>

namespace Quadrix
{
inline constexpr QXIID IID_SDK = {
    {0xd0, 0x6e, 0x3e, 0x9c, 0x90, 0x82, 0x0f, 0x41, 0x99, 0x84, 0x0c, 0x44, 0xb7, 0x17, 0x02, 0xed}};

// Called once for each object a traversal reaches, with the caller's data.
using SDKForEachObjectProc = void (*)(TQObjectHandle h, void* env);

class ISDK : public IQXUnknown
{
public:
    // ---- Memory (the host's numbers for these are not published; told by role) ----
    // A block of host memory of at least `size` bytes; null when the host has none.
    virtual void* AllocateBlock(size_t size) = 0;
    // Gives back a block of AllocateBlock; null is ignored.
    virtual void ReleaseBlock(void* block) = 0;
    // 58: copies a program variable of the active document into `value`, which
    // must hold the variable's size; false for a variable the host does not know.
    virtual Boolean GetProgramVariable(short variable, void* value) = 0;
    // 678: releases a block from NewPtr.
    virtual void DisposePtr(void* block) = 0;
    // 683: a new relocatable block; null when none can be made.
    virtual Handle NewHandle(std::size_t size) = 0;
    // 684: a new plain block; null when none can be made.
    virtual void* NewPtr(std::size_t size) = 0;
    // 743: calls `proc` for each object the traversal options select.
    virtual void ForEachObjectN(short traverseWhat, SDKForEachObjectProc proc, void* env) = 0;
    // 1341: the node type of an object; 0 for no object.
    virtual short GetObjectTypeN(TQObjectHandle h) = 0;
};
} // namespace Quadrix
