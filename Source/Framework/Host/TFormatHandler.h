// Edits a record format: creates it, adds and deletes fields (keeping every
// record of the format in step with the new layout), reads and writes its
// default record, and attaches, removes and counts its records on objects.
#pragma once

#include "Framework/Host/RecordForms.h"
#include "Framework/Host/TFormatBase.h"

#include <functional>
#include <vector>

class TFormatHandler : public TFormatBase
{
public:
    explicit TFormatHandler(Handle format);
    // The format of that name, created when no object has the name; when another
    // kind of object has it, the new format takes a free name ("name-1", "name-2" ...).
    explicit TFormatHandler(const TXString& name, bool isParametric = false);
    ~TFormatHandler() override;

    // Appends a field whose default value is the item; with `convertAllRecords`
    // every record of the format in the drawing gets the field and the value.
    // The new number of fields, or 0, with the format and every record
    // unchanged, when the field could not be added or a record could not be given it.
    short AddField(const TXString& name, const TRecordItem& item, bool convertAllRecords);
    // Removes the field from the format, its default record and every record of
    // the format in the drawing; false, with nothing changed, when one of them cannot take it.
    bool DeleteField(short index);

    bool GetFieldDefault(short index, TRecordItem& item) const;
    bool SetFieldDefault(short index, const TRecordItem& item);

    // The object's record of this format; a copy of the default record is
    // attached when it has none. Null when there is no default record to copy.
    Handle AttachRecordToObject(Handle object);
    void RemoveRecordFromObject(Handle object);
    // Records of this format on the objects the host's traversal reaches.
    void CountExistingRecords(int32_t& count) const;
    void DeleteFormat();

    Handle DefaultRecord() const;

private:
    // A block (the format or a record) with the bytes it is to hold from `from` on.
    struct PendingBlock
    {
        Handle block = nullptr;
        int32_t from = 0;
        std::vector<char> bytes;
    };

    void Create(const TXString& name, bool isParametric);
    // Every record of this format the drawing holds, each once.
    std::vector<Handle> AllRecords() const;
    // Gives the format the layout `newLayout` holds and converts its default record
    // (and with `convertAllRecords` every record of the format) by `edit` of their
    // fields: all of them, or none.
    bool ChangeLayout(Handle newLayout, bool convertAllRecords,
                      const std::function<void(std::vector<StoredField>&)>& edit);
    // The record's stored form under the new layout, added to `pending`.
    bool Converted(Handle record, const TSmartFormat& newLayout,
                   const std::function<void(std::vector<StoredField>&)>& edit,
                   std::vector<PendingBlock>& pending) const;
    // Every block takes its new bytes, or none does.
    static bool WriteAll(const std::vector<PendingBlock>& blocks);
};
