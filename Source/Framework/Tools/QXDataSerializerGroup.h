// A numbered, named group of a data serializer: an ordered list of value slots
// (a slot may be empty) and an ordered list of child groups, all owned.
#pragma once

#include "Framework/Tools/QXDataSerializerValue.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

namespace QXFC::Tools
{
class QXDataSerializerGroup
{
public:
    static constexpr uint32_t kNextSlot = 0xFFFFFFFF;

    // Named `name`, or "Gr<identifier in hexadecimal>" when it is null.
    QXDataSerializerGroup(QXDataSerializerContext& context, unsigned short id, const char* name);
    QXDataSerializerGroup(const QXDataSerializerGroup&) = delete;
    QXDataSerializerGroup& operator=(const QXDataSerializerGroup&) = delete;
    virtual ~QXDataSerializerGroup();

    QXDataSerializerContext& GetContext() const { return *fContext; }
    unsigned short GetIdentifier() const { return fIdentifier; }
    const TXString& GetName() const { return fName; }
    bool IsGroupIdentifier(unsigned short id) const { return fIdentifier == id; }

    // The new child stays owned by this group.
    QXDataSerializerGroup* CreateChildDataGroup(unsigned short id, const char* name = nullptr);
    // The first child whose identifier is `id` or whose name is `name` ignoring
    // case (a null name matches no name).
    QXDataSerializerGroup* FindChildDataGroup(unsigned short id, const char* name = nullptr) const;
    void FindChildDataGroups(std::vector<QXDataSerializerGroup*>& out, unsigned short id,
                             const char* name = nullptr) const;
    QXDataSerializerGroup* GetChildGroup(unsigned short id, const char* name = nullptr) const;

    // Stores a copy in slot `index` (kNextSlot: after the last), creating empty
    // slots up to it and replacing what was there. Unnamed, it is "Value<slots before>".
    void AddValue(const QXDataSerializerValue& value, uint32_t index = kNextSlot, const char* name = nullptr);
    // A copy (without name) of the first value named `name` ignoring case, else of
    // slot `index`, else a long 0.
    QXDataSerializerValue GetValue(uint32_t index, const char* name = nullptr) const;
    bool HasValue(uint32_t index, const char* name = nullptr) const;
    void ClearChildGroups();

    // The tree as it stands, for walkers (stores, image writer).
    uint32_t GetSlotCount() const { return static_cast<uint32_t>(fValues.size()); }
    // Null for an empty slot or one past the end. Adding a value may move the slots.
    const QXDataSerializerValue* GetSlot(uint32_t index) const
    {
        return index < fValues.size() && !fValues[index].IsVacant() ? &fValues[index] : nullptr;
    }
    QXDataSerializerValue* GetSlot(uint32_t index)
    {
        return index < fValues.size() && !fValues[index].IsVacant() ? &fValues[index] : nullptr;
    }
    // Every slot, empty ones too (IsVacant), for walkers that visit them all.
    const std::pmr::vector<QXDataSerializerValue>& GetSlots() const { return fValues; }
    uint32_t GetChildCount() const { return static_cast<uint32_t>(fChildren.size()); }
    QXDataSerializerGroup* GetChildAt(uint32_t index) const;

    // For the image reader: appends a raw-bytes value of an image's bytes.
    void AppendImageValue(const uint8_t* bytes, uint32_t count);
    // For the XML reader: appends a value read as text, its kind unknown, named
    // `name` (null: automatically).
    void AppendTextValue(const TXString& text, const char* name);
    // For the image reader: room for `values` more values.
    void ReserveValues(size_t values) { fValues.reserve(fValues.size() + values); }
    // Moves every value and child of `other` here, replacing this group's own.
    void TakeContentsOf(QXDataSerializerGroup& other);
    // Sets the identifier (the XML store gives it back to a group it re-creates).
    void SetIdentifier(unsigned short id) { fIdentifier = id; }

private:
    bool Matches(unsigned short id, const char* name) const;
    const QXDataSerializerValue* FindNamed(const char* name) const;

    QXDataSerializerContext* fContext;
    unsigned short fIdentifier;
    TXString fName;
    std::vector<std::unique_ptr<QXDataSerializerGroup>> fChildren;
    // The slots side by side; an empty one is vacant. Destroyed before the children.
    std::pmr::vector<QXDataSerializerValue> fValues;
};
} // namespace QXFC::Tools
