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
constexpr int kNameLimit = 63;
constexpr int kMaxNameNumber = 100000;

void CollectObject(TQObjectHandle h, CallBackBlock*, void* env)
{
    static_cast<std::vector<Handle>*>(env)->push_back(h);
}

void CollectSDKObject(TQObjectHandle h, void* env)
{
    static_cast<std::vector<Handle>*>(env)->push_back(h);
}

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
    if (named != nullptr && NodeTypeOf(named) == kFormatNode)
    {
        SetFormat(named);
        if (isParametric) SetIsParametric(true);
        return;
    }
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
    Handle format = AsObject(HX_NewDataObject(gCBP, nullptr, 0, CurrentFormatLayout().fieldListOffset));
    if (format == nullptr || *format == nullptr) return;
    TSmartFormat(format).Initialize();
    SetFormat(format);
    HX_SetObjectName(gCBP, format, static_cast<const unsigned char*>(name));
    Handle container =
        AsObject(HX_FindAuxObject(gCBP, AsObject(HX_GetDrawingHeader(gCBP)), kFormatContainerNode));
    if (container != nullptr) HX_AddObjectToContainer(gCBP, format, container);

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

bool TFormatHandler::ConvertForAdd(Handle record, const TSmartFormat& oldLayout, short index,
                                   const TRecordItem& item)
{
    TSmartRecord view(record);
    if (!view.Verify() || !ExpandRecord(record, oldLayout)) return false;
    const int32_t first = view.OffsetOfFirstByte();
    const int32_t type = fFormatView.GetFieldType(index);
    const int32_t offset = fFormatView.GetFieldOffset(index);
    const int32_t slotSize = TSmartFormat::FieldSize(type);
    const int32_t end = first + offset + slotSize;
    if (end > HandleSize(record) && !ResizeWorkingRecord(record, end))
    {
        CompactRecord(record, oldLayout);
        return false;
    }
    char* slot = *record + first + offset;
    std::memset(slot, 0, static_cast<std::size_t>(slotSize));

    Handle text = nullptr;
    if (TRecordItem::IsTextType(type))
    {
        TRecordItem copy(item);
        char* bytes = nullptr;
        uint32_t length = 0;
        copy.GetFieldValue(bytes, length);
        HX_PointerToHandle(gCBP, bytes, text, static_cast<int32_t>(length));
        if (text == nullptr || !SetSlotHandle(slot, text))
        {
            if (text != nullptr) HX_DisposeHandle(gCBP, text);
            CompactRecord(record, oldLayout);
            return false;
        }
    }
    else
        WriteFieldValue(slot, item);

    if (!CompactRecord(record, fFormatView))
    {
        if (text != nullptr) HX_DisposeHandle(gCBP, text);
        CompactRecord(record, oldLayout);
        return false;
    }
    return true;
}

short TFormatHandler::AddField(const TXString& name, const TRecordItem& item, bool convertAllRecords)
{
    if (!fFormatView.Verify() || !CurrentFormatLayout().fieldsReadable) return 0;
    const int32_t oldSize = fFormatView.SizeOf();
    const short count = fFormatView.GetNumberOfFields();
    const short index = static_cast<short>(count + 1);
    const int32_t offset = count == 0 ? 0
                                      : fFormatView.GetFieldOffset(count) +
                                            TSmartFormat::FieldSize(fFormatView.GetFieldType(count));
    if (count == INT16_MAX || offset + TSmartFormat::FieldSize(item.GetType()) > 0xFFFF) return 0;

    ScopedHandle oldLayout;
    HX_PointerToHandle(gCBP, *fFormat, oldLayout.h, oldSize);
    if (oldLayout.h == nullptr) return 0;
    const int32_t entrySize = fFormatView.SizeOfFieldType();
    if (!HX_SetHandleSize(gCBP, fFormat, oldSize + entrySize)) return 0;
    std::memset(*fFormat + oldSize, 0, static_cast<std::size_t>(entrySize));
    fFormatView.SetNumberOfFields(index);
    fFormatView.SetFieldID(index, static_cast<short>(item.GetType()));
    fFormatView.SetFieldOffset(index, fFormatView.CalcFieldOffset(index));
    uint8_t numStyle = 0;
    uint8_t accuracy = 0;
    item.GetNumStyle(numStyle, accuracy);
    SetFieldNumStyle(index, numStyle, accuracy);
    fFormatView.SetFieldName(index, name.GetCharPtr());

    const TSmartFormat oldView(oldLayout.h);
    Handle defaultRecord = DefaultRecord();
    if (defaultRecord != nullptr && !ConvertForAdd(defaultRecord, oldView, index, item))
    {
        // Without its default the field is not added at all.
        fFormatView.SetNumberOfFields(count);
        HX_SetHandleSize(gCBP, fFormat, oldSize);
        return 0;
    }
    bool allConverted = true;
    if (convertAllRecords)
        for (Handle record : AllRecords())
            allConverted = ConvertForAdd(record, oldView, index, item) && allConverted;
    RefreshInfoPalette();
    return allConverted ? index : 0;
}

bool TFormatHandler::ConvertForDelete(Handle record, const TSmartFormat& oldLayout, short index)
{
    TSmartRecord view(record);
    if (!view.Verify() || !ExpandRecord(record, oldLayout)) return false;
    const int32_t first = view.OffsetOfFirstByte();
    const int32_t oldArea = oldLayout.FieldAreaSize();
    const int32_t offset = oldLayout.GetFieldOffset(index);
    const int32_t slotSize = TSmartFormat::FieldSize(oldLayout.GetFieldType(index));
    char* slot = *record + first + offset;
    if (TRecordItem::IsTextType(oldLayout.GetFieldType(index)))
        if (Handle text = SlotHandle(slot)) HX_DisposeHandle(gCBP, text);
    if (offset + slotSize < oldArea)
        std::memmove(slot, slot + slotSize, static_cast<std::size_t>(oldArea - offset - slotSize));
    ResizeWorkingRecord(record, first + fFormatView.FieldAreaSize());
    return CompactRecord(record, fFormatView);
}

bool TFormatHandler::DeleteField(short index)
{
    if (!fFormatView.Verify() || index < 1 || index > GetNumOfFields()) return false;
    const int32_t oldSize = fFormatView.SizeOf();
    ScopedHandle oldLayout;
    HX_PointerToHandle(gCBP, *fFormat, oldLayout.h, oldSize);
    if (oldLayout.h == nullptr) return false;

    const short count = fFormatView.GetNumberOfFields();
    const int32_t slotSize = TSmartFormat::FieldSize(fFormatView.GetFieldType(index));
    const int32_t entrySize = fFormatView.SizeOfFieldType();
    for (short later = static_cast<short>(index + 1); later <= count; ++later)
        fFormatView.SetFieldOffset(later,
                                   static_cast<uint16_t>(fFormatView.GetFieldOffset(later) - slotSize));
    if (index < count)
        std::memmove(fFormatView.GetFieldPtr(index), fFormatView.GetFieldPtr(static_cast<short>(index + 1)),
                     static_cast<std::size_t>((count - index) * entrySize));
    fFormatView.SetNumberOfFields(static_cast<short>(count - 1));
    HX_SetHandleSize(gCBP, fFormat, oldSize - entrySize);

    const TSmartFormat oldView(oldLayout.h);
    if (Handle defaultRecord = DefaultRecord()) ConvertForDelete(defaultRecord, oldView, index);
    // Every record of the format, as adding a field converts them: one left in the
    // old layout would be misread.
    for (Handle record : AllRecords())
        ConvertForDelete(record, oldView, index);
    RefreshInfoPalette();
    return true;
}

bool TFormatHandler::GetFieldDefault(short index, TRecordItem& item) const
{
    Handle record = DefaultRecord();
    return record != nullptr && TRecordHandler(record, fFormat).GetFieldObject(index, item, false);
}

bool TFormatHandler::SetFieldDefault(short index, const TRecordItem& item)
{
    Handle record = DefaultRecord();
    return record != nullptr && TRecordHandler(record, fFormat).SetFieldObject(index, item);
}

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
    for (Handle record : RecordsOn(object))
        HX_DeleteAuxObject(gCBP, record, object);
    RefreshInfoPalette();
}

void TFormatHandler::CountExistingRecords(int32_t& count) const
{
    count = 0;
    for (Handle object : ObjectsOfTraversal())
        count += static_cast<int32_t>(RecordsOn(object).size());
}

void TFormatHandler::DeleteFormat()
{
    if (fFormat != nullptr) HX_DeleteObject(gCBP, fFormat, 1);
    SetFormat(nullptr);
}
