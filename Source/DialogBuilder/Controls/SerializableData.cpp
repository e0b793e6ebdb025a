/*
 * Stores an object's serialized image in a tagged data object attached to an owner, after
 * kReservedBytes of header, and reads it back. SaveAuxData writes a fresh object before removing
 * the old ones, so a failed write leaves the stored image in place. FindAuxData and ReadAuxData
 * accept only objects at least kReservedBytes long.
 */
#include "SerializableData.h"

#include "Framework/Host/HostHandles.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Tools/QXDataSerializer.h"

namespace DialogBuilder::Controls
{
using QXFC::Tools::QXDataSerializer;

namespace
{
TQObjectHandle NextOfTag(TQObjectHandle h, uint32_t tag)
{
    // Steps to the object after h first, so the search starts past h.
    return AsObject(HX_NextDataObject(gCBP, AsObject(HX_NextObject(gCBP, h)), tag));
}
} // namespace

bool CSerializableData::SaveAuxData(TQObjectHandle owner, uint32_t tag) const
{
    if (owner == nullptr) return false;
    QXDataSerializer serializer;
    SaveData(serializer);
    const uint32_t size = serializer.GetDataBytesCount();
    if (size == 0) return false; // a tree without an image keeps the stored one
    const TQObjectHandle fresh = AsObject(HX_NewDataObject(gCBP, owner, tag, kReservedBytes + size));
    if (fresh == nullptr) return false;
    // Rejects a handle with no memory or one smaller than asked for, and removes it again.
    if (*fresh == nullptr || HandleSize(fresh) < static_cast<int32_t>(kReservedBytes + size))
    {
        HX_DeleteAuxObject(gCBP, fresh, owner);
        return false;
    }
    serializer.SaveDataInMemory(*fresh + kReservedBytes);

    // At most one remains: the one just written.
    for (TQObjectHandle h = AsObject(HX_FindDataObject(gCBP, owner, tag)); h != nullptr;)
    {
        if (h == fresh)
        {
            h = NextOfTag(h, tag);
            continue;
        }
        HX_DeleteAuxObject(gCBP, h, owner);
        h = AsObject(HX_FindDataObject(gCBP, owner, tag));
    }
    return true;
}

TQObjectHandle CSerializableData::FindAuxData(TQObjectHandle owner, uint32_t tag)
{
    if (owner == nullptr) return nullptr;
    const TQObjectHandle h = AsObject(HX_FindDataObject(gCBP, owner, tag));
    if (h == nullptr || *h == nullptr || HandleSize(h) < static_cast<int32_t>(kReservedBytes)) return nullptr;
    return h;
}

bool CSerializableData::ReadAuxData(TQObjectHandle owner, uint32_t tag)
{
    const TQObjectHandle h = FindAuxData(owner, tag);
    if (h == nullptr) return false;
    // FindAuxData ensured at least kReservedBytes, so a header-only object gives a size of 0.
    const auto size = static_cast<uint32_t>(HandleSize(h)) - kReservedBytes;
    return ReadFromMemory(*h + kReservedBytes, size);
}

uint32_t CSerializableData::GetDataSize() const
{
    QXDataSerializer serializer;
    // Serializes the whole object just to count its bytes.
    SaveData(serializer);
    return serializer.GetDataBytesCount();
}

void CSerializableData::SaveInMemory(void* buffer) const
{
    QXDataSerializer serializer;
    SaveData(serializer);
    serializer.SaveDataInMemory(buffer);
}

bool CSerializableData::ReadFromMemory(const void* buffer, uint32_t size)
{
    QXDataSerializer serializer;
    // A null buffer or a failed parse returns false without calling ReadData.
    if (buffer == nullptr || !serializer.ReadDataFromMemory(buffer, size)) return false;
    return ReadData(serializer);
}
} // namespace DialogBuilder::Controls
