// The field numbers of a fixed list of names, looked up in a format's index once
// and kept while that index is the format's (it is made anew when the format
// changes in any byte): a caller reading or writing the same names of many
// objects of one format pays no look-up by name per field.
#pragma once

#include "Framework/Host/FieldNameIndex.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace QXFC::QXObjects
{
class FieldTable
{
public:
    FieldTable(const char* const* names, std::size_t count) : mNames(names), mCount(count) {}
    // Each name's field number in the index's format (0: none), in the names' order.
    const std::vector<short>& In(const std::shared_ptr<const FieldNameIndex>& index);

private:
    const char* const* mNames;
    std::size_t mCount;
    // Not kept alive here; its control block stays, so no other index can match it.
    std::weak_ptr<const FieldNameIndex> mFor;
    std::vector<short> mFields;
};
} // namespace QXFC::QXObjects
