// A record with its format: typed reads and writes of its fields, and equality.
#pragma once

#include "Framework/Host/TFormatBase.h"

#include <cstddef>

class FieldNameIndex;

class TRecordHandler : public TFormatBase
{
public:
    // The record's format is the record's definition.
    explicit TRecordHandler(Handle record);
    TRecordHandler(Handle record, Handle format);
    ~TRecordHandler() override;

    Handle GetRecordHandle() const { return fRecord; }

    // Reads field `index` into an item of the field's type; `swapBytes` reverses
    // the bytes of integers and doubles. False, and the item unchanged, for a
    // wrong index or type or a text that lies outside the block.
    bool GetFieldObject(short index, TRecordItem& item, bool swapBytes = false) const;
    // Writes the item into field `index` and the item's number style into the
    // field. A text that cannot be stored leaves the old one in place.
    bool SetFieldObject(short index, const TRecordItem& item);
    // Writes each item into its field as SetFieldObject would one after another,
    // the record's texts laid out once (and again one by one only when that
    // fails); `written[i]` tells whether items[i] was written.
    void SetFieldObjects(const short* indexes, const TRecordItem* items, std::size_t count, bool* written);
    // The same with the fields placed by `format`, an index of this record's
    // format its caller has already checked.
    void SetFieldObjects(const FieldNameIndex& format, const short* indexes, const TRecordItem* items,
                         std::size_t count, bool* written);

    bool RecordsEqual(Handle otherRecord, bool swapBytes) const;
    static bool RecordsEqual(Handle recordA, Handle recordB);
    static bool RecordFieldsEqual(const TRecordHandler& a, const TRecordHandler& b, short index,
                                  bool swapBytes);

private:
    Handle fRecord = nullptr;
};
