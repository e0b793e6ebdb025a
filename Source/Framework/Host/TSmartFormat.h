// Views over the host's record-format and record blocks. Every value is found
// through the layout of the host's version and read or written at its byte
// offset; a view answers 0, false or null, and writes nothing, while its block
// fails to verify (null handle, wrong mark, or a block shorter than its header
// and field list).
#pragma once

#include "QXTypes.h"
#include "RecordBlockLayout.h"

#include <cstdint>
#include <string>
#include <vector>

class TSmartFormat
{
public:
    // A field's type (its absolute value), slot offset, and number style with accuracy.
    struct FieldEntry
    {
        int32_t type = 0;
        uint16_t offset = 0;
        uint16_t numStyle = 0;
    };

    TSmartFormat() = default;
    explicit TSmartFormat(Handle format) : fFormat(format) {}

    void SetFormat(Handle format) { fFormat = format; }
    Handle GetFormat() const { return fFormat; }
    bool Verify() const;
    // Field list offset + number of fields x entry size; 0 when invalid.
    int32_t SizeOf() const;
    int32_t OffsetOfNumberOfFields() const;
    int32_t OffsetOfFieldList() const;
    // Addresses in the block; null when invalid.
    char* NumberOfFields() const;
    char* TimeStamp() const;
    // Entry 1; null when there are no fields or the layout does not reach them.
    char* FieldList() const;
    char* GetFieldPtr(short index) const;
    char* GetFieldNumStylePtr(short index) const;
    const unsigned char* GetFieldName(short index) const;

    short GetNumberOfFields() const;
    void SetNumberOfFields(short count);
    void SetSubscribeID(short id);
    int32_t GetFormatReference() const;
    // Marks a fresh block of the bare header size as an empty format.
    void Initialize();

    // Field entries, numbered from 1: 0 or nothing outside 1..count.
    short GetFieldID(short index) const;     // the stored type, signed
    int32_t GetFieldType(short index) const; // its absolute value
    uint16_t GetFieldOffset(short index) const;
    // Number style (low byte) and accuracy (high byte), read as one value.
    uint16_t GetFieldNumStyle(short index) const;
    // Copies the length-prefixed name into a 64-byte buffer; false (and an empty name) for no entry.
    bool GetFieldName(short index, unsigned char* out64) const;
    // A field's type (its absolute value), slot offset, and number style with
    // accuracy, read under one check; all 0 when there is no such field.
    void GetFieldEntry(short index, int32_t& type, uint16_t& offset, uint16_t& numStyle) const;
    // Every field's entry in order, read under one check (a record's whole layout
    // at the cost of one field's); false when the block fails to verify. A layout
    // that does not reach fields gives none.
    bool GetFieldEntries(std::vector<FieldEntry>& entries) const;
    // The number of the first field named `name`, letter case ignored; 0 when none.
    short FindFieldNoCase(const char* name) const;
    // Every field's name in order as FindFieldNoCase compares it (up to its length
    // byte's count or a NUL before it); none when the block fails to verify or
    // its layout does not reach fields.
    void GetFieldNames(std::vector<std::string>& names) const;
    void SetFieldID(short index, short type);
    void SetFieldOffset(short index, uint16_t offset);
    void SetFieldNumStyle(short index, uint16_t numStyle);
    // The same without a check of the block, for a field the caller found among
    // the entries GetFieldEntries gave for the block as it still is.
    void SetCheckedFieldNumStyle(short index, uint16_t numStyle);
    // Cut to the layout's name limit (20 or 63 characters).
    void SetFieldName(short index, const char* name);

    void SetIsParametric(bool parametric);
    bool IsParametric() const;
    void SetParametricVersion(short version);
    // -1 where the format keeps none.
    short GetParametricVersion() const;

    // Entry size: 70, 28, or 0 when invalid.
    int32_t SizeOfFieldType() const;
    // 0 for field 1, else the previous field's offset plus its slot size.
    uint16_t CalcFieldOffset(short index) const;
    // Slot size of a field type in the record's field area.
    static int32_t FieldSize(int32_t type);
    // Where the field area ends: the offset plus slot size of the field with the
    // greatest offset (the lower index on ties); 0 without fields.
    int32_t FieldAreaSize() const;
    static int32_t FieldAreaSize(const std::vector<FieldEntry>& entries);

private:
    const QXRecordBlocks::FormatLayout& Layout() const;
    bool HasEntry(short index) const;

    Handle fFormat = nullptr;
};

class TSmartRecord
{
public:
    TSmartRecord() = default;
    explicit TSmartRecord(Handle record) : fRecord(record) {}

    void SetRecord(Handle record) { fRecord = record; }
    Handle GetRecord() const { return fRecord; }
    bool Verify() const;
    // The same check, giving the block's size it asked for; `first` is then the
    // first-byte offset of the record's layout.
    bool Verify(int32_t& size, int32_t& first) const;
    // The first-byte offset of the record's layout; 0 when invalid.
    int32_t SizeOf() const;
    int32_t OffsetOfFirstByte() const;
    char* FirstByte() const;
    int32_t FormatUsed() const;
    void SetFormatUsed(int32_t reference);
    // Whether the record names the format of `reference`, in the width its layout keeps.
    bool UsesFormat(int32_t reference) const;
    // Marks a fresh block of the record header size as a record.
    void Initialize();

private:
    Handle fRecord = nullptr;
};
