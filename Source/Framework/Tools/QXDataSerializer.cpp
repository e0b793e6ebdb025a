#include "Framework/Tools/QXDataSerializer.h"

#include "BlockBytes.h"

namespace QXFC::Tools
{
namespace
{
constexpr uint32_t kHeaderBytes = 6; // identifier and size
constexpr uint32_t kCountBytes = 4;

// Counts (null buffer) or writes one group record; both walks are the same, so
// the count always equals the bytes written.
uint32_t SaveRecord(const QXDataSerializerGroup& group, uint8_t* buffer)
{
    uint32_t cursor = kHeaderBytes;
    for (uint32_t i = 0; i < group.GetSlotCount(); ++i)
    {
        const QXDataSerializerValue* value = group.GetSlot(i);
        // A count of 0 would end the list: a value without bytes is left out like an empty slot.
        if (value == nullptr || value->GetBytesCount() == 0) continue;
        const uint32_t count = value->GetBytesCount();
        if (buffer != nullptr)
        {
            WriteAt<uint32_t>(buffer, cursor, count);
            std::memcpy(buffer + cursor + kCountBytes, value->GetBytes(), count);
        }
        cursor += kCountBytes + count;
    }
    if (buffer != nullptr) WriteAt<uint32_t>(buffer, cursor, 0);
    cursor += kCountBytes;
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
        cursor += SaveRecord(*group.GetChildAt(i), buffer != nullptr ? buffer + cursor : nullptr);
    if (buffer != nullptr)
    {
        WriteAt<uint16_t>(buffer, 0, group.GetIdentifier());
        WriteAt<uint32_t>(buffer, 2, cursor);
    }
    return cursor;
}

class ImageReader
{
public:
    explicit ImageReader(QXDataSerializerContext& context) : fContext(context) {}

    // Reads the record at `record` into `target`, using at most `limit` bytes.
    // The root's identifier is read but not applied.
    bool ReadRecord(QXDataSerializerGroup& target, const uint8_t* record, uint32_t limit, uint32_t depth)
    {
        if (depth > QXDataSerializer::kMaxImageDepth) return false;
        if (limit < kHeaderBytes) return false;
        Number<uint16_t>(record, 0); // decides the byte order when it can, as the writer's order shows
        const uint32_t size = Number<uint32_t>(record, 2);
        // The record must lie within the bytes there are and hold its end mark.
        if (size > limit || size < kHeaderBytes + kCountBytes) return false;

        uint32_t cursor = kHeaderBytes;
        for (;;)
        {
            if (size - cursor < kCountBytes) return false;
            const uint32_t count = Number<uint32_t>(record, cursor);
            cursor += kCountBytes;
            if (count == 0) break;
            if (size - cursor < count) return false;
            target.AppendImageValue(record + cursor, count);
            cursor += count;
        }
        while (cursor < size)
        {
            // A child needs its whole header before its size is read.
            if (size - cursor < kHeaderBytes) return false;
            const uint16_t id = Number<uint16_t>(record, cursor);
            const uint32_t childSize = Number<uint32_t>(record, cursor + 2);
            if (childSize > size - cursor) return false;
            QXDataSerializerGroup* child = target.CreateChildDataGroup(id);
            if (!ReadRecord(*child, record + cursor, childSize, depth + 1)) return false;
            cursor += childSize;
        }
        return true;
    }

private:
    template <class T> T Number(const uint8_t* record, uint32_t offset)
    {
        return fContext.EnsureSwappedBytes(ReadAt<T>(record, offset), eDataSerializerReading);
    }

    QXDataSerializerContext& fContext;
};
} // namespace

QXDataSerializer::QXDataSerializer(const char* name)
    : fRoot(std::make_unique<QXDataSerializerGroup>(fContext, 0, name != nullptr ? name : "MainGroup"))
{
}

QXDataSerializer::~QXDataSerializer() = default;

uint32_t QXDataSerializer::GetDataBytesCount() const
{
    return SaveRecord(*fRoot, nullptr);
}

uint32_t QXDataSerializer::SaveDataInMemory(void* buffer) const
{
    if (buffer == nullptr) return 0;
    return SaveRecord(*fRoot, static_cast<uint8_t*>(buffer));
}

bool QXDataSerializer::ReadDataFromMemory(const void* buffer, uint32_t size)
{
    if (buffer == nullptr) return false;
    // Read into a scratch root, so that a corrupt image leaves the tree (and the
    // byte order decided so far) as they were.
    const int32_t state = fContext.fState;
    QXDataSerializerGroup scratch(fContext, 0, nullptr);
    ImageReader reader(fContext);
    if (!reader.ReadRecord(scratch, static_cast<const uint8_t*>(buffer), size, 0))
    {
        fContext.fState = state;
        return false;
    }
    fRoot->TakeContentsOf(scratch);
    return true;
}
} // namespace QXFC::Tools
