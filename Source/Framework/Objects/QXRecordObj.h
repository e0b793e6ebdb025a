// A record (node type 48) attached to a drawing object: the field values of one
// instance of a record format, by 0-based index or by universal name.
#pragma once

#include "Framework/Objects/RecordFieldAccess.h"
#include "Framework/Objects/RecordParams.h"
#include "Framework/Objects/QXObject.h"

#include <cstdint>

namespace QXFC::QXObjects
{
class QXRecordObj : public QXObject, public TRecordParams<QXRecordObj, TRecordHandler, RecordSource>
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

private:
};
} // namespace QXFC::QXObjects
