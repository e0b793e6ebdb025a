// The field operations the record-format and record wrappers share: typed and
// text access to one field through a source that reads and writes a field
// value (the format's default record, or the record itself).
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/TRecordHandler.h"
#include "Framework/Host/TRecordItem.h"
#include "QXTypes.h"

#include <cstdint>

namespace QXFC::QXObjects
{
class FieldSource
{
public:
    virtual ~FieldSource() = default;
    virtual int32_t Style(short field) const = 0;
    virtual bool Read(short field, TRecordItem& item) const = 0;
    virtual bool Write(short field, const TRecordItem& item) = 0;
};

// The fields of one record object.
class RecordSource : public FieldSource
{
public:
    explicit RecordSource(TQObjectHandle record) : mHandler(record) {}
    // The record with its format already known: no host call to find it.
    RecordSource(TQObjectHandle record, TQObjectHandle format) : mHandler(record, format) {}
    int32_t Style(short field) const override { return mHandler.GetFieldStyle(field); }
    bool Read(short field, TRecordItem& item) const override
    {
        return mHandler.GetFieldObject(field, item, false);
    }
    bool Write(short field, const TRecordItem& item) override { return mHandler.SetFieldObject(field, item); }

private:
    TRecordHandler mHandler;
};

// The format's default record as a field source.
class DefaultsSource : public FieldSource
{
public:
    explicit DefaultsSource(TQObjectHandle format) : mHandler(format) {}
    int32_t Style(short field) const override { return mHandler.GetFieldStyle(field); }
    bool Read(short field, TRecordItem& item) const override { return mHandler.GetFieldDefault(field, item); }
    bool Write(short field, const TRecordItem& item) override
    {
        return mHandler.SetFieldDefault(field, item);
    }

private:
    TFormatHandler mHandler;
};

// The record attached to the same object after `h`; null after the last.
TQObjectHandle NextRecordAfter(TQObjectHandle h);

namespace RecordFields
{
// An item of the field's own type filled from the source; false when it could not be read.
bool Read(const FieldSource& source, short field, TRecordItem& item);

int32_t GetLong(const FieldSource& source, short field);
bool GetBool(const FieldSource& source, short field);
double GetReal(const FieldSource& source, short field);
TXString GetString(const FieldSource& source, short field);
// Written back only when the field could be read and its type takes the value.
void SetLong(FieldSource& source, short field, int32_t value);
void SetBool(FieldSource& source, short field, bool value);
void SetReal(FieldSource& source, short field, double value);
void SetString(FieldSource& source, short field, const TXString& value);

// Text fields (type 4) give their bytes; every other type is formatted by the
// field value, also after a failed read (its zero value). `needRead` makes a
// failed read give empty text whatever the type.
TXString GetValue(const FieldSource& source, short field, bool needRead);
// Text fields take the bytes; other types parse the text. Nothing is written
// unless the read and the parse both succeed.
bool SetValue(FieldSource& source, short field, const TXString& value);
} // namespace RecordFields
} // namespace QXFC::QXObjects
