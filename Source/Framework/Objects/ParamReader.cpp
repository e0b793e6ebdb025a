#include "Framework/Objects/ParamReader.h"

#include "Framework/Host/RecordForms.h"
#include "Framework/Host/TRecordItem.h"

namespace QXFC::QXObjects
{
ParamReader::ParamReader(const QXParametricObj& object) : mObject(object)
{
    mRecord = object.GetRecord();
    const TQObjectHandle format = object.GetRecordFormat();
    if (mRecord == nullptr || format == nullptr) return;
    mChecked = TSmartFormat(format).GetFieldEntries(mEntries) && TSmartRecord(mRecord).Verify(mSize, mFirst);
}

const char* ParamReader::Slot(const TXString& name, int32_t& type) const
{
    type = 0;
    const uint32_t index = mObject.GetParamIndexByUnivName(name);
    if (index >= mEntries.size()) return nullptr;
    const TSmartFormat::FieldEntry& entry = mEntries[index];
    type = entry.type;
    if (type == 0 || mFirst + entry.offset + TSmartFormat::FieldSize(type) > mSize) return nullptr;
    return *mRecord + mFirst + entry.offset;
}

template <class T> T ParamReader::Get(const TXString& name) const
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

int32_t ParamReader::GetParamLong(const TXString& name) const
{
    return mChecked ? Get<int32_t>(name) : mObject.GetParamLong(name);
}

bool ParamReader::GetParamBool(const TXString& name) const
{
    return mChecked ? Get<unsigned char>(name) != 0 : mObject.GetParamBool(name);
}

double ParamReader::GetParamReal(const TXString& name) const
{
    return mChecked ? Get<double>(name) : mObject.GetParamReal(name);
}

TXString ParamReader::GetParamString(const TXString& name) const
{
    if (!mChecked) return mObject.GetParamString(name);
    int32_t type = 0;
    const char* slot = Slot(name, type);
    const TRecordItem item(type);
    TXString text;
    if (slot == nullptr || !FieldTakes(type, item.GetType()) || !TRecordItem::IsTextType(item.GetType()))
        return text;
    const char* bytes = nullptr;
    uint16_t length = 0;
    if (StoredTextOf(*mRecord, mFirst, mSize, slot, bytes, length) && length != 0)
        text.SetEqual(bytes, length);
    return text;
}
} // namespace QXFC::QXObjects
