#include "Framework/Objects/ParamReader.h"

#include "Framework/Host/RecordForms.h"
#include "Framework/Host/TRecordItem.h"

#include <vector>

namespace QXFC::QXObjects
{
ParamReader::ParamReader(const QXParametricObj& object) : mObject(object)
{
    mRecord = object.GetRecord();
    const TQObjectHandle format = object.GetRecordFormat();
    if (mRecord == nullptr || format == nullptr) return;
    mIndex = FieldNameIndex::Of(format);
    mChecked = mIndex->Verified() && TSmartRecord(mRecord).Verify(mSize, mFirst);
}

const char* ParamReader::Slot(const char* name, int32_t& type) const
{
    type = 0;
    // The object's own look-up by name, from the same shared index.
    const short field = mIndex->Find(name);
    const std::vector<TSmartFormat::FieldEntry>& entries = mIndex->Entries();
    if (field < 1 || static_cast<std::size_t>(field) > entries.size()) return nullptr;
    const TSmartFormat::FieldEntry& entry = entries[static_cast<std::size_t>(field) - 1];
    type = entry.type;
    if (!FieldFits(mFirst, mSize, entry)) return nullptr;
    return *mRecord + mFirst + entry.offset;
}

template <class T> T ParamReader::Get(const char* name) const
{
    int32_t type = 0;
    const char* slot = Slot(name, type);
    TRecordItem item(type);
    T value{};
    if (slot == nullptr || !FieldTakes(type, item.GetType()) || TRecordItem::IsTextType(type)) return value;
    ReadFieldValue(slot, item, false);
    if (!item.GetFieldValue(value)) value = T{};
    return value;
}

int32_t ParamReader::GetParamLong(const char* name) const
{
    return mChecked ? Get<int32_t>(name) : mObject.GetParamLong(TXString(name));
}

bool ParamReader::GetParamBool(const char* name) const
{
    return mChecked ? Get<unsigned char>(name) != 0 : mObject.GetParamBool(TXString(name));
}

double ParamReader::GetParamReal(const char* name) const
{
    return mChecked ? Get<double>(name) : mObject.GetParamReal(TXString(name));
}

TXString ParamReader::GetParamString(const char* name) const
{
    TXString text;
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
    text.Clear(true);
    int32_t type = 0;
    const char* slot = Slot(name, type);
    // A text item takes a field of every text type, and a field of no other.
    if (slot == nullptr || !TRecordItem::IsTextType(type)) return;
    const char* bytes = nullptr;
    uint16_t length = 0;
    if (StoredTextOf(*mRecord, mFirst, mSize, slot, bytes, length) && length != 0)
        text.SetEqual(bytes, length);
}
} // namespace QXFC::QXObjects
