// One field of a host-side record (an object's attributes, a dialog item), named
// by a member pointer and reached through a pointer that is null when the host
// lacks the record: reading then answers the field type's zero value, writing
// does nothing and answers false. Host routines and SDK operations that only
// read or write a field are written through these, not one by one.
#pragma once

namespace StandIn
{
template <class Record, class T> T GetField(const Record* record, T Record::*field)
{
    return record != nullptr ? record->*field : T{};
}

// Converts as the host's own routine would assign: numbers narrow, flags test non-zero.
template <class Record, class T, class V> bool SetField(Record* record, T Record::*field, const V& value)
{
    if (record == nullptr) return false;
    record->*field = static_cast<T>(value);
    return true;
}

// Leaves `out` as it was when the record is missing.
template <class Record, class T> bool ReadField(const Record* record, T Record::*field, T& out)
{
    if (record == nullptr) return false;
    out = record->*field;
    return true;
}
} // namespace StandIn
