// A host record format (node type 47): its named, typed fields and the default
// values of its default record, by 0-based index or by universal name.
#pragma once

#include "Framework/Objects/RecordFieldAccess.h"
#include "Framework/Objects/RecordParams.h"
#include "Framework/Objects/ParamResources.h"
#include "Framework/Objects/QXObject.h"
#include "Framework/Host/TRecordItem.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace QXFC::QXObjects
{
class QXRecordFormatObj : public QXObject,
                          public TRecordParams<QXRecordFormatObj, TFormatBase, DefaultsSource>
{
public:
    explicit QXRecordFormatObj(TQObjectHandle format);
    // The format of that name, created when there is none.
    explicit QXRecordFormatObj(const TXString& name);
    // The cache is not copied.
    QXRecordFormatObj(const QXRecordFormatObj& other) : QXObject(other) {}
    QXRecordFormatObj& operator=(const QXRecordFormatObj& other);
    ~QXRecordFormatObj() override;

    static bool IsRecordFormatObject(TQObjectHandle h);
    static bool IsRecordFormatObject(TQObjectHandle h, const char* name);
    // The object of that name, whatever its type; null when none.
    static TQObjectHandle GetRecordFormat(const char* name);
    // Only formats are deleted.
    static void DeleteRecordFormat(TQObjectHandle h);

    TXString GetFormatName() const;
    // Variable 1166 of a parametric format when the host has it, else the name.
    TXString GetFormatLocalizedName() const;
    bool IsParametric() const;
    void SetParametric(bool parametric);
    bool GetFormatVisibility() const;
    void SetFormatVisibility(bool visible);

    // Each adds a field with its default and answers its 0-based index, -1 when
    // nothing was added; `convertRecords` gives the format's records the field too.
    uint32_t AddParamLong(const TXString& name, int32_t value, bool convertRecords);
    uint32_t AddParamBool(const TXString& name, bool value, bool convertRecords);
    uint32_t AddParamReal(const TXString& name, double value, bool convertRecords);
    uint32_t AddParamCoord(const TXString& name, double value, bool convertRecords);
    uint32_t AddParamAngle(const TXString& name, double value, bool convertRecords);
    uint32_t AddParamArea(const TXString& name, double value, bool convertRecords);
    uint32_t AddParamVolume(const TXString& name, double value, bool convertRecords);
    uint32_t AddParamString(const TXString& name, const TXString& value, bool convertRecords);
    uint32_t AddParamPopup(const TXString& name, const TXString& value, bool convertRecords);
    uint32_t AddParamClassesPopUp(const TXString& name, const TXString& value, bool convertRecords);
    bool DeleteParam(const TXString& universalName);
    void DeleteParam(uint32_t index);

    // The entry of "Prm#" 128 when the format's plug-in carries it (empty past
    // its count), else the field's name.
    TXString GetParamLocalizedName(uint32_t index) const;

private:
    uint32_t AddParam(const TXString& name, const TRecordItem& item, bool convertRecords);
};

// The localized name of a parametric format or record (variable 1166), else
// the format's plain name; shared with the record wrapper.
TXString LocalizedFormatName(TQObjectHandle formatOrRecord, TQObjectHandle format);
// "Prm#" 128 belongs to a format when its entries name the format's fields
// (`fieldName` of each 0-based index, `fieldCount` of them) in order.
bool ParamDefsMatch(const std::vector<ParamResources::ParamEntry>& entries, uint32_t fieldCount,
                    const std::function<TXString(uint32_t)>& fieldName);
// Entry `index` of the format's own "Prm#" 128 (empty past its count); the
// field's name when the resource is absent or another plug-in's.
TXString LocalizedParamName(uint32_t index, uint32_t fieldCount,
                            const std::function<TXString(uint32_t)>& fieldName);
} // namespace QXFC::QXObjects
