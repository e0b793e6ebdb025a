// A host parametric object (node type 86): a plug-in's object whose parameters
// are the fields of the parametric record attached to it, by 0-based index or
// by universal name, with localized names and choices, position, path,
// profile and the visibility of parameters and control points.
#pragma once

#include "Framework/Objects/FieldNameCache.h"
#include "Framework/Objects/ParamsByName.h"
#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"

#include <cstdint>
#include <vector>

namespace QXFC::QXObjects
{
class QXParametricObj : public QXGroupObj, public TParamsByName<QXParametricObj>
{
    using ByName = TParamsByName<QXParametricObj>;

public:
    explicit QXParametricObj(TQObjectHandle h);
    // A new object of the plug-in at a point, turned by degrees; a null wrapper
    // when the host cannot make one.
    QXParametricObj(const TXString& pluginName, const Math::QXPoint2D& position, double degrees);
    // A new object of the plug-in along a path object.
    QXParametricObj(const TXString& pluginName, TQObjectHandle path);
    QXParametricObj(const QXParametricObj& other);
    // An empty wrapper.
    explicit QXParametricObj(int);
    QXParametricObj& operator=(const QXParametricObj& other);
    ~QXParametricObj() override;

    // Finds the object's parametric record and format. The name cache is
    // cleared when the object changes.
    void SetParametricHandle(TQObjectHandle h);

    static bool IsParametricObject(TQObjectHandle h);
    static bool IsParametricObject(TQObjectHandle h, const char* name);
    static bool IsParametricObject(TQObjectHandle h, short internalID);
    int16_t GetInternalID() const { return GetInternalID(mHandle); }
    static int16_t GetInternalID(TQObjectHandle h);
    // For a parametric object its format or record; `otherwise` for anything else.
    static TQObjectHandle GetRecordFormat(TQObjectHandle h, TQObjectHandle otherwise);
    static TQObjectHandle GetRecord(TQObjectHandle h, TQObjectHandle otherwise);
    QXRecordFormatObj GetRecordFormat() const { return QXRecordFormatObj(mFormat); }
    QXRecordObj GetRecord() const { return QXRecordObj(mRecord); }
    // The handles those wrap, with no wrapper made (a wrapper asks the host the handle's type).
    TQObjectHandle GetRecordFormatHandle() const { return mFormat; }
    TQObjectHandle GetRecordHandle() const { return mRecord; }
    TXString GetParametricName() const;
    static bool DefineCustomObject(const char* pluginName, bool flag);

    void GetObjectToWorldTransform(Math::QXTransformMatrix& matrix) const;
    Math::QXPoint2D GetPointObjectPos() const;
    // Keeps the rotation; the offset's z becomes 0.
    void SetPointObjectPos(const Math::QXPoint2D& position);
    void GetLinearObjectPos(Math::QXPoint2D& start, Math::QXPoint2D& end) const;
    void SetLinearObjectPos(const Math::QXPoint2D& start, const Math::QXPoint2D& end);
    double Get2DRotation180() const;
    double Get2DRotation360() const;
    TQObjectHandle GetObjectPath() const;
    bool SetObjectPath(TQObjectHandle path);
    TQObjectHandle GetObjectProfileGroup() const;
    bool SetObjectProfileGroup(TQObjectHandle profile);
    void SetControlPtVisibility(uint32_t index, bool visible);
    void EnableParameter_OBSOLETE(uint32_t index, bool enable);
    void SetParameterVisibility_OBSOLETE(uint32_t index, bool visible);

    uint32_t GetParamsCount() const;
    TXString GetParamName(uint32_t index) const;
    TXString GetParamLocalizedName(uint32_t index) const;
    uint32_t GetParamIndex(const TXString& name) const;
    uint32_t GetParamIndexByUnivName(const TXString& name) const;
    // 1 without a parametric record; 0 for no such field.
    int32_t GetParamStyle(uint32_t index) const;
    TXString GetParamValue(uint32_t index) const;
    // False when the value was refused (too long for the field, not of its type).
    bool SetParamValue(uint32_t index, const TXString& value);
    int32_t GetParamLong(uint32_t index) const;
    void SetParamLong(uint32_t index, int32_t value);
    bool GetParamBool(uint32_t index) const;
    void SetParamBool(uint32_t index, bool value);
    double GetParamReal(uint32_t index) const;
    void SetParamReal(uint32_t index, double value);
    TXString GetParamString(uint32_t index) const;
    void SetParamString(uint32_t index, const TXString& value);
    // From the plug-in's resources, else from its parameters provider; false when neither has a list.
    bool GetParamChoices(uint32_t index, std::vector<TXString>& choices) const;
    bool GetParamLocalizedChoices(uint32_t index, std::vector<TXString>& choices) const;

    using ByName::GetParamStyle, ByName::GetParamValue, ByName::SetParamValue, ByName::GetParamLong,
        ByName::SetParamLong, ByName::GetParamBool, ByName::SetParamBool, ByName::GetParamReal,
        ByName::SetParamReal, ByName::GetParamString, ByName::SetParamString;

private:
    bool Usable() const { return mFormat != nullptr && mRecord != nullptr; }
    bool Choices(uint32_t index, bool localized, std::vector<TXString>& choices) const;

    TQObjectHandle mRecord = nullptr;
    TQObjectHandle mFormat = nullptr;
    mutable FieldNameCache mNames;
};
} // namespace QXFC::QXObjects
