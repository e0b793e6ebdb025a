/*
 * Wraps a host record format: its name, parametric flag and visibility, read and set through the
 * format handler and object variables, plus adding and deleting its fields. Each typed Add builds
 * a TRecordItem that AddParam hands to the handler. Index and name access to fields comes from the
 * TRecordParams instantiation at the end. AddParam, DeleteParam and a change of handle clear the
 * mNames cache. The free helpers resolve localized names from the plug-in's parameter resource and
 * are shared with the record wrapper.
 */
#include "Framework/Objects/QXRecordFormatObj.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/RecordFieldAccess.h"
#include "Framework/Objects/RecordParamsImpl.h"
#include "HostNodeTypes.h"

namespace QXFC::QXObjects
{
namespace
{
// Object-variable selectors for the host's get and set calls: the format's visibility, and the
// localized name of a parametric format or record.
constexpr short kVarFormatVisibility = 900;
constexpr short kVarLocalizedName = 1166;

// Field types the Add operations create.
enum : int32_t
{
    kLongField = 1,
    kBoolField = 2,
    kRealField = 3,
    kTextField = 4,
    kCoordField = 7,
    kPopupField = 8,
    kClassPopupField = 18,
    kAngleField = 20,
    kAreaField = 21,
    kVolumeField = 22,
};

// Text goes in as its character pointer plus an explicit length; the template below covers numeric
// and byte values.
TRecordItem ItemOf(int32_t type, const TXString& text)
{
    TRecordItem item(type);
    item.SetFieldValue(text.GetCharPtr(), text.GetLength());
    return item;
}

template <class T> TRecordItem ItemOf(int32_t type, T value)
{
    TRecordItem item(type);
    item.SetFieldValue(value);
    return item;
}
} // namespace

// Only a parametric format asks for the localized variable, read from formatOrRecord so a record
// can answer for itself. A failed host call or string read, or a non-parametric format, falls back
// to the plain format name.
TXString LocalizedFormatName(TQObjectHandle formatOrRecord, TQObjectHandle format)
{
    TFormatBase base(format);
    if (base.IsParametric())
    {
        TVariableBlock block = LongZeroBlock();
        block.type = kVariableString;
        unsigned char name[256] = {};
        if (QXFC::SDK().GetObjectVariable(formatOrRecord, kVarLocalizedName, block) && block.GetStr255(name))
            return TXString(name);
    }
    return base.GetNameOfFormat();
}

// Entries and fields are compared ignoring case over the shorter list only, so extra entries or
// extra fields go unchecked. Example: entries A,B against fields a,b,c match; A,X against a,b do
// not; no entries match only zero fields; entries against zero fields never match.
bool ParamDefsMatch(const std::vector<ParamResources::ParamEntry>& entries, uint32_t fieldCount,
                    const std::function<TXString(uint32_t)>& fieldName)
{
    if (entries.empty()) return fieldCount == 0;
    for (uint32_t i = 0; i < entries.size() && i < fieldCount; ++i)
        if (entries[i].universalName.CompareNoCase(fieldName(i)) != 0) return false;
    return fieldCount > 0;
}

TXString LocalizedParamName(uint32_t index, uint32_t fieldCount,
                            const std::function<TXString(uint32_t)>& fieldName)
{
    // ReadParamDefs runs on every call; with a matching resource, an index past its entries yields
    // an empty name rather than the field name.
    const auto entries = ParamResources::ReadParamDefs();
    if (!entries || !ParamDefsMatch(*entries, fieldCount, fieldName)) return fieldName(index);
    return index < entries->size() ? (*entries)[index].localizedName : TXString();
}

QXRecordFormatObj::QXRecordFormatObj(TQObjectHandle format) : QXObject(format)
{
    ObjectType(format);
}

QXRecordFormatObj::QXRecordFormatObj(const TXString& name)
{
    // The handler's own format: when another object has the name, it takes a free one.
    mHandle = TFormatHandler(name).GetFormatHandle();
}

QXRecordFormatObj& QXRecordFormatObj::operator=(const QXRecordFormatObj& other)
{
    // Cached names describe the old handle's fields, so they are dropped only when the handle
    // actually changes; assigning the same handle keeps them.
    if (other.mHandle != mHandle) mNames.Clear();
    QXObject::operator=(other);
    return *this;
}

QXRecordFormatObj::~QXRecordFormatObj() = default;

bool QXRecordFormatObj::IsRecordFormatObject(TQObjectHandle h)
{
    return ObjectType(h) == kFormatNode;
}

bool QXRecordFormatObj::IsRecordFormatObject(TQObjectHandle h, const char* name)
{
    // A null name never matches; otherwise names compare ignoring case.
    return IsRecordFormatObject(h) && name != nullptr &&
           TFormatBase(h).GetNameOfFormat().CompareNoCase(name) == 0;
}

TQObjectHandle QXRecordFormatObj::GetRecordFormat(const char* name)
{
    return name != nullptr ? QXObject::GetNamedObject(TXString(name)) : nullptr;
}

void QXRecordFormatObj::DeleteRecordFormat(TQObjectHandle h)
{
    // The type check keeps the handler from deleting any object that is not a format.
    if (IsRecordFormatObject(h)) TFormatHandler(h).DeleteFormat();
}

TXString QXRecordFormatObj::GetFormatName() const
{
    return TFormatBase(mHandle).GetNameOfFormat();
}

TXString QXRecordFormatObj::GetFormatLocalizedName() const
{
    return LocalizedFormatName(mHandle, mHandle);
}

bool QXRecordFormatObj::IsParametric() const
{
    return TFormatBase(mHandle).IsParametric();
}

void QXRecordFormatObj::SetParametric(bool parametric)
{
    TFormatBase(mHandle).SetIsParametric(parametric);
}

bool QXRecordFormatObj::GetFormatVisibility() const
{
    TVariableBlock block = LongZeroBlock();
    block.type = kVariableBoolean;
    // True only when the call succeeds, the host leaves the block typed boolean and its byte is
    // nonzero; a failed read reads as not visible.
    return HX_GetObjectVariable(gCBP, mHandle, kVarFormatVisibility, &block) != 0 &&
           block.type == kVariableBoolean && BlockValue<uint8_t>(block) != 0;
}

void QXRecordFormatObj::SetFormatVisibility(bool visible)
{
    TVariableBlock block = BlockOf(kVariableBoolean, static_cast<uint8_t>(visible));
    HX_SetObjectVariable(gCBP, mHandle, kVarFormatVisibility, &block);
}

uint32_t QXRecordFormatObj::AddParam(const TXString& name, const TRecordItem& item, bool convertRecords)
{
    // The handler answers a 1-based field number, 0 or below when nothing was added. Example:
    // field 3 becomes index 2.
    const short field = TFormatHandler(mHandle).AddField(name, item, convertRecords);
    mNames.Clear(); // a name that was missing may be a field now
    return field > 0 ? static_cast<uint32_t>(field - 1) : kNoParam;
}

uint32_t QXRecordFormatObj::AddParamLong(const TXString& name, int32_t value, bool convertRecords)
{
    return AddParam(name, ItemOf(kLongField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamBool(const TXString& name, bool value, bool convertRecords)
{
    // The bool is stored as a single unsigned char.
    return AddParam(name, ItemOf(kBoolField, static_cast<unsigned char>(value)), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamReal(const TXString& name, double value, bool convertRecords)
{
    return AddParam(name, ItemOf(kRealField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamCoord(const TXString& name, double value, bool convertRecords)
{
    return AddParam(name, ItemOf(kCoordField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamAngle(const TXString& name, double value, bool convertRecords)
{
    return AddParam(name, ItemOf(kAngleField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamArea(const TXString& name, double value, bool convertRecords)
{
    return AddParam(name, ItemOf(kAreaField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamVolume(const TXString& name, double value, bool convertRecords)
{
    return AddParam(name, ItemOf(kVolumeField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamString(const TXString& name, const TXString& value, bool convertRecords)
{
    return AddParam(name, ItemOf(kTextField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamPopup(const TXString& name, const TXString& value, bool convertRecords)
{
    return AddParam(name, ItemOf(kPopupField, value), convertRecords);
}

uint32_t QXRecordFormatObj::AddParamClassesPopUp(const TXString& name, const TXString& value,
                                                 bool convertRecords)
{
    return AddParam(name, ItemOf(kClassPopupField, value), convertRecords);
}

bool QXRecordFormatObj::DeleteParam(const TXString& universalName)
{
    // An unknown name deletes nothing and answers false.
    const uint32_t index = GetParamIndexByUnivName(universalName);
    if (index == kNoParam) return false;
    DeleteParam(index);
    return true;
}

void QXRecordFormatObj::DeleteParam(uint32_t index)
{
    TFormatHandler(mHandle).DeleteField(FieldNumber(index));
    mNames.Clear(); // the fields after it moved down
}

TXString QXRecordFormatObj::GetParamLocalizedName(uint32_t index) const
{
    // The count and a GetParamName callback let the shared helper test whether the plug-in
    // resource belongs to this format.
    return LocalizedParamName(index, GetParamsCount(), [this](uint32_t i) { return GetParamName(i); });
}

// Emits the TRecordParams members from RecordParamsImpl.h for formats, reading through TFormatBase
// and DefaultsSource.
template class TRecordParams<QXRecordFormatObj, TFormatBase, DefaultsSource>;
} // namespace QXFC::QXObjects
