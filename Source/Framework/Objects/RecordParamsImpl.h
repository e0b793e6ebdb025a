// The definitions of TRecordParams, included by the one source file of each
// wrapper, which instantiates it with its handler and source.
#pragma once

#include "Framework/Objects/RecordFieldAccess.h"
#include "Framework/Objects/RecordParams.h"

namespace QXFC::QXObjects
{
template <class D, class H, class S> uint32_t TRecordParams<D, H, S>::GetParamsCount() const
{
    const short count = H(Handle()).GetNumOfFields();
    return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

template <class D, class H, class S> TXString TRecordParams<D, H, S>::GetParamName(uint32_t index) const
{
    TXString name;
    H(Handle()).GetNameOfField(FieldNumber(index), name);
    return name;
}

template <class D, class H, class S> int32_t TRecordParams<D, H, S>::GetParamStyle(uint32_t index) const
{
    return H(Handle()).GetFieldStyle(FieldNumber(index));
}

template <class D, class H, class S>
uint32_t TRecordParams<D, H, S>::GetParamIndex(const TXString& name) const
{
    const short field = H(Handle()).GetFieldIndex(name);
    return field > 0 ? static_cast<uint32_t>(field - 1) : kNoParam;
}

template <class D, class H, class S>
uint32_t TRecordParams<D, H, S>::GetParamIndexByUnivName(const TXString& name) const
{
    return mNames.IndexOf(name, [this](const TXString& key) { return H(Handle()).GetFieldIndex(key); });
}

template <class D, class H, class S> uint8_t TRecordParams<D, H, S>::GetParamNumStyle(uint32_t index) const
{
    return NumFormat(index).first;
}

template <class D, class H, class S>
void TRecordParams<D, H, S>::SetParamNumStyle(uint32_t index, uint8_t style)
{
    SetNumFormat(index, style, std::nullopt);
}

template <class D, class H, class S> uint8_t TRecordParams<D, H, S>::GetParamAccuracy(uint32_t index) const
{
    return NumFormat(index).second;
}

template <class D, class H, class S>
void TRecordParams<D, H, S>::SetParamAccuracy(uint32_t index, uint8_t accuracy)
{
    SetNumFormat(index, std::nullopt, accuracy);
}

template <class D, class H, class S>
std::pair<uint8_t, uint8_t> TRecordParams<D, H, S>::NumFormat(uint32_t index) const
{
    uint8_t style = 0, accuracy = 0;
    H(Handle()).GetFieldNumStyle(FieldNumber(index), style, accuracy);
    return {style, accuracy};
}

template <class D, class H, class S>
void TRecordParams<D, H, S>::SetNumFormat(uint32_t index, std::optional<uint8_t> style,
                                          std::optional<uint8_t> accuracy)
{
    if (index == kNoParam) return;
    H handler(Handle());
    uint8_t oldStyle = 0, oldAccuracy = 0;
    handler.GetFieldNumStyle(FieldNumber(index), oldStyle, oldAccuracy);
    handler.SetFieldNumStyle(FieldNumber(index), style.value_or(oldStyle), accuracy.value_or(oldAccuracy));
}

template <class D, class H, class S> TXString TRecordParams<D, H, S>::GetParamValue(uint32_t index) const
{
    if (index == kNoParam) return TXString();
    return RecordFields::GetValue(S(Handle()), FieldNumber(index), false);
}

template <class D, class H, class S>
bool TRecordParams<D, H, S>::SetParamValue(uint32_t index, const TXString& value)
{
    S source(Handle());
    return RecordFields::SetValue(source, FieldNumber(index), value);
}

template <class D, class H, class S> int32_t TRecordParams<D, H, S>::GetParamLong(uint32_t index) const
{
    return RecordFields::GetLong(S(Handle()), FieldNumber(index));
}

template <class D, class H, class S> void TRecordParams<D, H, S>::SetParamLong(uint32_t index, int32_t value)
{
    S source(Handle());
    RecordFields::SetLong(source, FieldNumber(index), value);
}

template <class D, class H, class S> bool TRecordParams<D, H, S>::GetParamBool(uint32_t index) const
{
    return RecordFields::GetBool(S(Handle()), FieldNumber(index));
}

template <class D, class H, class S> void TRecordParams<D, H, S>::SetParamBool(uint32_t index, bool value)
{
    S source(Handle());
    RecordFields::SetBool(source, FieldNumber(index), value);
}

template <class D, class H, class S> double TRecordParams<D, H, S>::GetParamReal(uint32_t index) const
{
    return RecordFields::GetReal(S(Handle()), FieldNumber(index));
}

template <class D, class H, class S> void TRecordParams<D, H, S>::SetParamReal(uint32_t index, double value)
{
    S source(Handle());
    RecordFields::SetReal(source, FieldNumber(index), value);
}

template <class D, class H, class S> TXString TRecordParams<D, H, S>::GetParamString(uint32_t index) const
{
    return RecordFields::GetString(S(Handle()), FieldNumber(index));
}

template <class D, class H, class S>
void TRecordParams<D, H, S>::SetParamString(uint32_t index, const TXString& value)
{
    S source(Handle());
    RecordFields::SetString(source, FieldNumber(index), value);
}
} // namespace QXFC::QXObjects
