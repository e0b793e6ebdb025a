/*
 * Wraps a host parametric object and reads and writes its parameters as fields of a record
 * attached to it. Each time a handle is set, the wrapper finds the first attached record whose
 * format is parametric, and every parameter call then goes through that record and format pair.
 * Creating an object first defines the plug-in's custom object with the host, then places it at a
 * point or along a path. Position, rotation, path and profile calls go straight to the host with
 * the object handle. Name lookups go through a per-wrapper cache that is cleared when the handle
 * changes. Choice lists come from the plug-in's resources, or else from the parameters provider of
 * the extension that defines the object.
 */
#include "Framework/Objects/QXParametricObj.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Host/FieldNameIndex.h"
#include "Framework/Host/TFormatHandler.h"
#include "Framework/Host/TRecordHandler.h"
#include "Framework/Host/TextTransfer.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/ParamResources.h"
#include "Framework/Objects/RecordFieldAccess.h"
#include "HostNodeTypes.h"
#include "Quadrix/ExtendedPropsInterfaces.h"

namespace QXFC::QXObjects
{
using Math::QXPoint2D;
using namespace Quadrix::Extension;

namespace
{
// The host object variable that GetInternalID reads.
constexpr short kVarInternalID = 1165;
// The style GetParamStyle answers when the wrapper lacks a record or a format.
constexpr int32_t kNoRecordStyle = 1;

// The object's first record whose format is parametric, with that format.
std::pair<TQObjectHandle, TQObjectHandle> ParametricRecordOf(TQObjectHandle h)
{
    // A null handle gets the same pair of nulls as an object with no parametric record.
    if (h == nullptr) return {nullptr, nullptr};
    // Records are tried in the order the host links them, and the first one with a parametric
    // definition wins, so any later parametric record is never seen.
    for (TQObjectHandle rec = AsObject(HX_FindAuxObject(gCBP, h, kRecordNode)); rec != nullptr;
         rec = NextRecordAfter(rec))
    {
        const TQObjectHandle fmt = AsObject(HX_GetDefinition(gCBP, rec));
        if (fmt != nullptr && TFormatHandler(fmt).IsParametric()) return {rec, fmt};
    }
    return {nullptr, nullptr};
}

// The name is defined as a custom object before an instance is created under that same name at the
// point, turned by degrees.
TQObjectHandle Create(const TXString& name, const QXPoint2D& position, double degrees)
{
    HX_DefineCustomObject(gCBP, static_cast<const unsigned char*>(name), false);
    const WorldPt p = position;
    return AsObject(HX_CreateCustomObject(gCBP, static_cast<const unsigned char*>(name), &p, degrees));
}

// Same order as Create, but the new object follows the given path object instead of standing at a
// point.
TQObjectHandle CreateAlong(const TXString& name, TQObjectHandle path)
{
    HX_DefineCustomObject(gCBP, static_cast<const unsigned char*>(name), false);
    return AsObject(HX_CreateCustomObjectPath(gCBP, static_cast<const unsigned char*>(name), path, nullptr));
}
} // namespace

// Every constructor starts the group base from 0 and lets SetParametricHandle look up the record,
// the format and the name cache.
QXParametricObj::QXParametricObj(TQObjectHandle h) : QXGroupObj(0)
{
    SetParametricHandle(h);
}

QXParametricObj::QXParametricObj(const TXString& pluginName, const QXPoint2D& position, double degrees)
    : QXGroupObj(0)
{
    SetParametricHandle(Create(pluginName, position, degrees));
}

QXParametricObj::QXParametricObj(const TXString& pluginName, TQObjectHandle path) : QXGroupObj(0)
{
    SetParametricHandle(CreateAlong(pluginName, path));
}

// A copy stands for the same host object; only the handle is taken from other, and the record and
// format are looked up again rather than copied.
QXParametricObj::QXParametricObj(const QXParametricObj& other) : QXGroupObj(0)
{
    SetParametricHandle(other.mHandle);
}

// With no handle, record and format stay null, so every parameter call answers its empty value
// until SetParametricHandle is given one.
QXParametricObj::QXParametricObj(int) : QXGroupObj(0)
{
}

// Rebinding to the same object keeps this wrapper's name cache; a different object clears it.
QXParametricObj& QXParametricObj::operator=(const QXParametricObj& other)
{
    SetParametricHandle(other.mHandle);
    return *this;
}

QXParametricObj::~QXParametricObj() = default;

void QXParametricObj::SetParametricHandle(TQObjectHandle h)
{
    // Another object may have other fields in other places.
    if (h != mHandle) mNames.Clear();
    mHandle = h;
    // The record and format are searched for again even when the handle is unchanged, so calling
    // this again picks up a record attached since the last call.
    std::tie(mRecord, mFormat) = ParametricRecordOf(h);
}

bool QXParametricObj::IsParametricObject(TQObjectHandle h)
{
    return ObjectType(h) == kParametricNode;
}

bool QXParametricObj::IsParametricObject(TQObjectHandle h, const char* name)
{
    // The name is compared without regard to case against the parametric format's name; a null
    // name, a non-parametric object or one without a parametric record answers false.
    if (!IsParametricObject(h) || name == nullptr) return false;
    const TQObjectHandle format = ParametricRecordOf(h).second;
    return format != nullptr && TFormatBase(format).GetNameOfFormat().CompareNoCase(name) == 0;
}

bool QXParametricObj::IsParametricObject(TQObjectHandle h, short internalID)
{
    return IsParametricObject(h) &&
           static_cast<uint16_t>(GetInternalID(h)) == static_cast<uint16_t>(internalID);
}

int16_t QXParametricObj::GetInternalID(TQObjectHandle h)
{
    TVariableBlock block = LongZeroBlock();
    // The block starts as a long zero; the answer is 0 when the host gives no variable and also
    // when the value it gives is not a short.
    if (!QXFC::SDK().GetObjectVariable(h, kVarInternalID, block)) return 0;
    return block.type == kVariableShort ? BlockValue<int16_t>(block) : int16_t{0};
}

TQObjectHandle QXParametricObj::GetRecordFormat(TQObjectHandle h, TQObjectHandle otherwise)
{
    // The static forms keep no state and search the object's records on each call.
    return IsParametricObject(h) ? ParametricRecordOf(h).second : otherwise;
}

TQObjectHandle QXParametricObj::GetRecord(TQObjectHandle h, TQObjectHandle otherwise)
{
    return IsParametricObject(h) ? ParametricRecordOf(h).first : otherwise;
}

TXString QXParametricObj::GetParametricName() const
{
    return TFormatBase(mFormat).GetNameOfFormat();
}

bool QXParametricObj::DefineCustomObject(const char* pluginName, bool flag)
{
    const TXString name(pluginName != nullptr ? pluginName : "");
    return HX_DefineCustomObject(gCBP, static_cast<const unsigned char*>(name), flag) != 0;
}

// ---- Position ----

void QXParametricObj::GetObjectToWorldTransform(Math::QXTransformMatrix& matrix) const
{
    // The incoming matrix seeds the host's copy, and the host's answer is converted back into the
    // caller's matrix.
    TransformMatrix host = static_cast<const TransformMatrix&>(matrix);
    HX_GetEntityMatrix(gCBP, mHandle, &host);
    matrix = Math::QXTransformMatrix(host);
}

QXPoint2D QXParametricObj::GetPointObjectPos() const
{
    Math::QXTransformMatrix m;
    GetObjectMatrix(m);
    // A point object's position is the translation part of its matrix, with z dropped.
    const Math::QXPoint3D offset = m.GetOffset();
    return QXPoint2D(offset.x, offset.y);
}

void QXParametricObj::SetPointObjectPos(const QXPoint2D& position)
{
    Math::QXTransformMatrix m;
    GetObjectMatrix(m);
    // Only the offset is replaced, so the rotation part read above is written back unchanged.
    m.SetOffset(position.x, position.y, 0);
    SetObjectMatrix(m);
}

void QXParametricObj::GetLinearObjectPos(QXPoint2D& start, QXPoint2D& end) const
{
    // Both ends start at the largest legal world coordinate, so an end the host does not write
    // comes back as that far-away point.
    WorldPt a{kMaxLegalWorldCoord, kMaxLegalWorldCoord}, b = a;
    HX_GetEndPoints(gCBP, mHandle, &a, &b);
    start = QXPoint2D(a);
    end = QXPoint2D(b);
}

void QXParametricObj::SetLinearObjectPos(const QXPoint2D& start, const QXPoint2D& end)
{
    const WorldPt a = start, b = end;
    HX_SetEndPoints(gCBP, mHandle, &a, &b);
}

double QXParametricObj::Get2DRotation180() const
{
    Math::QXTransformMatrix m;
    GetObjectToWorldTransform(m);
    const Math::QXPoint3D u = m.GetUVector();
    // The angle is that of the matrix's u vector projected onto the xy plane; for example, u = (0,
    // 1, z) gives the angle of (0, 1) whatever z is.
    return QXPoint2D(u.x, u.y).CalcAng180();
}

double QXParametricObj::Get2DRotation360() const
{
    Math::QXTransformMatrix m;
    GetObjectToWorldTransform(m);
    const Math::QXPoint3D u = m.GetUVector();
    return QXPoint2D(u.x, u.y).CalcAng360();
}

TQObjectHandle QXParametricObj::GetObjectPath() const
{
    return AsObject(HX_GetCustomObjectPath(gCBP, mHandle));
}

bool QXParametricObj::SetObjectPath(TQObjectHandle path)
{
    return HX_SetCustomObjectPath(gCBP, mHandle, path) != 0;
}

TQObjectHandle QXParametricObj::GetObjectProfileGroup() const
{
    return AsObject(HX_GetCustomObjectProfileGroup(gCBP, mHandle));
}

bool QXParametricObj::SetObjectProfileGroup(TQObjectHandle profile)
{
    return HX_SetCustomObjectProfileGroup(gCBP, mHandle, profile) != 0;
}

void QXParametricObj::SetControlPtVisibility(uint32_t index, bool visible)
{
    HX_SetCustomObjectControlPointVisibility(gCBP, mHandle, FieldNumber(index), visible);
}

void QXParametricObj::EnableParameter_OBSOLETE(uint32_t index, bool enable)
{
    HX_EnableParameter(gCBP, mHandle, FieldNumber(index), enable);
}

void QXParametricObj::SetParameterVisibility_OBSOLETE(uint32_t index, bool visible)
{
    HX_SetParameterVisibility(gCBP, mHandle, FieldNumber(index), visible);
}

// ---- Parameters ----

uint32_t QXParametricObj::GetParamsCount() const
{
    // A negative field count from the handler is clamped to 0.
    if (!Usable()) return 0;
    const short count = TRecordHandler(mRecord, mFormat).GetNumOfFields();
    return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

TXString QXParametricObj::GetParamName(uint32_t index) const
{
    TXString name;
    if (Usable()) TRecordHandler(mRecord, mFormat).GetNameOfField(FieldNumber(index), name);
    return name;
}

TXString QXParametricObj::GetParamLocalizedName(uint32_t index) const
{
    if (!Usable()) return TXString();
    // The localizer is given the count and a getter for universal names, so it can match each name
    // against its own list.
    return LocalizedParamName(index, GetParamsCount(), [this](uint32_t i) { return GetParamName(i); });
}

uint32_t QXParametricObj::GetParamIndex(const TXString& name) const
{
    // The format's shared index finds a name as the field list walk does.
    if (!Usable()) return kNoParam;
    // The lambda hands the cache the format's shared name index; the cache is member state, which
    // is why mNames is mutable in these const methods.
    return mNames.IndexOf(name, [this] { return FieldNameIndex::Of(mFormat); });
}

uint32_t QXParametricObj::GetParamIndexByUnivName(const TXString& name) const
{
    if (mRecord == nullptr) return kNoParam; // not cached: a record may come
    return mNames.IndexOf(name, [this] { return FieldNameIndex::Of(mFormat); });
}

int32_t QXParametricObj::GetParamStyle(uint32_t index) const
{
    return Usable() ? TRecordHandler(mRecord, mFormat).GetFieldStyle(FieldNumber(index)) : kNoRecordStyle;
}

TXString QXParametricObj::GetParamValue(uint32_t index) const
{
    // Unusable wrappers make the getters answer an empty string, 0, false or 0.0, and the setters
    // either do nothing or return false.
    return Usable() ? RecordFields::GetValue(RecordSource(mRecord, mFormat), FieldNumber(index), true)
                    : TXString();
}

bool QXParametricObj::SetParamValue(uint32_t index, const TXString& value)
{
    if (!Usable()) return false;
    // The setters build a writable RecordSource over the same record and format pair that the
    // getters read.
    RecordSource source(mRecord, mFormat);
    return RecordFields::SetValue(source, FieldNumber(index), value);
}

int32_t QXParametricObj::GetParamLong(uint32_t index) const
{
    return Usable() ? RecordFields::GetLong(RecordSource(mRecord, mFormat), FieldNumber(index)) : 0;
}

void QXParametricObj::SetParamLong(uint32_t index, int32_t value)
{
    if (!Usable()) return;
    RecordSource source(mRecord, mFormat);
    RecordFields::SetLong(source, FieldNumber(index), value);
}

bool QXParametricObj::GetParamBool(uint32_t index) const
{
    return Usable() && RecordFields::GetBool(RecordSource(mRecord, mFormat), FieldNumber(index));
}

void QXParametricObj::SetParamBool(uint32_t index, bool value)
{
    if (!Usable()) return;
    RecordSource source(mRecord, mFormat);
    RecordFields::SetBool(source, FieldNumber(index), value);
}

double QXParametricObj::GetParamReal(uint32_t index) const
{
    return Usable() ? RecordFields::GetReal(RecordSource(mRecord, mFormat), FieldNumber(index)) : 0.0;
}

void QXParametricObj::SetParamReal(uint32_t index, double value)
{
    if (!Usable()) return;
    RecordSource source(mRecord, mFormat);
    RecordFields::SetReal(source, FieldNumber(index), value);
}

TXString QXParametricObj::GetParamString(uint32_t index) const
{
    return Usable() ? RecordFields::GetString(RecordSource(mRecord, mFormat), FieldNumber(index))
                    : TXString();
}

void QXParametricObj::SetParamString(uint32_t index, const TXString& value)
{
    if (!Usable()) return;
    RecordSource source(mRecord, mFormat);
    RecordFields::SetString(source, FieldNumber(index), value);
}

bool QXParametricObj::GetParamChoices(uint32_t index, std::vector<TXString>& choices) const
{
    return Choices(index, false, choices);
}

bool QXParametricObj::GetParamLocalizedChoices(uint32_t index, std::vector<TXString>& choices) const
{
    return Choices(index, true, choices);
}

bool QXParametricObj::Choices(uint32_t index, bool localized, std::vector<TXString>& choices) const
{
    // The list is cleared up front, so every false answer leaves it empty.
    choices.clear();
    if (!Usable()) return false;
    // The plug-in's own resources first.
    if (const auto entries = ParamResources::ReadParamDefs();
        entries &&
        ParamDefsMatch(*entries, GetParamsCount(), [this](uint32_t i) { return GetParamName(i); }) &&
        index < entries->size())
    {
        // The resource entry is taken at the field's own 0-based index; this is valid only because
        // ParamDefsMatch checked the resource definitions against this object's parameter count
        // and names.
        const ParamResources::ParamEntry& entry = (*entries)[index];
        // Only a choice-kind entry with a list ID of at least 1 is read here; any other entry, or
        // a list that cannot be read, falls through to the provider.
        if (entry.kind == ParamResources::kChoiceParamKind && entry.choicesID >= 1)
            if (const auto list = ParamResources::ReadChoices(entry.choicesID))
            {
                for (const ParamResources::Choice& choice : *list)
                    choices.push_back(localized ? choice.localized : choice.universal);
                return true;
            }
    }
    // Then the parameters provider of the extension that defines the object.
    QXCOMPtr<IExtendedProps> props;
    // Each step of the provider path answers false when it fails.
    if (props.Query(IID_ExtendedProps) != kQXCOM_OK) return false;
    int32_t providerType = 0;
    int16_t providerID = 0;
    // The object's provider type is mapped to a provider ID, and the parameters-provider interface
    // is queried from the extension that owns that ID.
    if (!props->GetObjectProviderType(mHandle, providerType) ||
        !props->GetProviderID(providerType, providerID))
        return false;
    QXCOMSinkPtr<IParametricParamsProvider> provider;
    if (provider.Query(props->GetProviderExtension(providerID), IID_ParametricParamsProvider) != kQXCOM_OK)
        return false;
    std::vector<TXString> universal, local;
    PluginSupport::TXStringListOut universalOut(universal), localOut(local);
    // The provider fills both the universal and the localized lists; only the one asked for is
    // kept.
    if (!provider->GetParamChoices(index, universalOut, localOut)) return false;
    choices = localized ? local : universal;
    return true;
}
} // namespace QXFC::QXObjects
