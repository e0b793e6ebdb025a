#include "Framework/Tools/QXDataSerializer.h"

#include "BlockBytes.h"

#include <utility>
#include <vector>

namespace QXFC::Tools
{
namespace
{
constexpr uint32_t kHeaderBytes = 6; // identifier and size
constexpr uint32_t kCountBytes = 4;

// The size of one group record, children included.
uint32_t RecordSize(const QXDataSerializerGroup& group)
{
    uint32_t size = kHeaderBytes + kCountBytes;
    for (const QXDataSerializerValue& value : group.GetSlots())
        // A count of 0 would end the list: a value without bytes is left out like an empty slot.
        if (!value.IsVacant() && value.GetBytesCount() != 0) size += kCountBytes + value.GetBytesCount();
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
        size += RecordSize(*group.GetChildAt(i));
    return size;
}

// Writes one group record, in the same order RecordSize counts it; answers its size.
uint32_t SaveRecord(const QXDataSerializerGroup& group, uint8_t* buffer)
{
    uint8_t* cursor = buffer + kHeaderBytes;
    for (const QXDataSerializerValue& value : group.GetSlots())
    {
        const uint32_t count = value.GetBytesCount();
        if (value.IsVacant() || count == 0) continue;
        std::memcpy(cursor, &count, kCountBytes);
        if (count == 4)
            std::memcpy(cursor + kCountBytes, value.GetBytes(), 4); // the common long, copied as one word
        else
            std::memcpy(cursor + kCountBytes, value.GetBytes(), count);
        cursor += kCountBytes + count;
    }
    std::memset(cursor, 0, kCountBytes);
    cursor += kCountBytes;
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
        cursor += SaveRecord(*group.GetChildAt(i), cursor);
    const auto size = static_cast<uint32_t>(cursor - buffer);
    WriteAt<uint16_t>(buffer, 0, group.GetIdentifier());
    WriteAt<uint32_t>(buffer, 2, size);
    return size;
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

        target.ReserveValues(CountEntries(record, size));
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
    // The value entries of a record, counted ahead so that its slots are made
    // once; stops where the entries stop fitting, which reading then refuses.
    uint32_t CountEntries(const uint8_t* record, uint32_t size)
    {
        uint32_t entries = 0;
        for (uint32_t cursor = kHeaderBytes; size - cursor >= kCountBytes;)
        {
            const uint32_t count = Number<uint32_t>(record, cursor);
            cursor += kCountBytes;
            if (count == 0 || size - cursor < count) break;
            cursor += count;
            ++entries;
        }
        return entries;
    }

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

bool QXDataSerializer::WithinDepth(uint32_t limit, const char* store) const
{
    fRefusal.Clear();
    // Walked without recursion: the tree may be deeper than the stack.
    std::vector<std::pair<const QXDataSerializerGroup*, uint32_t>> pending{{fRoot.get(), 0}};
    while (!pending.empty())
    {
        const auto [group, depth] = pending.back();
        pending.pop_back();
        if (depth > limit)
        {
            fRefusal.Format("the groups nest deeper than %u levels below \"%s\", more than the %s holds",
                            static_cast<unsigned>(limit), fRoot->GetName().GetCharPtr(), store);
            return false;
        }
        for (uint32_t i = 0; i < group->GetChildCount(); ++i)
            pending.emplace_back(group->GetChildAt(i), depth + 1);
    }
    return true;
}

uint32_t QXDataSerializer::GetDataBytesCount() const
{
    if (!WithinDepth(kMaxImageDepth, "memory image")) return 0;
    return RecordSize(*fRoot);
}

uint32_t QXDataSerializer::SaveDataInMemory(void* buffer) const
{
    if (buffer == nullptr || !WithinDepth(kMaxImageDepth, "memory image")) return 0;
    return SaveRecord(*fRoot, static_cast<uint8_t*>(buffer));
}

bool QXDataSerializer::ReadDataFromMemory(const void* buffer, uint32_t size)
{
    if (buffer == nullptr) return false;
    // Read into a scratch root, so that a corrupt image leaves the tree (and the
    // byte order decided so far) as they were.
    const int32_t state = fContext.fState;
    if (size >= kHeaderBytes) fContext.SettleOrderFromRootSize(ReadAt<uint32_t>(buffer, 2), size);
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
