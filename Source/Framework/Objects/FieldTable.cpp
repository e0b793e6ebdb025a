/*
 * Caches the field numbers of a fixed name list for the last index passed, and looks them all up
 * again for any other index.
 */
#include "Framework/Objects/FieldTable.h"

namespace QXFC::QXObjects
{
const std::vector<short>& FieldTable::In(const std::shared_ptr<const FieldNameIndex>& index)
{
    // A null or expired index never counts as the same.
    const bool same = !mFor.expired() && !mFor.owner_before(index) && !index.owner_before(mFor);
    if (same) return mFields;
    mFields.resize(mCount);
    for (std::size_t i = 0; i < mCount; ++i)
        mFields[i] = index != nullptr ? index->Find(mNames[i]) : short{0};
    mFor = index;
    return mFields;
}
} // namespace QXFC::QXObjects
