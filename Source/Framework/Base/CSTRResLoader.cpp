/*
 * Reads host string lists and text resources through a scoped handle that is released on every
 * exit. CacheSTR copies a list's bytes once and indexes its length-prefixed strings. Load converts
 * one string and keeps it in a map keyed by list and index, which both Load overloads search
 * before reading the host. Counts and text resources are read afresh on each call.
 */
#include "CSTRResLoader.h"

#include "Framework/HostAccess/HostCalls.h"
#include "ResourceTypes.h"

#include <cstring>

namespace QXFC::Tools
{
namespace
{
// A host resource for the time of one read, given back on every way out.
class HostResource
{
public:
    HostResource(ResType type, short id, bool flag)
        : mHandle(reinterpret_cast<Handle>(HX_GetResource(gCBP, type, id, flag)))
    {
    }
    ~HostResource()
    {
        if (mHandle != nullptr) HX_ReleaseResource(gCBP, mHandle);
    }
    HostResource(const HostResource&) = delete;
    HostResource& operator=(const HostResource&) = delete;

    // Bytes dereferences the handle, so it may be used only after Exists has answered true.
    bool Exists() const { return mHandle != nullptr && *mHandle != nullptr; }
    size_t Size() const
    {
        int32_t size = 0;
        HX_GetHandleSize(gCBP, mHandle, &size);
        return size > 0 ? static_cast<size_t>(size) : 0;
    }
    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(*mHandle); }

private:
    Handle mHandle;
};

// A list begins with a two-byte string count, copied in the machine's byte order, before the first
// length byte.
constexpr size_t kCountSize = 2;
} // namespace

CSTRResLoader& CSTRResLoader::Instance()
{
    static CSTRResLoader loader;
    return loader;
}

uint16_t CSTRResLoader::GetStrResourceCount(short listID)
{
    HostResource resource(kResType_StringList, listID, true);
    if (!resource.Exists() || resource.Size() < kCountSize) return 0xFFFF;
    uint16_t count;
    std::memcpy(&count, resource.Bytes(), kCountSize);
    return count;
}

bool CSTRResLoader::CacheSTR(short listID, bool flag)
{
    if (mLists.count(listID) != 0) return true;
    HostResource resource(kResType_StringList, listID, flag);
    // A resource too short for its count is taken as empty.
    if (!resource.Exists() || resource.Size() < kCountSize) return false;

    TStrResData& list = mLists[listID];
    // The bytes are copied because the resource is released on return; the string pointers below
    // point into this copy, held in a map node that nothing here erases.
    list.data.assign(resource.Bytes(), resource.Bytes() + resource.Size());
    uint16_t count;
    std::memcpy(&count, list.data.data(), kCountSize);
    list.strings.assign(static_cast<size_t>(count) + 1, nullptr);

    // Only strings that end inside the data are entered; the rest stay missing.
    const size_t size = list.data.size();
    size_t position = kCountSize;
    for (size_t i = 1; i <= count && position < size; ++i)
    {
        // Each string is a length byte and that many bytes: after the count, the bytes 3 'a' 'b'
        // 'c' 1 'x' give string 1 at offset 2, ending at 6, and string 2 at offset 6, ending at 8.
        const size_t end = position + 1 + list.data[position];
        if (end > size) break;
        list.strings[i] = list.data.data() + position;
        position = end;
    }
    return true;
}

bool CSTRResLoader::Load(short listID, short index, TXString& target, bool flag)
{
    const auto key = std::make_pair(listID, index);
    // The reference overload passes mScratch only after its own lookup missed, so the lookup is
    // not repeated.
    if (&target != &mScratch)
    {
        if (auto cached = mStrings.find(key); cached != mStrings.end())
        {
            target = cached->second;
            return true;
        }
    }
    if (!CacheSTR(listID, flag)) return false;
    const TStrResData& list = mLists[listID];
    // Index 0, a negative index, one past the count or a cut-off string fails here with target
    // untouched.
    if (index < 1 || static_cast<size_t>(index) >= list.strings.size() || list.strings[index] == nullptr)
        return false;

    target = list.strings[index]; // length-prefixed
    target.AnsiToMac();
    mStrings.emplace(key, target);
    return true;
}

const TXString& CSTRResLoader::Load(short listID, short index, bool flag)
{
    const auto key = std::make_pair(listID, index);
    if (auto cached = mStrings.find(key); cached != mStrings.end()) return cached->second;
    // The map's copy is returned, so a later load into mScratch cannot change what the caller
    // holds.
    if (!Load(listID, index, mScratch, flag)) return mEmpty;
    auto cached = mStrings.find(key);
    return cached != mStrings.end() ? cached->second : mEmpty;
}

bool CSTRResLoader::LoadText(short id, TXString& target, bool flag)
{
    HostResource resource(kResType_Text, id, flag);
    if (!resource.Exists()) return false;
    const size_t size = resource.Size();
    if (size > 0)
        target.SetEqual(reinterpret_cast<const char*>(resource.Bytes()), static_cast<uint32_t>(size));
    return true;
}

TXString CSTRResLoader::LoadText(short id, bool)
{
    TXString text;
    LoadText(id, text, true);
    return text;
}
} // namespace QXFC::Tools
