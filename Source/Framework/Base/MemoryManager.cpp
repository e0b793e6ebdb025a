/*
 * Implements managers that put a hidden header in front of every block they hand out, the global
 * pair of current managers, and the frame that swaps a fresh pair in and puts the old one back.
 * AllocateMemory reserves kHeader extra bytes, stamps the marker and the block's kind there, and
 * returns the address just past them. FreeMemory steps back by kHeader, reads the kind and returns
 * the block to the C library or to the host manager to match. g_pMManager and g_pQXMManager are
 * shared state, so AllocateMemoryManagers and FreeMemoryManagers must be called in matching pairs,
 * as MemoryManagerFrame's constructor and destructor do.
 */
#include "Framework/Base/MemoryManager.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Framework/HostAccess/QXCOMRegistry.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

using namespace Quadrix::Debug;

namespace QXFC
{
MManager* g_pMManager = nullptr;
MManager* g_pQXMManager = nullptr;

namespace MemoryManager
{
// DeleteManager releases managers with std::free, so any replacement must return memory that
// std::free can take back.
void* (*gManagerStorage)(std::size_t size) = &std::malloc;

namespace
{
// Every block starts with a header telling where it came from, so that it goes
// back there whichever manager frees it.
constexpr uint32_t kMagic = 0x514D4D42; // "QMMB"
// Using the strictest fundamental alignment keeps the pointer handed out as aligned as the block
// itself; the header uses its first 8 bytes, so kHeader must be at least 8.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Bytes 0–3 hold the marker and bytes 4–7 the kind; memcpy avoids any alignment assumption about
// the block.
void WriteHeader(void* block, int32_t kind)
{
    std::memcpy(block, &kMagic, 4);
    std::memcpy(static_cast<char*>(block) + 4, &kind, 4);
}

// The kind of a block of AllocateMemory; 0 for anything else.
int32_t ReadHeader(const void* block)
{
    uint32_t magic = 0;
    int32_t kind = 0;
    std::memcpy(&magic, block, 4);
    std::memcpy(&kind, static_cast<const char*>(block) + 4, 4);
    // After FreeMemory zeroes the header, these bytes no longer pass the marker test.
    return magic == kMagic ? kind : 0;
}

// Nulling the field after Release means a pointer is never released twice through this helper.
template <class I> void ReleaseField(I*& field) noexcept
{
    if (field != nullptr) field->Release(); // a throw here ends the program (noexcept)
    field = nullptr;
}
} // namespace

// The host manager is looked up even when track is false; in that case both collectors stay null.
MManager::MManager(bool useHost, bool track)
    : fMemoryManager(nullptr), fHostCollector(nullptr), fLibraryCollector(nullptr)
{
    IQXUnknown* found = nullptr;
    if (HX_QXQueryInterface(IID_QXMemoryManager, &found) == kQXCOM_OK)
        fMemoryManager = static_cast<IQXMemoryManager*>(found);
    if (!track) return;
    if (useHost)
    {
        if (fMemoryManager != nullptr) fMemoryManager->GetCollector(&fHostCollector);
    }
    else if (IQXUnknown* collector = nullptr;
             HX_QXQueryInterface(IID_MemoryCollector, &collector) == kQXCOM_OK)
        fLibraryCollector = static_cast<IMemoryCollector*>(collector);
}

MManager::~MManager()
{
    ReleaseField(fMemoryManager);
    ReleaseField(fHostCollector);
    ReleaseField(fLibraryCollector);
}

void* MManager::AllocateMemory(uint32_t size, const char* file, int32_t line)
{
    // This guard stops the size from wrapping: with a 16-byte header, a size of UINT32_MAX - 10
    // would otherwise become a 5-byte request.
    if (size > UINT32_MAX - kHeader) return nullptr;
    const uint32_t bytes = static_cast<uint32_t>(size + kHeader);
    void* block = nullptr;
    int32_t kind = kBlockOfSystem;
    if (fMemoryManager != nullptr)
    {
        kind = kBlockOfHostManager;
        // Failure shows only as block staying null, which the test below catches.
        fMemoryManager->Allocate(bytes, &block);
    }
    else
        block = std::malloc(bytes);
    if (block == nullptr) return nullptr;
    WriteHeader(block, kind);
    void* user = static_cast<char*>(block) + kHeader;
    // The collector is told the caller's pointer and size, not the header's.
    IMemoryCollector* collector = kind == kBlockOfHostManager ? fHostCollector : fLibraryCollector;
    if (collector != nullptr) collector->RegisterAllocation(kind, user, size, TXString(file), line);
    return user;
}

void MManager::FreeMemory(void* block)
{
    if (block == nullptr) return;
    void* start = static_cast<char*>(block) - kHeader;
    const int32_t kind = ReadHeader(start);
    if (kind == kBlockOfSystem)
    {
        // Zeroing the marker and kind before the block goes back means ReadHeader no longer
        // recognises these bytes as a live block.
        std::memset(start, 0, 8);
        std::free(start);
        if (fLibraryCollector != nullptr) fLibraryCollector->RegisterRelease(kind, block);
    }
    else if (kind == kBlockOfHostManager)
    {
        // The host's manager takes it back, even when this manager holds none.
        QXCOMPtr<IQXMemoryManager> host;
        IQXMemoryManager* manager = fMemoryManager;
        // A manager built without the host interface asks for it again here, so host blocks freed
        // through it still reach the host.
        if (manager == nullptr && host.Query(IID_QXMemoryManager) == kQXCOM_OK) manager = host.Get();
        if (manager == nullptr) return; // with no host manager to take it, the block stays allocated
        std::memset(start, 0, 8);
        manager->Free(start);
        if (fHostCollector != nullptr) fHostCollector->RegisterRelease(kind, block);
    }
}

// When both collectors are present, the host's is preferred.
IMemoryCollector* MManager::Collector() const
{
    return fHostCollector != nullptr ? fHostCollector : fLibraryCollector;
}

bool MManager::VerifyPointer(void* block, uint32_t size)
{
    IMemoryCollector* collector = Collector();
    if (collector == nullptr) return true;
    bool valid = false;
    // The kind passed depends on which collector answered, matching how the blocks were
    // registered.
    collector->VerifyBlock(collector == fHostCollector ? kBlockOfHostManager : kBlockOfSystem, block, size,
                           &valid);
    return valid;
}

void MManager::DumpMemory(const char* title)
{
    if (IMemoryCollector* collector = Collector()) collector->Dump(TXString(title));
}

void MManager::SetMemoryMark(void* block, const char* name)
{
    if (IMemoryCollector* collector = Collector()) collector->SetMark(block, TXString(name));
}
} // namespace MemoryManager

namespace
{
MManager* NewManager(bool useHost)
{
    // Managers made here pass track = false, so they never register allocations with a collector.
    void* storage = MemoryManager::gManagerStorage(sizeof(MManager));
    return storage != nullptr ? new (storage) MManager(useHost, false) : nullptr;
}

void DeleteManager(MManager* manager)
{
    if (manager == nullptr) return;
    // The destructor is called explicitly because the object was built with placement new;
    // std::free then releases the storage.
    manager->~MManager();
    std::free(manager);
}
} // namespace

bool HasAllocatedMemroyManagers()
{
    return g_pMManager != nullptr || g_pQXMManager != nullptr;
}

void AllocateMemoryManagers(MManager** previousGeneral, MManager** previousHost)
{
    if (previousGeneral != nullptr) *previousGeneral = g_pMManager;
    if (previousHost != nullptr) *previousHost = g_pQXMManager;
    // A failed NewManager leaves that global null while the other may still be set.
    g_pMManager = NewManager(false);
    g_pQXMManager = NewManager(true);
}

void FreeMemoryManagers(MManager* previousGeneral, MManager* previousHost)
{
    DeleteManager(g_pMManager);
    DeleteManager(g_pQXMManager);
    g_pMManager = previousGeneral;
    g_pQXMManager = previousHost;
}

MManager* GetMManager()
{
    // The pair made here replaces nothing that gets saved, so no frame puts a previous pair back.
    if (!HasAllocatedMemroyManagers()) AllocateMemoryManagers(nullptr, nullptr);
    return g_pMManager;
}

MManager* GetQXMManager()
{
    if (!HasAllocatedMemroyManagers()) AllocateMemoryManagers(nullptr, nullptr);
    return g_pQXMManager;
}

MemoryManagerFrame::MemoryManagerFrame()
{
    AllocateMemoryManagers(&fPreviousGeneral, &fPreviousHost);
}

MemoryManagerFrame::~MemoryManagerFrame()
{
    FreeMemoryManagers(fPreviousGeneral, fPreviousHost);
}

bool MemoryManagerFrame::IsReady() const
{
    // If only one of the pair is null, GetMManager does not try again, because
    // HasAllocatedMemroyManagers already reports true.
    return GetMManager() != nullptr && GetQXMManager() != nullptr;
}

void MemoryManagerFrame::Dump(const char* title) const
{
    if (MManager* manager = GetMManager()) manager->DumpMemory(title);
}
} // namespace QXFC
