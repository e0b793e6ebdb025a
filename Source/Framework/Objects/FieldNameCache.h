// The name-to-index cache of the record and parametric wrappers: universal
// field names (after AnsiToMac) to 0-based indexes, -1 for a name not found.
// A wrapper clears it whenever its fields may have moved: re-pointed at
// another object, a field added or deleted.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class FieldNameIndex;

namespace QXFC::QXObjects
{
inline constexpr uint32_t kNoParam = 0xFFFFFFFF;

class FieldNameCache
{
public:
    // The cached index of `name`, or the one `lookUp` (a 1-based field number,
    // 0 for none) gives, which is then cached, misses included.
    uint32_t IndexOf(const TXString& name, const std::function<short(const TXString&)>& lookUp);
    // The same answer from the format's shared index of every field name
    // (`share` gives it), taken at the first look-up and kept until cleared:
    // a short-lived wrapper reading many fields pays one step a name.
    uint32_t IndexOf(const TXString& name,
                     const std::function<std::shared_ptr<const FieldNameIndex>()>& share);
    void Clear()
    {
        mIndexes.clear();
        mShared.reset();
    }
    bool Empty() const { return mIndexes.empty() && mShared == nullptr; }

private:
    std::map<TXString, uint32_t> mIndexes;
    std::shared_ptr<const FieldNameIndex> mShared;
};

// Field numbers of the record handlers count from 1 in 16 bits. An index no
// field can have (-1 among them) becomes field 0, which the handlers refuse,
// rather than wrapping round to a real field.
inline short FieldNumber(uint32_t index)
{
    return index < 0x7FFF ? static_cast<short>(index + 1) : short{0};
}
} // namespace QXFC::QXObjects
