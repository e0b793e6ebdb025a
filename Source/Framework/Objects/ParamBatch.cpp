/*
 * Batches reads and writes of one parametric object's fields. The constructor takes spare pending
 * vectors from a small static pool and checks the format index and the record once. Only when both
 * checks pass does each call work on the record's bytes by field number; otherwise it goes to the
 * object's own methods. Writes collect as field and item pairs, which reads see first. Commit
 * hands them to the record handler in one call, returns the refused indexes and empties the lists,
 * and the destructor gives the emptied storage back to the pool.
 */
#include "Framework/Objects/ParamBatch.h"

#include "Framework/Host/RecordForms.h"
#include "Framework/Host/TRecordHandler.h"
#include "Framework/Host/TRecordItem.h"
#include "Framework/Objects/FieldNameCache.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace QXFC::QXObjects
{
namespace
{
// One batch's pending vectors, kept with their capacity between batches.
struct PendingStorage
{
    std::vector<short> fields;
    std::vector<TRecordItem> items;
};
// The storage of batches gone, emptied; a few at most (batches seldom overlap).
std::vector<PendingStorage>& SpareStorage()
{
    // A function-local static, shared by every batch.
    static std::vector<PendingStorage> spare;
    return spare;
}
// The most emptied storages the pool keeps; any beyond this are freed with their batch.
constexpr std::size_t kSpareStorage = 4;
} // namespace

ParamBatch::ParamBatch(QXParametricObj& object) : mObject(object)
{
    // Takes the newest spare storage, so the vectors start with capacity already allocated.
    if (std::vector<PendingStorage>& spare = SpareStorage(); !spare.empty())
    {
        mFields.swap(spare.back().fields);
        mItems.swap(spare.back().items);
        spare.pop_back();
    }
    mRecord = object.GetRecordHandle();
    mFormat = object.GetRecordFormatHandle();
    // Without a record or format, mChecked stays false and every call falls back to the object.
    if (mRecord == nullptr || mFormat == nullptr) return;
    mIndex = FieldNameIndex::Of(mFormat);
    // Both the index and the record must verify. Verify fills mSize and mFirst: the record's byte
    // size, and the start offset that reads add to each field's offset.
    mChecked = mIndex->Verified() && TSmartRecord(mRecord).Verify(mSize, mFirst);
}

ParamBatch::~ParamBatch()
{
    std::vector<PendingStorage>& spare = SpareStorage();
    // With a full pool, or vectors that never grew, the storage is simply freed.
    if (spare.size() >= kSpareStorage || mItems.capacity() == 0) return;
    // Cleared but not shrunk, so the next batch keeps the capacity.
    mFields.clear();
    mItems.clear();
    spare.push_back({std::move(mFields), std::move(mItems)});
}

uint32_t ParamBatch::IndexOf(const char* name) const
{
    // Unchecked, the name goes through the object's own look-up as a TXString.
    if (!mChecked) return mObject.GetParamIndexByUnivName(TXString(name));
    const short field = mIndex->Find(name);
    // Field 5 gives index 4; a name not found gives kNoParam.
    return field > 0 ? static_cast<uint32_t>(field - 1) : kNoParam;
}

void ParamBatch::SetReal(uint32_t index, double value)
{
    // Checked, the write is queued through RecordFields, which reaches Write below; the object's
    // own write lays the record out at once.
    if (mChecked)
        RecordFields::SetReal(*this, FieldNumber(index), value);
    else
        mObject.SetParamReal(index, value);
}

void ParamBatch::SetLong(uint32_t index, int32_t value)
{
    if (mChecked)
        RecordFields::SetLong(*this, FieldNumber(index), value);
    else
        mObject.SetParamLong(index, value);
}

void ParamBatch::SetBool(uint32_t index, bool value)
{
    if (mChecked)
        RecordFields::SetBool(*this, FieldNumber(index), value);
    else
        mObject.SetParamBool(index, value);
}

void ParamBatch::SetString(uint32_t index, const TXString& value)
{
    if (mChecked)
        RecordFields::SetString(*this, FieldNumber(index), value);
    else
        mObject.SetParamString(index, value);
}

uint32_t ParamBatch::Count() const
{
    // Checked, the count is the number of the index's entries.
    return mChecked ? static_cast<uint32_t>(mIndex->Entries().size()) : mObject.GetParamsCount();
}

int32_t ParamBatch::GetStyle(uint32_t index) const
{
    return mChecked ? Style(FieldNumber(index)) : mObject.GetParamStyle(index);
}

TXString ParamBatch::GetValue(uint32_t index) const
{
    TXString text;
    ReadValue(index, text);
    return text;
}

void ParamBatch::ReadValue(uint32_t index, TXString& text) const
{
    if (!mChecked)
    {
        text = mObject.GetParamValue(index);
        return;
    }
    // kNoParam, or any index past 0x7FFE, gives field 0, whose style is 0.
    const short field = FieldNumber(index);
    const int32_t style = Style(field);
    // A text not written here is copied from the record's bytes, with no item between.
    if (TRecordItem::IsTextType(style) && !Written(field))
    {
        const TSmartFormat::FieldEntry& entry = mIndex->Entries()[static_cast<std::size_t>(field) - 1];
        const char* bytes = nullptr;
        uint16_t length = 0;
        // Bounds the entry against the record before taking its stored text; any failure leaves
        // the text empty.
        if (FieldFits(mFirst, mSize, entry) &&
            StoredTextOf(*mRecord, mFirst, mSize, *mRecord + mFirst + entry.offset, bytes, length))
            text.SetEqual(bytes, length);
        else
            text.Clear();
        return;
    }
    // Formatted by the field's type; a field that cannot be read gives empty text.
    TRecordItem item(style);
    // A failed read and a failed conversion both leave the text empty.
    if (!RecordFields::Read(*this, field, item) || !item.GetFieldValueAsString(text)) text.Clear();
}

bool ParamBatch::SetValue(uint32_t index, const TXString& value)
{
    // Checked, the text becomes a queued item; the record can still refuse it at Commit.
    return mChecked ? RecordFields::SetValue(*this, FieldNumber(index), value)
                    : mObject.SetParamValue(index, value);
}

std::vector<uint32_t> ParamBatch::Commit()
{
    std::vector<uint32_t> refused;
    // With nothing pending there is no handler call and the result is empty.
    if (mFields.empty()) return refused;
    // A control sets a few dozen fields at most.
    bool local[64];
    // Up to 64 fields use the stack array; a larger batch takes a heap array that is freed on
    // return.
    const std::unique_ptr<bool[]> large(mFields.size() > std::size(local) ? new bool[mFields.size()]
                                                                          : nullptr);
    bool* const written = large != nullptr ? large.get() : local;
    // Placed by the index the batch read and wrote by, as it was checked when the batch began.
    TRecordHandler(mRecord, mFormat)
        .SetFieldObjects(*mIndex, mFields.data(), mItems.data(), mFields.size(), written);
    for (std::size_t i = 0; i < mFields.size(); ++i)
        if (!written[i]) refused.push_back(static_cast<uint32_t>(mFields[i] - 1));
    // Cleared, so a second Commit writes nothing again.
    mFields.clear();
    mItems.clear();
    return refused;
}

int32_t ParamBatch::Style(short field) const
{
    const std::vector<TSmartFormat::FieldEntry>& entries = mIndex->Entries();
    // A field number outside 1 to the entry count gives style 0, meaning no such field.
    return field >= 1 && static_cast<std::size_t>(field) <= entries.size()
               ? entries[static_cast<std::size_t>(field) - 1].type
               : 0;
}

bool ParamBatch::Read(short field, TRecordItem& item) const
{
    // A field written in this batch reads as written.
    for (std::size_t i = mFields.size(); i-- > 0;)
        if (mFields[i] == field)
        {
            // A type that differs from the pending item's fails rather than converting.
            if (mItems[i].GetType() != item.GetType()) return false;
            item = mItems[i];
            return true;
        }
    if (Style(field) == 0) return false;
    const TSmartFormat::FieldEntry& entry = mIndex->Entries()[static_cast<std::size_t>(field) - 1];
    // The field's type must take the item's type, and the field must lie within the record's
    // bytes.
    if (!FieldTakes(entry.type, item.GetType()) || !FieldFits(mFirst, mSize, entry)) return false;
    return ReadFieldItem(*mRecord, mFirst, mSize, *mRecord + mFirst + entry.offset, entry.numStyle, item,
                         false);
}

bool ParamBatch::Written(short field) const
{
    // A linear scan over the pending fields.
    return std::find(mFields.begin(), mFields.end(), field) != mFields.end();
}

bool ParamBatch::Write(short field, const TRecordItem& item)
{
    // Write itself never refuses; refusals come back from Commit.
    mFields.push_back(field);
    mItems.push_back(item);
    return true;
}
} // namespace QXFC::QXObjects
