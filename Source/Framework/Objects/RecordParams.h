// The field accessors the record-format and record wrappers share, by 0-based
// index and by universal name. `Handler` reads the block's list of fields (the
// format's, or the record's through its format); `Source` reads and writes the
// field values (the format's default record, or the record itself). A wrapper
// derives from it and clears `mNames` whenever its fields may have moved.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Objects/FieldNameCache.h"
#include "Framework/Objects/ParamsByName.h"
#include "QXTypes.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace QXFC::QXObjects
{
template <class Derived, class Handler, class Source>
class TRecordParams : public TParamsByName<TRecordParams<Derived, Handler, Source>>
{
    using ByName = TParamsByName<TRecordParams<Derived, Handler, Source>>;

public:
    uint32_t GetParamsCount() const;
    TXString GetParamName(uint32_t index) const;
    int32_t GetParamStyle(uint32_t index) const;
    // Uncached: -1 when no field has the name.
    uint32_t GetParamIndex(const TXString& name) const;
    uint32_t GetParamIndexByUnivName(const TXString& name) const;

    uint8_t GetParamNumStyle(uint32_t index) const;
    void SetParamNumStyle(uint32_t index, uint8_t style);
    uint8_t GetParamAccuracy(uint32_t index) const;
    void SetParamAccuracy(uint32_t index, uint8_t accuracy);

    TXString GetParamValue(uint32_t index) const;
    // False, and nothing written, when the field cannot take the text.
    bool SetParamValue(uint32_t index, const TXString& value);
    int32_t GetParamLong(uint32_t index) const;
    void SetParamLong(uint32_t index, int32_t value);
    bool GetParamBool(uint32_t index) const;
    void SetParamBool(uint32_t index, bool value);
    double GetParamReal(uint32_t index) const;
    void SetParamReal(uint32_t index, double value);
    TXString GetParamString(uint32_t index) const;
    void SetParamString(uint32_t index, const TXString& value);

    using ByName::GetParamStyle, ByName::GetParamValue, ByName::SetParamValue, ByName::GetParamLong,
        ByName::SetParamLong, ByName::GetParamBool, ByName::SetParamBool, ByName::GetParamReal,
        ByName::SetParamReal, ByName::GetParamString, ByName::SetParamString;

protected:
    mutable FieldNameCache mNames;

private:
    // The field's number style and accuracy, which the handler reads and writes together.
    std::pair<uint8_t, uint8_t> NumFormat(uint32_t index) const;
    // Writes the one given, keeping the other; nothing for no field.
    void SetNumFormat(uint32_t index, std::optional<uint8_t> style, std::optional<uint8_t> accuracy);
    TQObjectHandle Handle() const { return static_cast<const Derived&>(*this).GetThisObject(); }
};
} // namespace QXFC::QXObjects
