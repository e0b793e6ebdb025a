// Reads many parameters of one parametric object under one check of its format
// and record: the field list comes from the format's shared index and every value
// from the record's bytes, where a read through the object checks both again per field.
// Each read answers as the object's own read of the same name does. Good while
// the record is unchanged: make another after writing to the object.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Host/FieldNameIndex.h"
#include "Framework/Host/TSmartFormat.h"
#include "Framework/Objects/FieldTable.h"
#include "Framework/Objects/QXParametricObj.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QXFC::QXObjects
{
class ParamReader
{
public:
    explicit ParamReader(const QXParametricObj& object);

    // Names are looked up as they are, with no text made for them.
    int32_t GetParamLong(const char* name) const;
    bool GetParamBool(const char* name) const;
    double GetParamReal(const char* name) const;
    TXString GetParamString(const char* name) const;
    // The same into a text of the caller's, its buffer kept.
    void ReadParamString(const char* name, TXString& text) const;

    // Whether the reads come from the record's bytes. Only then do the reads by
    // field number below answer, each as the read of the field's name does; the
    // numbers are those `table` gives for this reader's format.
    bool Checked() const { return mChecked; }
    const std::vector<short>& Fields(FieldTable& table) const;
    int32_t GetLong(short field) const;
    bool GetBool(short field) const;
    double GetReal(short field) const;
    void ReadString(short field, TXString& text) const;

private:
    template <class T> T Get(short field) const;
    // The field's slot in the record and its type; null where the object's read
    // would fail (no such field, or the slot lies outside the record).
    const char* Slot(short field, int32_t& type) const;

    const QXParametricObj& mObject;
    TQObjectHandle mRecord = nullptr;
    std::shared_ptr<const FieldNameIndex> mIndex;
    int32_t mSize = 0;
    int32_t mFirst = 0;
    // False when a check failed: every read is then the object's own.
    bool mChecked = false;
};
} // namespace QXFC::QXObjects
