/*
 * Wraps a record attached to a drawing object. It finds an object's record by format name,
 * attaches a new or reused record of a format, and reads names and the parametric flag through
 * TRecordHandler. A record's format is its host definition, which FormatOf fetches for name checks
 * and localized names. Field values come from the TRecordParams instantiation at the end.
 */
#include "Framework/Objects/QXRecordObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/TRecordHandler.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/RecordFieldAccess.h"
#include "Framework/Objects/RecordParamsImpl.h"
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
    // Null when the format has no default record, when the object is null, or when duplication
    // fails.
    const TQObjectHandle defaults = AsObject(HX_FindAuxObject(gCBP, format, kRecordNode));
    if (defaults == nullptr || object == nullptr) return nullptr;
    const TQObjectHandle copy = AsObject(HX_DuplicateObject(gCBP, defaults));
    if (copy == nullptr) return nullptr;
    HX_AttachAuxObject(gCBP, copy, object);
    TQObjectHandle last = nullptr;
    // Walks from the attached copy to the last record after it; moving the copy behind that one
    // puts it at the end, and with none following it stays where attaching put it.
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
    // A null format attaches nothing.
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
    // The walk ends at null or at the first auxiliary handle that is not a record.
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
    // The variable is read from the record itself; the parametric test is made on its format.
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

// Emits the shared field members for records, reading through TRecordHandler and RecordSource.
template class TRecordParams<QXRecordObj, TRecordHandler, RecordSource>;
} // namespace QXFC::QXObjects
