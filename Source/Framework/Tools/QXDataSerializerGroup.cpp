/*
 * Holds a group's value slots in a vector using the context's memory and its children as owned
 * pointers. AddValue pads the list with vacant slots up to the wanted index, lookups match a child
 * by identifier or by case-insensitive name, and the image and XML readers fill a scratch group by
 * appending values and children before TakeContentsOf moves all of it into the real group.
 */
#include "Framework/Tools/QXDataSerializerGroup.h"

namespace QXFC::Tools
{
QXDataSerializerGroup::QXDataSerializerGroup(QXDataSerializerContext& context, unsigned short id,
                                             const char* name)
    : fContext(&context), fIdentifier(id), fValues(context.Memory())
{
    // A null name becomes "Gr" plus the identifier in hexadecimal, so identifier 26 gives "Gr1A".
    if (name != nullptr)
        fName = name;
    else
        fName.Format("Gr%X", static_cast<unsigned>(id));
}

QXDataSerializerGroup::~QXDataSerializerGroup()
{
    fValues.clear();
    fChildren.clear();
}

bool QXDataSerializerGroup::Matches(unsigned short id, const char* name) const
{
    // Either test is enough: a child with the same identifier matches even when its name differs.
    return fIdentifier == id || (name != nullptr && fName.CompareNoCase(name) == 0);
}

QXDataSerializerGroup* QXDataSerializerGroup::CreateChildDataGroup(unsigned short id, const char* name)
{
    fChildren.push_back(std::make_unique<QXDataSerializerGroup>(*fContext, id, name));
    return fChildren.back().get();
}

QXDataSerializerGroup* QXDataSerializerGroup::FindChildDataGroup(unsigned short id, const char* name) const
{
    for (const auto& child : fChildren)
        if (child->Matches(id, name)) return child.get();
    return nullptr;
}

void QXDataSerializerGroup::FindChildDataGroups(std::vector<QXDataSerializerGroup*>& out, unsigned short id,
                                                const char* name) const
{
    // The results replace what `out` held rather than adding to it.
    out.clear();
    for (const auto& child : fChildren)
        if (child->Matches(id, name)) out.push_back(child.get());
}

QXDataSerializerGroup* QXDataSerializerGroup::GetChildGroup(unsigned short id, const char* name) const
{
    return FindChildDataGroup(id, name);
}

void QXDataSerializerGroup::AddValue(const QXDataSerializerValue& value, uint32_t index, const char* name)
{
    const auto before = static_cast<uint32_t>(fValues.size());
    QXDataSerializerValue copy(value); // before the slots move: `value` may be one of them
    // The automatic name counts the slots before the call, not the index. With 3 slots, an unnamed
    // value stored at index 7 is named from 3.
    if (name != nullptr)
        copy.SetName(name);
    else
        copy.SetAutomaticName(before);
    if (index == kNextSlot) index = before;
    if (index >= fValues.size())
    {
        // With 3 slots and index 7, slots 3 to 7 are added as vacant, and slot 7 is then
        // overwritten by the copy.
        while (fValues.size() <= index)
            fValues.emplace_back(*fContext).fVacant = true;
    }
    fValues[index].TakeAll(std::move(copy));
}

const QXDataSerializerValue* QXDataSerializerGroup::FindNamed(const char* name) const
{
    if (name == nullptr) return nullptr;
    // Vacant slots and unnamed values are never matched by name.
    for (const auto& value : fValues)
        if (!value.IsVacant() && !value.GetName().IsEmpty() && value.GetName().CompareNoCase(name) == 0)
            return &value;
    return nullptr;
}

QXDataSerializerValue QXDataSerializerGroup::GetValue(uint32_t index, const char* name) const
{
    if (const QXDataSerializerValue* named = FindNamed(name)) return *named;
    if (const QXDataSerializerValue* slot = GetSlot(index)) return *slot;
    return QXDataSerializerValue(*fContext, 0L);
}

bool QXDataSerializerGroup::HasValue(uint32_t index, const char* name) const
{
    // True for any index below the slot count, even a vacant slot, which GetValue would answer
    // with a long 0.
    return FindNamed(name) != nullptr || index < fValues.size();
}

void QXDataSerializerGroup::ClearChildGroups()
{
    fValues.clear();
    fChildren.clear();
}

QXDataSerializerGroup* QXDataSerializerGroup::GetChildAt(uint32_t index) const
{
    return index < fChildren.size() ? fChildren[index].get() : nullptr;
}

void QXDataSerializerGroup::AppendImageValue(const uint8_t* bytes, uint32_t count)
{
    const auto slot = static_cast<uint32_t>(fValues.size());
    // The value is given its own position, so an automatic name matches the slot it landed in.
    fValues.emplace_back(*fContext).SetFromImage(bytes, count, slot);
}

void QXDataSerializerGroup::AppendTextValue(const TXString& text, const char* name)
{
    const auto slot = static_cast<uint32_t>(fValues.size());
    fValues.emplace_back(*fContext).SetFromText(text, name, slot);
}

void QXDataSerializerGroup::TakeContentsOf(QXDataSerializerGroup& other)
{
    fValues = std::move(other.fValues);
    fChildren = std::move(other.fChildren);
    // Cleared explicitly, so `other` is left empty whatever its moved-from vectors still hold.
    other.fValues.clear();
    other.fChildren.clear();
}
} // namespace QXFC::Tools
