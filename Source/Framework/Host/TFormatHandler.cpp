/*
 * Implements TFormatHandler: finding or creating a named format together with its default record,
 * gathering the format's records across the drawing, and changing its layout. A layout change
 * edits a copy of the format block in a temporary handle. It then converts every affected record's
 * fields in module memory into the stored form of the new layout. Only after that are the format
 * and all records written in a single all-or-nothing pass through WriteAll. Field defaults live in
 * the default record (the record node hanging on the format) and are read and written through
 * TRecordHandler. Records attached to objects start as duplicates of it.
 */
#include "Framework/Host/TFormatHandler.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Host/HostHandles.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Host/RecordForms.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/Host/TRecordHandler.h"
#include "ObjectIteration.h"

#include <cstring>
#include <set>
#include <utility>

using namespace QXRecordNodes;

namespace
{
// The traversal that reaches the objects records hang on, and the SDK's wider one
// that reaches viewports.
constexpr short kRecordTraversal = 70;
constexpr short kViewportTraversal = 230;
constexpr short kViewportNode = 122;
constexpr short kViewportAuxNode = 123;
constexpr short kMaterialNode = 97;
constexpr short kRenderStyleNode = 106;
// Names are cut to 63 characters before lookup, numbering or storing.
constexpr int kNameLimit = 63;
// Caps the search for a free numbered name.
constexpr int kMaxNameNumber = 100000;

// Each visited handle is appended to the vector passed as env; CollectSDKObject does the same for
// the SDK's traversal.
void CollectObject(TQObjectHandle h, CallBackBlock*, void* env)
{
    static_cast<std::vector<Handle>*>(env)->push_back(h);
}

void CollectSDKObject(TQObjectHandle h, void* env)
{
    static_cast<std::vector<Handle>*>(env)->push_back(h);
}

// The whole traversal is collected before any object is examined; callers loop over this vector.
std::vector<Handle> ObjectsOfTraversal()
{
    std::vector<Handle> objects;
    HX_ForEachObject(gCBP, kRecordTraversal, &CollectObject, &objects);
    return objects;
}

// A temporary handle that goes with its scope.
class ScopedHandle
{
public:
    ScopedHandle() = default;
    // Disposes of the handle if one was ever put into h.
    ~ScopedHandle()
    {
        if (h != nullptr) HX_DisposeHandle(gCBP, h);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    Handle h = nullptr;
};

// `name` with "-n" appended, the name cut first so that the whole keeps the suffix
// within the name limit.
TXString Numbered(const TXString& name, int n)
{
    TXString suffix;
    suffix.Format("-%d", n);
    TXString numbered = name;
    // A suffix that would pass the limit costs the name its tail: a 63-character name with n = 2
    // is cut to 61 characters, then "-2" brings it back to 63.
    if (numbered.GetLength() + suffix.GetLength() > kNameLimit)
        numbered.Truncate(kNameLimit - suffix.GetLength());
    return numbered + suffix;
}
} // namespace

TFormatHandler::TFormatHandler(Handle format) : TFormatBase(format)
{
}

TFormatHandler::TFormatHandler(const TXString& name, bool isParametric)
{
    // Looked up as it would be stored, so that a long name finds the format it made.
    TXString freeName = name;
    if (freeName.GetLength() > kNameLimit) freeName.Truncate(kNameLimit);
    Handle named = AsObject(HX_GetNamedObject(gCBP, static_cast<const unsigned char*>(freeName)));
    // A format of that name is reused as it is; isParametric can only set the flag, never clear
    // it.
    if (named != nullptr && NodeTypeOf(named) == kFormatNode)
    {
        SetFormat(named);
        if (isParametric) SetIsParametric(true);
        return;
    }
    // When the name belongs to another kind of object, suffixes are tried in turn until the host
    // finds no object of that name: "Plan" taken gives "Plan-1", and "Plan-1" taken too gives
    // "Plan-2".
    if (named != nullptr)
    {
        const TXString base = freeName;
        // Bounded, so that a host answering every name cannot hold the module here.
        for (int n = 1;
             n <= kMaxNameNumber && HX_GetNamedObject(gCBP, static_cast<const unsigned char*>(freeName)) != 0;
             ++n)
            freeName = Numbered(base, n);
    }
    Create(freeName, isParametric);
}

TFormatHandler::~TFormatHandler() = default;

void TFormatHandler::Create(const TXString& name, bool isParametric)
{
    // The format block ends where the field list begins, so it holds no fields. Both the handle
    // and the block it refers to must exist.
    Handle format = AsObject(HX_NewDataObject(gCBP, nullptr, 0, CurrentFormatLayout().fieldListOffset));
    if (format == nullptr || *format == nullptr) return;
    TSmartFormat(format).Initialize();
    SetFormat(format);
    HX_SetObjectName(gCBP, format, static_cast<const unsigned char*>(name));
    Handle container =
        AsObject(HX_FindAuxObject(gCBP, AsObject(HX_GetDrawingHeader(gCBP)), kFormatContainerNode));
    // Without a format container, the format is named but stands in no container.
    if (container != nullptr) HX_AddObjectToContainer(gCBP, format, container);

    // The default record is sized up to its first field byte, so it holds no fields yet. It is
    // selected and made visible, hung on the format, and pointed at the format's reference; when
    // it cannot be made, the format still exists without one.
    Handle record = AsObject(HX_NewDataObject(gCBP, nullptr, 0, CurrentRecordLayout().firstByteOffset));
    if (record != nullptr && *record != nullptr)
    {
        TSmartRecord view(record);
        view.Initialize();
        HX_SelectObject(gCBP, record, 1);
        HX_SetVisibility(gCBP, record, 1);
        HX_AttachAuxObject(gCBP, record, format);
        view.SetFormatUsed(fFormatView.GetFormatReference());
    }
    if (isParametric) SetIsParametric(true);
    RefreshInfoPalette();
}

Handle TFormatHandler::DefaultRecord() const
{
    if (fFormat == nullptr) return nullptr;
    return AsObject(HX_FindAuxObject(gCBP, fFormat, kRecordNode));
}

std::vector<Handle> TFormatHandler::AllRecords() const
{
    std::vector<Handle> records;
    // The default record is put in seen first, so AllRecords never returns it even when some
    // object carries it; ChangeLayout adds it on its own.
    std::set<Handle> seen{DefaultRecord()};
    auto take = [&](Handle object)
    {
        for (Handle record : RecordsOn(object))
            if (seen.insert(record).second) records.push_back(record);
    };
    auto takeAuxOfType = [&](Handle owner, short type)
    {
        for (Handle a = AsObject(HX_FirstAuxObject(gCBP, owner)); a != nullptr;
             a = AsObject(HX_NextObject(gCBP, a)))
            if (NodeTypeOf(a) == type) take(a);
    };

    // Records are gathered from four places: objects of the record traversal, the drawing header's
    // viewport auxiliary nodes, the auxiliary nodes of each viewport the SDK traversal reaches,
    // and materials and render styles in the format container. seen keeps a record found in more
    // than one place from being listed twice.
    for (Handle object : ObjectsOfTraversal())
        take(object);
    Handle header = AsObject(HX_GetDrawingHeader(gCBP));
    takeAuxOfType(header, kViewportAuxNode);
    std::vector<Handle> visited;
    QXFC::SDK().ForEachObjectN(kViewportTraversal, &CollectSDKObject, &visited);
    for (Handle object : visited)
        if (NodeTypeOf(object) == kViewportNode) takeAuxOfType(object, kViewportAuxNode);
    Handle container = AsObject(HX_FindAuxObject(gCBP, header, kFormatContainerNode));
    for (Handle m = AsObject(HX_FirstMemberObj(gCBP, container)); m != nullptr;
         m = AsObject(HX_NextObject(gCBP, m)))
    {
        const short type = NodeTypeOf(m);
        if (type == kMaterialNode || type == kRenderStyleNode) take(m);
    }
    return records;
}

// Every block takes its new bytes or none does: the blocks that must grow do
// so first, and when one cannot, those already grown shrink back before any
// byte is written. A block the host will not shrink keeps only unused bytes
// after its texts, which the stored form allows.
bool TFormatHandler::WriteAll(const std::vector<PendingBlock>& blocks)
{
    // Each block grown in the first pass is kept with its old size, so a later failure can shrink
    // it back.
    std::vector<std::pair<Handle, int32_t>> grown;
    for (const PendingBlock& b : blocks)
    {
        const int32_t size = HandleSize(b.block);
        const auto wanted = static_cast<int32_t>(b.from + b.bytes.size());
        // A block already big enough is not touched in the first pass; the second pass sets its
        // final size.
        if (wanted <= size) continue;
        if (!HX_SetHandleSize(gCBP, b.block, wanted))
        {
            // Only the blocks grown so far are restored; any block after the failing one is still
            // untouched.
            for (const auto& [h, old] : grown)
                HX_SetHandleSize(gCBP, h, old);
            return false;
        }
        grown.emplace_back(b.block, size);
    }
    for (const PendingBlock& b : blocks)
    {
        // Each block's bytes go in from its own offset: 0 for the format block, the first field
        // byte for a record.
        if (!b.bytes.empty()) std::memcpy(*b.block + b.from, b.bytes.data(), b.bytes.size());
        HX_SetHandleSize(gCBP, b.block, static_cast<int32_t>(b.from + b.bytes.size()));
    }
    return true;
}

// Reads the record's fields under the current layout, lets `edit` add or remove one, and lays the
// fields out under the new layout. It queues the result to replace the record from its first field
// byte onward. It fails when the record does not hold the current layout's fields, or when a text
// or offset passes 16 bits under the new layout.
bool TFormatHandler::Converted(Handle record, const TSmartFormat& newLayout,
                               const std::function<void(std::vector<StoredField>&)>& edit,
                               std::vector<PendingBlock>& pending) const
{
    std::vector<StoredField> fields;
    if (!ReadStoredFields(record, fFormatView, fields)) return false;
    edit(fields);
    PendingBlock block{record, TSmartRecord(record).OffsetOfFirstByte(), {}};
    if (!StoredFieldBytes(fields, newLayout, block.bytes)) return false;
    pending.push_back(std::move(block));
    return true;
}

bool TFormatHandler::ChangeLayout(Handle newLayout, bool convertAllRecords,
                                  const std::function<void(std::vector<StoredField>&)>& edit)
{
    const TSmartFormat newView(newLayout);
    std::vector<PendingBlock> pending;
    // The whole new format block is copied into module memory and queued first, written from
    // offset 0. Because it is copied here, the caller's temporary handle can be disposed of
    // afterwards.
    pending.push_back({fFormat, 0, std::vector<char>(*newLayout, *newLayout + HandleSize(newLayout))});
    std::vector<Handle> records;
    // The default record is always converted, even when convertAllRecords is false.
    if (Handle defaultRecord = DefaultRecord()) records.push_back(defaultRecord);
    if (convertAllRecords)
        for (Handle record : AllRecords())
            records.push_back(record);
    // Every record is converted in module memory before any block changes: one
    // that cannot take the new layout leaves the format and all records as they were.
    for (Handle record : records)
        if (!Converted(record, newView, edit, pending)) return false;
    // A failed write leaves every block as it was, so the format keeps its old layout.
    if (!WriteAll(pending)) return false;
    RefreshInfoPalette();
    return true;
}

short TFormatHandler::AddField(const TXString& name, const TRecordItem& item, bool convertAllRecords)
{
    if (!fFormatView.Verify() || !CurrentFormatLayout().fieldsReadable) return 0;
    const int32_t oldSize = fFormatView.SizeOf();
    const short count = fFormatView.GetNumberOfFields();
    const short index = static_cast<short>(count + 1);
    // The new slot begins where the last one ends: a last field at offset 10 with an 8-byte slot
    // puts the new one at 18.
    const int32_t offset = count == 0 ? 0
                                      : fFormatView.GetFieldOffset(count) +
                                            TSmartFormat::FieldSize(fFormatView.GetFieldType(count));
    // The new slot must end within 16 bits of offset, and the count must not overflow a short.
    if (count == INT16_MAX || offset + TSmartFormat::FieldSize(item.GetType()) > 0xFFFF) return 0;

    ScopedHandle layout;
    // The format block is copied into a temporary handle, grown by one entry and the new entry
    // zeroed. The real format changes only if ChangeLayout succeeds.
    HX_PointerToHandle(gCBP, *fFormat, layout.h, oldSize);
    const int32_t entrySize = fFormatView.SizeOfFieldType();
    if (layout.h == nullptr || !HX_SetHandleSize(gCBP, layout.h, oldSize + entrySize)) return 0;
    std::memset(*layout.h + oldSize, 0, static_cast<std::size_t>(entrySize));
    TSmartFormat view(layout.h);
    view.SetNumberOfFields(index);
    view.SetFieldID(index, static_cast<short>(item.GetType()));
    // The offset stored is the view's own calculation; the one computed above only served the
    // bounds check.
    view.SetFieldOffset(index, view.CalcFieldOffset(index));
    uint8_t numStyle = 0;
    uint8_t accuracy = 0;
    item.GetNumStyle(numStyle, accuracy);
    view.SetFieldNumStyle(index, static_cast<uint16_t>(numStyle | accuracy << 8));
    view.SetFieldName(index, name.GetCharPtr());

    // The new field's value in every record is the item.
    StoredField added;
    // A text field keeps the item's text bytes, taken through a copy because the item is const.
    // Any other type gets a zeroed slot of its field size with the item's value written in.
    added.isText = TRecordItem::IsTextType(item.GetType());
    if (added.isText)
    {
        TRecordItem copy(item);
        char* bytes = nullptr;
        uint32_t length = 0;
        copy.GetFieldValue(bytes, length);
        if (bytes != nullptr) added.bytes.assign(bytes, bytes + length);
    }
    else
    {
        added.bytes.assign(static_cast<std::size_t>(TSmartFormat::FieldSize(item.GetType())), 0);
        if (!added.bytes.empty()) WriteFieldValue(added.bytes.data(), item);
    }
    const bool changed = ChangeLayout(
        layout.h, convertAllRecords, [&added](std::vector<StoredField>& fields) { fields.push_back(added); });
    return changed ? index : 0;
}

bool TFormatHandler::DeleteField(short index)
{
    // GetNumOfFields is 0 when fields cannot be read, so every index fails then.
    if (!fFormatView.Verify() || index < 1 || index > GetNumOfFields()) return false;
    const int32_t oldSize = fFormatView.SizeOf();
    ScopedHandle layout;
    HX_PointerToHandle(gCBP, *fFormat, layout.h, oldSize);
    if (layout.h == nullptr) return false;

    TSmartFormat view(layout.h);
    const short count = view.GetNumberOfFields();
    const int32_t slotSize = TSmartFormat::FieldSize(view.GetFieldType(index));
    const int32_t entrySize = view.SizeOfFieldType();
    // The later fields' offsets drop by the removed slot's size, so after removing an 8-byte slot
    // a field at 24 moves to 16. This is done before the entries are shifted, while each is still
    // at its old index.
    for (short later = static_cast<short>(index + 1); later <= count; ++later)
        view.SetFieldOffset(later, static_cast<uint16_t>(view.GetFieldOffset(later) - slotSize));
    // The later entries move up one place over the removed entry; the ranges overlap, hence
    // memmove.
    if (index < count)
        std::memmove(view.GetFieldPtr(index), view.GetFieldPtr(static_cast<short>(index + 1)),
                     static_cast<std::size_t>((count - index) * entrySize));
    view.SetNumberOfFields(static_cast<short>(count - 1));
    HX_SetHandleSize(gCBP, layout.h, oldSize - entrySize);

    // Every record of the format, as adding a field converts them: one left in
    // the old layout would be misread.
    return ChangeLayout(layout.h, true,
                        [index](std::vector<StoredField>& fields)
                        { fields.erase(fields.begin() + (index - 1)); });
}

bool TFormatHandler::GetFieldDefault(short index, TRecordItem& item) const
{
    Handle record = DefaultRecord();
    // Defaults are the default record's values, so a format without one has no defaults.
    return record != nullptr && TRecordHandler(record, fFormat).GetFieldObject(index, item, false);
}

bool TFormatHandler::SetFieldDefault(short index, const TRecordItem& item)
{
    Handle record = DefaultRecord();
    return record != nullptr && TRecordHandler(record, fFormat).SetFieldObject(index, item);
}

// An object that already carries a record of this format gets that record back rather than a
// second one. Otherwise a duplicate of the default record is hung on the object; nothing is
// attached when the format does not verify or has no default record.
Handle TFormatHandler::AttachRecordToObject(Handle object)
{
    if (object == nullptr || !fFormatView.Verify()) return nullptr;
    std::vector<Handle> existing = RecordsOn(object);
    if (!existing.empty()) return existing.front();
    Handle defaultRecord = DefaultRecord();
    if (defaultRecord == nullptr) return nullptr;
    Handle copy = AsObject(HX_DuplicateObject(gCBP, defaultRecord));
    if (copy == nullptr) return nullptr;
    HX_AttachAuxObject(gCBP, copy, object);
    RefreshInfoPalette();
    return copy;
}

void TFormatHandler::RemoveRecordFromObject(Handle object)
{
    // Removes every record of this format that the object carries, not only the first.
    for (Handle record : RecordsOn(object))
        HX_DeleteAuxObject(gCBP, record, object);
    RefreshInfoPalette();
}

void TFormatHandler::CountExistingRecords(int32_t& count) const
{
    count = 0;
    // Counts only records on objects of the record traversal; the viewport, material and
    // render-style records that AllRecords also gathers are not counted.
    for (Handle object : ObjectsOfTraversal())
        count += static_cast<int32_t>(RecordsOn(object).size());
}

void TFormatHandler::DeleteFormat()
{
    if (fFormat != nullptr) HX_DeleteObject(gCBP, fFormat, 1);
    // The handler is cleared after the delete, so later calls see no format.
    SetFormat(nullptr);
}
