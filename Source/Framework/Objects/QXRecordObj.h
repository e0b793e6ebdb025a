// A record (node type 48) attached to a drawing object: the field values of one
// instance of a record format, by 0-based index or by universal name.
#pragma once

#include "Framework/Objects/FieldNameCache.h"
#include "Framework/Objects/QXObject.h"

#include <cstdint>

namespace QXFC::QXObjects
{
class QXRecordObj : public QXObject
{
public:
    explicit QXRecordObj(TQObjectHandle record);
    // Attaches a record of `format` to `object` and wraps it. With `reuse` the
    // object's record of the format is taken when it has one; without, a new
    // copy of the default record goes after the object's other records.
    QXRecordObj(TQObjectHandle format, TQObjectHandle object, bool reuse);
    QXRecordObj(const QXRecordObj& other) : QXObject(other) {}
    QXRecordObj& operator=(const QXRecordObj& other);
    ~QXRecordObj() override;

    static bool IsRecordObject(TQObjectHandle h);
    static bool IsRecordObject(TQObjectHandle h, const TXString& formatName);
    // The object's first record of that format, ignoring case; null when none.
    static TQObjectHandle GetRecordObject(TQObjectHandle object, const TXString& formatName);

    TXString GetRecordName() const;
    TXString GetRecordLocalizedName() const;
    bool IsParametric() const;
    void SetParametric(bool parametric);

    uint32_t GetParamsCount() const;
    TXString GetParamName(uint32_t index) const;
    int32_t GetParamStyle(uint32_t index) const;
    int32_t GetParamStyle(const TXString& name) const { return GetParamStyle(GetParamIndexByUnivName(name)); }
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

    TXString GetParamValue(const TXString& name) const
    {
        return GetParamValue(GetParamIndexByUnivName(name));
    }
    bool SetParamValue(const TXString& name, const TXString& v)
    {
        return SetParamValue(GetParamIndexByUnivName(name), v);
    }
    int32_t GetParamLong(const TXString& name) const { return GetParamLong(GetParamIndexByUnivName(name)); }
    void SetParamLong(const TXString& name, int32_t v) { SetParamLong(GetParamIndexByUnivName(name), v); }
    bool GetParamBool(const TXString& name) const { return GetParamBool(GetParamIndexByUnivName(name)); }
    void SetParamBool(const TXString& name, bool v) { SetParamBool(GetParamIndexByUnivName(name), v); }
    double GetParamReal(const TXString& name) const { return GetParamReal(GetParamIndexByUnivName(name)); }
    void SetParamReal(const TXString& name, double v) { SetParamReal(GetParamIndexByUnivName(name), v); }
    TXString GetParamString(const TXString& name) const
    {
        return GetParamString(GetParamIndexByUnivName(name));
    }
    void SetParamString(const TXString& name, const TXString& v)
    {
        SetParamString(GetParamIndexByUnivName(name), v);
    }

private:
    mutable FieldNameCache mNames;
};
} // namespace QXFC::QXObjects
