// The framework's memory managers: a pair installed around every host event,
// through which framework code allocates objects with its source file and line.
// Blocks come from the host's memory-manager interface when the host offers one,
// from the C library otherwise, and each block is given back where it came from,
// whichever manager frees it.
#pragma once

#include "Quadrix/MemoryInterfaces.h"

#include <cstddef>
#include <cstdint>

namespace QXFC
{
namespace MemoryManager
{
class MManager
{
public:
    // Always looks for the host's memory manager; with `track`, also for a collector
    // (the host manager's when `useHost`, the library's otherwise).
    MManager(bool useHost, bool track);
    virtual ~MManager();
    MManager(const MManager&) = delete;
    MManager& operator=(const MManager&) = delete;

    // Null when no block can be had.
    void* AllocateMemory(uint32_t size, const char* file, int32_t line);
    void FreeMemory(void* block);
    // True without a collector to ask.
    bool VerifyPointer(void* block, uint32_t size);
    void DumpMemory(const char* title);
    void SetMemoryMark(void* block, const char* name);

private:
    Quadrix::Debug::IMemoryCollector* Collector() const;

    Quadrix::Debug::IQXMemoryManager* fMemoryManager;
    Quadrix::Debug::IMemoryCollector* fHostCollector;
    Quadrix::Debug::IMemoryCollector* fLibraryCollector;
};

// Where the managers themselves are stored (the C library; tests may replace it).
extern void* (*gManagerStorage)(std::size_t size);
} // namespace MemoryManager

using MemoryManager::MManager;

// The general and the host-flagged manager of the event under way.
extern MManager* g_pMManager;
extern MManager* g_pQXMManager;

bool HasAllocatedMemroyManagers();
// Hands the current pair to the caller and installs a fresh one.
void AllocateMemoryManagers(MManager** previousGeneral, MManager** previousHost);
// Destroys the current pair and puts the given one back.
void FreeMemoryManagers(MManager* previousGeneral, MManager* previousHost);
// The current managers, made first when there are none.
MManager* GetMManager();
MManager* GetQXMManager();

// The frame of one host event: a fresh pair of managers from construction to
// destruction, the previous pair put back on every way out.
class MemoryManagerFrame
{
public:
    MemoryManagerFrame();
    ~MemoryManagerFrame();
    MemoryManagerFrame(const MemoryManagerFrame&) = delete;
    MemoryManagerFrame& operator=(const MemoryManagerFrame&) = delete;

    // False when the pair could not be made: the event is then not dispatched.
    bool IsReady() const;
    // The record of allocations under the sink's name, after dispatch.
    void Dump(const char* title) const;

private:
    MManager* fPreviousGeneral = nullptr;
    MManager* fPreviousHost = nullptr;
};
} // namespace QXFC
