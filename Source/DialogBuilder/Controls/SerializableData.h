// Data kept in a host data object as a data-serializer memory image behind 44
// bytes that belong to the host.
#pragma once

#include "QXTypes.h"

#include <cstdint>

namespace QXFC::Tools
{
class QXDataSerializer;
}

namespace DialogBuilder::Controls
{
class CSerializableData
{
public:
    // The bytes of a data object before the image: the host's, never touched.
    static constexpr uint32_t kReservedBytes = 44;

    virtual ~CSerializableData() = default;

    // Writes the object's groups and values into the serializer's root group.
    virtual void SaveData(QXFC::Tools::QXDataSerializer& serializer) const = 0;
    virtual bool ReadData(QXFC::Tools::QXDataSerializer& serializer) = 0;

    // Replaces the owner's data objects of the tag by one holding this image. The
    // old ones go only once the new one is written, so a refused save keeps them.
    bool SaveAuxData(TQObjectHandle owner, uint32_t tag) const;
    // False when the owner has no data object of the tag, or one too short to hold an image.
    bool ReadAuxData(TQObjectHandle owner, uint32_t tag);
    // The owner's first data object of the tag that can hold an image; null for none.
    static TQObjectHandle FindAuxData(TQObjectHandle owner, uint32_t tag);

    uint32_t GetDataSize() const;
    // `buffer` holds GetDataSize() bytes.
    void SaveInMemory(void* buffer) const;
    bool ReadFromMemory(const void* buffer, uint32_t size);
};
} // namespace DialogBuilder::Controls
