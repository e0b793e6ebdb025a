// The name-to-index cache of the record and parametric wrappers: universal
// field names (after AnsiToMac) to 0-based indexes, -1 for a name not found.
// A wrapper clears it whenever its fields may have moved: re-pointed at
// another object, a field added or deleted.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <functional>
#include <map>

namespace QXFC::QXObjects
{
inline constexpr uint32_t kNoParam = 0xFFFFFFFF;

class FieldNameCache
{
public:
    // The cached index of `name`, or the one `lookUp` (a 1-based field number,
    // 0 for none) gives, which is then cached, misses included.
    uint32_t IndexOf(const TXString& name, const std::function<short(const TXString&)>& lookUp)
    {
        TXString key = name;
        key.AnsiToMac();
        if (auto found = mIndexes.find(key); found != mIndexes.end()) return found->second;
        const short field = lookUp(key);
        const uint32_t index = field > 0 ? static_cast<uint32_t>(field - 1) : kNoParam;
        mIndexes.emplace(key, index);
        return index;
    }
    void Clear() { mIndexes.clear(); }
    bool Empty() const { return mIndexes.empty(); }

private:
    std::map<TXString, uint32_t> mIndexes;
};

// Field numbers of the record handlers count from 1 in 16 bits. An index no
// field can have (-1 among them) becomes field 0, which the handlers refuse,
// rather than wrapping round to a real field.
inline short FieldNumber(uint32_t index)
{
    return index < 0x7FFF ? static_cast<short>(index + 1) : short{0};
}
} // namespace QXFC::QXObjects
