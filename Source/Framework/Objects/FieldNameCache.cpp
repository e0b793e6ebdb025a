/*
 * Turns field names into 0-based indexes. One form remembers each answer of the caller's look-up,
 * misses included; the other asks a shared index that is kept until Clear.
 */
#include "Framework/Objects/FieldNameCache.h"

#include "Framework/Host/FieldNameIndex.h"

namespace QXFC::QXObjects
{
uint32_t FieldNameCache::IndexOf(const TXString& name, const std::function<short(const TXString&)>& lookUp)
{
    TXString key = name;
    key.AnsiToMac();
    if (auto found = mIndexes.find(key); found != mIndexes.end()) return found->second;
    const short field = lookUp(key);
    // Field 3 gives index 2; field 0 or below gives kNoParam.
    const uint32_t index = field > 0 ? static_cast<uint32_t>(field - 1) : kNoParam;
    mIndexes.emplace(key, index);
    return index;
}

uint32_t FieldNameCache::IndexOf(const TXString& name,
                                 const std::function<std::shared_ptr<const FieldNameIndex>()>& share)
{
    // share is called only while no index is held, so a null answer is asked for again on the next
    // call.
    if (mShared == nullptr) mShared = share();
    // Names are compared as the host stores them (AnsiToMac leaves them so here).
    const short field = mShared != nullptr ? mShared->Find(name.GetCharPtr()) : short{0};
    return field > 0 ? static_cast<uint32_t>(field - 1) : kNoParam;
}
} // namespace QXFC::QXObjects
