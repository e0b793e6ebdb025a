#include "Framework/Objects/RecordFieldAccess.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "HostNodeTypes.h"

#include <utility>

namespace QXFC::QXObjects
{
TQObjectHandle NextRecordAfter(TQObjectHandle h)
{
    const TQObjectHandle next = AsObject(HX_NextObject(gCBP, h));
    return next != nullptr ? AsObject(HX_NextAuxObject(gCBP, next, kRecordNode)) : nullptr;
}
} // namespace QXFC::QXObjects

namespace QXFC::QXObjects::RecordFields
{
namespace
{
constexpr int32_t kTextField = 4;

template <class T> T Get(const FieldSource& source, short field)
{
    TRecordItem item(source.Style(field));
    T value{};
    if (Read(source, field, item) && !item.GetFieldValue(value)) value = T{};
    return value;
}

template <class T> void Set(FieldSource& source, short field, T value)
{
    TRecordItem item(source.Style(field));
    if (Read(source, field, item) && item.SetFieldValue(value)) source.Write(field, item);
}
} // namespace

bool Read(const FieldSource& source, short field, TRecordItem& item)
{
    return field > 0 && source.Read(field, item);
}

int32_t GetLong(const FieldSource& source, short field)
{
    return Get<int32_t>(source, field);
}

bool GetBool(const FieldSource& source, short field)
{
    return Get<unsigned char>(source, field) != 0;
}

double GetReal(const FieldSource& source, short field)
{
    return Get<double>(source, field);
}

TXString GetString(const FieldSource& source, short field)
{
    TRecordItem item(source.Style(field));
    const char* text = nullptr;
    uint32_t length = 0;
    TXString result;
    if (Read(source, field, item) && item.GetFieldText(text, length)) result.SetEqual(text, length);
    return result;
}

void SetLong(FieldSource& source, short field, int32_t value)
{
    Set(source, field, value);
}

void SetBool(FieldSource& source, short field, bool value)
{
    Set(source, field, static_cast<unsigned char>(value ? 1 : 0));
}

void SetReal(FieldSource& source, short field, double value)
{
    Set(source, field, value);
}

void SetString(FieldSource& source, short field, const TXString& value)
{
    TRecordItem item(source.Style(field));
    if (Read(source, field, item) && item.SetFieldValue(value.GetCharPtr(), value.GetLength()))
        source.Write(field, item);
}

TXString GetValue(const FieldSource& source, short field, bool needRead)
{
    const int32_t style = source.Style(field);
    TRecordItem item(style);
    const bool read = Read(source, field, item);
    TXString result;
    if (style == kTextField)
    {
        const char* text = nullptr;
        uint32_t length = 0;
        if (read && item.GetFieldText(text, length)) result.SetEqual(text, length);
        return result;
    }
    // No such field: nothing to format, whatever a typeless item would say.
    if (style == 0 || (!read && needRead)) return result;
    TXString formatted;
    if (item.GetFieldValueAsString(formatted)) result = std::move(formatted);
    return result;
}

bool SetValue(FieldSource& source, short field, const TXString& value)
{
    const int32_t style = source.Style(field);
    TRecordItem item(style);
    if (!Read(source, field, item)) return false;
    const bool accepted = style == kTextField ? item.SetFieldValue(value.GetCharPtr(), value.GetLength())
                                              : item.SetFieldValueAsString(value);
    return accepted && source.Write(field, item);
}
} // namespace QXFC::QXObjects::RecordFields
