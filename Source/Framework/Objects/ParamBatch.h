// Reads and writes many parameters of one parametric object as its own
// GetParamValue and SetParamValue would one after another, under one check of
// its format and record: values are taken from the record's bytes, and the
// texts written are laid out into the record once, at Commit, where each write
// through the object lays the whole record out again. Falls back to the
// object's own reads and writes when a check fails. Nothing may write to the
// object by other ways while a batch is open.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Host/FieldNameIndex.h"
#include "Framework/Host/TSmartFormat.h"
#include "Framework/Objects/FieldTable.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Objects/RecordFieldAccess.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QXFC::QXObjects
{
class ParamBatch : private FieldSource
{
public:
    explicit ParamBatch(QXParametricObj& object);
    ~ParamBatch() override;
    ParamBatch(const ParamBatch&) = delete;
    ParamBatch& operator=(const ParamBatch&) = delete;

    uint32_t Count() const;
    int32_t GetStyle(uint32_t index) const;
    TXString GetValue(uint32_t index) const;
    // The same into a text of the caller's, its buffer kept.
    void ReadValue(uint32_t index, TXString& text) const;
    // False when refused at once (no such field, or text its type does not
    // take); a text can still be refused at Commit (the record cannot hold it).
    bool SetValue(uint32_t index, const TXString& value);
    // As the object's typed writes; a text is refused only at Commit.
    void SetReal(uint32_t index, double value);
    void SetLong(uint32_t index, int32_t value);
    void SetBool(uint32_t index, bool value);
    void SetString(uint32_t index, const TXString& value);
    // As GetParamIndexByUnivName, with no text made for the name.
    uint32_t IndexOf(const char* name) const;
    // Whether reads and writes go to the record's bytes. Only then do the
    // table's fields (`Fields`) name the indexes IndexOf gives (field - 1).
    bool Checked() const { return mChecked; }
    const std::vector<short>& Fields(FieldTable& table) const { return table.In(mIndex); }
    // Writes what was set; gives the indexes refused then, in the order set.
    std::vector<uint32_t> Commit();

private:
    int32_t Style(short field) const override;
    bool Read(short field, TRecordItem& item) const override;
    bool Write(short field, const TRecordItem& item) override;
    bool Written(short field) const;

    QXParametricObj& mObject;
    TQObjectHandle mRecord = nullptr;
    TQObjectHandle mFormat = nullptr;
    std::shared_ptr<const FieldNameIndex> mIndex;
    int32_t mSize = 0;
    int32_t mFirst = 0;
    // False when a check failed: every read and write is then the object's own.
    bool mChecked = false;
    // Written, not yet in the record. Their storage passes from batch to batch:
    // a control makes several, and a block of a kilobyte or more makes the
    // allocator sweep its small free blocks first.
    std::vector<short> mFields;
    std::vector<TRecordItem> mItems;
};
} // namespace QXFC::QXObjects
