#include "Framework/Objects/QXRecordObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/TRecordHandler.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/RecordFieldAccess.h"
#include "HostNodeTypes.h"

namespace QXFC::QXObjects
{
namespace
{
TQObjectHandle FormatOf(TQObjectHandle record)
{
    return AsObject(HX_GetDefinition(gCBP, record));
}

// A fresh copy of the format's default record, after every record the object carries.
TQObjectHandle AttachNewRecord(TQObjectHandle format, TQObjectHandle object)
{
    const TQObjectHandle defaults = AsObject(HX_FindAuxObject(gCBP, format, kRecordNode));
    if (defaults == nullptr || object == nullptr) return nullptr;
    const TQObjectHandle copy = AsObject(HX_DuplicateObject(gCBP, defaults));
    if (copy == nullptr) return nullptr;
    HX_AttachAuxObject(gCBP, copy, object);
    TQObjectHandle last = nullptr;
    for (TQObjectHandle r = NextRecordAfter(copy); r != nullptr; r = NextRecordAfter(r))
        last = r;
    if (last != nullptr) HX_InsertObjectAfter(gCBP, copy, last);
    return copy;
}
} // namespace

QXRecordObj::QXRecordObj(TQObjectHandle record) : QXObject(record)
{
    ObjectType(record);
}

QXRecordObj::QXRecordObj(TQObjectHandle format, TQObjectHandle object, bool reuse)
{
    if (format == nullptr) return;
    mHandle = reuse ? TFormatHandler(format).AttachRecordToObject(object) : AttachNewRecord(format, object);
}

QXRecordObj& QXRecordObj::operator=(const QXRecordObj& other)
{
    if (other.mHandle != mHandle) mNames.Clear();
    QXObject::operator=(other);
    return *this;
}

QXRecordObj::~QXRecordObj() = default;

bool QXRecordObj::IsRecordObject(TQObjectHandle h)
{
    return ObjectType(h) == kRecordNode;
}

bool QXRecordObj::IsRecordObject(TQObjectHandle h, const TXString& formatName)
{
    if (!IsRecordObject(h)) return false;
    const TQObjectHandle format = FormatOf(h);
    return format != nullptr && TFormatBase(format).GetNameOfFormat().CompareNoCase(formatName) == 0;
}

TQObjectHandle QXRecordObj::GetRecordObject(TQObjectHandle object, const TXString& formatName)
{
    if (object == nullptr) return nullptr;
    const QXObject owner(object);
    for (TQObjectHandle r = owner.FindAuxObject(kRecordNode); r != nullptr && IsRecordObject(r);
         r = owner.FindAuxObject(kRecordNode, r))
        if (IsRecordObject(r, formatName)) return r;
    return nullptr;
}

TXString QXRecordObj::GetRecordName() const
{
    return TRecordHandler(mHandle).GetNameOfFormat();
}

TXString QXRecordObj::GetRecordLocalizedName() const
{
    return LocalizedFormatName(mHandle, FormatOf(mHandle));
}

bool QXRecordObj::IsParametric() const
{
    return TRecordHandler(mHandle).IsParametric();
}

void QXRecordObj::SetParametric(bool parametric)
{
    TRecordHandler(mHandle).SetIsParametric(parametric);
}

uint32_t QXRecordObj::GetParamsCount() const
{
    const short count = TRecordHandler(mHandle).GetNumOfFields();
    return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

TXString QXRecordObj::GetParamName(uint32_t index) const
{
    TXString name;
    TRecordHandler(mHandle).GetNameOfField(FieldNumber(index), name);
    return name;
}

int32_t QXRecordObj::GetParamStyle(uint32_t index) const
{
    return TRecordHandler(mHandle).GetFieldStyle(FieldNumber(index));
}

uint32_t QXRecordObj::GetParamIndex(const TXString& name) const
{
    const short field = TRecordHandler(mHandle).GetFieldIndex(name);
    return field > 0 ? static_cast<uint32_t>(field - 1) : kNoParam;
}

uint32_t QXRecordObj::GetParamIndexByUnivName(const TXString& name) const
{
    return mNames.IndexOf(name,
                          [this](const TXString& key) { return TRecordHandler(mHandle).GetFieldIndex(key); });
}

uint8_t QXRecordObj::GetParamNumStyle(uint32_t index) const
{
    uint8_t style = 0, accuracy = 0;
    TRecordHandler(mHandle).GetFieldNumStyle(FieldNumber(index), style, accuracy);
    return style;
}

void QXRecordObj::SetParamNumStyle(uint32_t index, uint8_t style)
{
    if (index == kNoParam) return;
    TRecordHandler record(mHandle);
    uint8_t oldStyle = 0, accuracy = 0;
    record.GetFieldNumStyle(FieldNumber(index), oldStyle, accuracy);
    record.SetFieldNumStyle(FieldNumber(index), style, accuracy);
}

uint8_t QXRecordObj::GetParamAccuracy(uint32_t index) const
{
    uint8_t style = 0, accuracy = 0;
    TRecordHandler(mHandle).GetFieldNumStyle(FieldNumber(index), style, accuracy);
    return accuracy;
}

void QXRecordObj::SetParamAccuracy(uint32_t index, uint8_t accuracy)
{
    if (index == kNoParam) return;
    TRecordHandler record(mHandle);
    uint8_t style = 0, oldAccuracy = 0;
    record.GetFieldNumStyle(FieldNumber(index), style, oldAccuracy);
    record.SetFieldNumStyle(FieldNumber(index), style, accuracy);
}

TXString QXRecordObj::GetParamValue(uint32_t index) const
{
    return RecordFields::GetValue(RecordSource(mHandle), FieldNumber(index), false);
}

bool QXRecordObj::SetParamValue(uint32_t index, const TXString& value)
{
    RecordSource source(mHandle);
    return RecordFields::SetValue(source, FieldNumber(index), value);
}

int32_t QXRecordObj::GetParamLong(uint32_t index) const
{
    return RecordFields::GetLong(RecordSource(mHandle), FieldNumber(index));
}

void QXRecordObj::SetParamLong(uint32_t index, int32_t value)
{
    RecordSource source(mHandle);
    RecordFields::SetLong(source, FieldNumber(index), value);
}

bool QXRecordObj::GetParamBool(uint32_t index) const
{
    return RecordFields::GetBool(RecordSource(mHandle), FieldNumber(index));
}

void QXRecordObj::SetParamBool(uint32_t index, bool value)
{
    RecordSource source(mHandle);
    RecordFields::SetBool(source, FieldNumber(index), value);
}

double QXRecordObj::GetParamReal(uint32_t index) const
{
    return RecordFields::GetReal(RecordSource(mHandle), FieldNumber(index));
}

void QXRecordObj::SetParamReal(uint32_t index, double value)
{
    RecordSource source(mHandle);
    RecordFields::SetReal(source, FieldNumber(index), value);
}

TXString QXRecordObj::GetParamString(uint32_t index) const
{
    return RecordFields::GetString(RecordSource(mHandle), FieldNumber(index));
}

void QXRecordObj::SetParamString(uint32_t index, const TXString& value)
{
    RecordSource source(mHandle);
    RecordFields::SetString(source, FieldNumber(index), value);
}
} // namespace QXFC::QXObjects
