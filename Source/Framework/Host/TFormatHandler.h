// Edits a record format: creates it, adds and deletes fields (keeping every
// record of the format in step with the new layout), reads and writes its
// default record, and attaches, removes and counts its records on objects.
#pragma once

#include "Framework/Host/TFormatBase.h"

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
    // The new number of fields, or 0 when the field could not be added (or a
    // record could not be given it).
    short AddField(const TXString& name, const TRecordItem& item, bool convertAllRecords);
    // Removes the field from the format, its default record and every record of
    // the format in the drawing.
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
    void Create(const TXString& name, bool isParametric);
    // Every record of this format the drawing holds, each once.
    std::vector<Handle> AllRecords() const;
    bool ConvertForAdd(Handle record, const TSmartFormat& oldLayout, short index, const TRecordItem& item);
    bool ConvertForDelete(Handle record, const TSmartFormat& oldLayout, short index);
};
