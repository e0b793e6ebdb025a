/*
 * Reads the parameter values of one parametric object, either straight from its record bytes or,
 * when a check failed, through the object's own reads by name. The constructor takes the record
 * handle and the format's shared field-name index, and sets mChecked only when both verify. Reads
 * by field number go through Slot, which turns a 1-based field number into a type and a pointer
 * into the record. Get and ReadString then accept only matching types. Reads by name look the name
 * up in the index and pass the number on to those reads.
 */
#include "Framework/Objects/ParamReader.h"

#include "BlockBytes.h"
#include "Framework/Host/RecordForms.h"
#include "Framework/Host/TRecordItem.h"

#include <type_traits>
#include <vector>

namespace QXFC::QXObjects
{
ParamReader::ParamReader(const QXParametricObj& object) : mObject(object)
{
    mRecord = object.GetRecordHandle();
    const TQObjectHandle format = object.GetRecordFormatHandle();
    // With either handle null, mIndex stays empty and mChecked false, so every read by name falls
    // back to the object.
    if (mRecord == nullptr || format == nullptr) return;
    mIndex = FieldNameIndex::Of(format);
    // The record is verified only when the index is. Verify fills mSize and mFirst, which Slot
    // uses to keep each read inside the record.
    mChecked = mIndex->Verified() && TSmartRecord(mRecord).Verify(mSize, mFirst);
}

const std::vector<short>& ParamReader::Fields(FieldTable& table) const
{
    return table.In(mIndex);
}

const char* ParamReader::Slot(short field, int32_t& type) const
{
    type = 0;
    const std::vector<TSmartFormat::FieldEntry>& entries = mIndex->Entries();
    // Field numbers are 1-based. With 5 entries, field 5 reads entries[4], while 0, a negative
    // number or 6 gives null.
    if (field < 1 || static_cast<std::size_t>(field) > entries.size()) return nullptr;
    const TSmartFormat::FieldEntry& entry = entries[static_cast<std::size_t>(field) - 1];
    type = entry.type;
    // The type is set before the bounds check, so a field lying outside the record still reports
    // its type beside a null slot.
    if (!FieldFits(mFirst, mSize, entry)) return nullptr;
    return *mRecord + mFirst + entry.offset;
}

// A value field read as the object reads it: only a field of the value's own
// type answers (a real of any real type), every other reads zero.
template <class T> T ParamReader::Get(short field) const
{
    int32_t type = 0;
    const char* slot = Slot(field, type);
    if (slot == nullptr) return T{};
    // A field of the wrong type reads zero instead of reinterpreting its bytes. A real takes any
    // real type, a long takes only types 1 and 16, and the byte read behind GetBool takes only
    // type 2.
    if constexpr (std::is_same_v<T, double>)
        return TRecordItem::IsRealType(type) ? ReadAt<double>(slot, 0) : 0.0;
    else if constexpr (std::is_same_v<T, int32_t>)
        return type == 1 || type == 16 ? ReadAt<int32_t>(slot, 0) : 0;
    else
        return type == 2 ? ReadAt<unsigned char>(slot, 0) : T{};
}

int32_t ParamReader::GetLong(short field) const
{
    return Get<int32_t>(field);
}

bool ParamReader::GetBool(short field) const
{
    // Any nonzero stored byte reads true.
    return Get<unsigned char>(field) != 0;
}

double ParamReader::GetReal(short field) const
{
    return Get<double>(field);
}

void ParamReader::ReadString(short field, TXString& text) const
{
    int32_t type = 0;
    const char* slot = Slot(field, type);
    const char* bytes = nullptr;
    uint16_t length = 0;
    // A text item takes a field of every text type, and a field of no other.
    if (slot != nullptr && TRecordItem::IsTextType(type) &&
        StoredTextOf(*mRecord, mFirst, mSize, slot, bytes, length) && length != 0)
        text.SetEqual(bytes, length);
    else
        text.Clear(true);
}

int32_t ParamReader::GetParamLong(const char* name) const
{
    // A checked reader answers from the record by the index's field number. Otherwise the object
    // is asked, with text built from the name.
    return mChecked ? GetLong(mIndex->Find(name)) : mObject.GetParamLong(TXString(name));
}

bool ParamReader::GetParamBool(const char* name) const
{
    return mChecked ? GetBool(mIndex->Find(name)) : mObject.GetParamBool(TXString(name));
}

double ParamReader::GetParamReal(const char* name) const
{
    return mChecked ? GetReal(mIndex->Find(name)) : mObject.GetParamReal(TXString(name));
}

TXString ParamReader::GetParamString(const char* name) const
{
    TXString text;
    // Both string reads share ReadParamString, so the checked and unchecked paths live in one
    // place.
    ReadParamString(name, text);
    return text;
}

void ParamReader::ReadParamString(const char* name, TXString& text) const
{
    if (!mChecked)
    {
        text = mObject.GetParamString(TXString(name));
        return;
    }
    ReadString(mIndex->Find(name), text);
}
} // namespace QXFC::QXObjects
