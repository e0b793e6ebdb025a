/*
 * Keeps one item per parameter name for a dialog that edits several parametric objects at once.
 * Names are matched without regard to case. InitFromParametricObject fills the items from a
 * reference object and makes it the host. SetFlagsParameter then marks the bit-flag parameters
 * against that object. CompareToParametricObject runs once per other selected object and can only
 * clear determinate states. The dialog reads and sets values and states by key, and
 * UpdateParametric finally writes the edited values into each object that is not the host.
 */
#include "QXSelectionSupport.h"

#include "Framework/Objects/QXParametricObj.h"

namespace QXFC::Tools
{
using QXObjects::QXParametricObj;

QXSelectionSupport::SSelectionInfo* QXSelectionSupport::Find(const TXString& key)
{
    // An empty key never matches, so bindings with an empty key stay out of multiple selection.
    // The lookup follows the map's case-insensitive order, so keys that differ only in case find
    // the same item.
    if (key.GetLength() == 0) return nullptr;
    const auto found = fItems.find(key);
    return found != fItems.end() ? &found->second : nullptr;
}

const QXSelectionSupport::SSelectionInfo* QXSelectionSupport::Find(const TXString& key) const
{
    // Reuses the non-const lookup, which only reads the map.
    return const_cast<QXSelectionSupport*>(this)->Find(key);
}

bool QXSelectionSupport::SetHostObject(TQObjectHandle h)
{
    if (fHostObject != nullptr) return false;
    fHostObject = h;
    return true;
}

bool QXSelectionSupport::InitFromParametricObject(TQObjectHandle h)
{
    // The items are cleared before the check, so a handle that is not parametric leaves the
    // support empty, and later Compare and Update calls return false. The host object is changed
    // only on success.
    fItems.clear();
    if (!QXParametricObj::IsParametricObject(h)) return false;
    fHostObject = h;
    const QXParametricObj object(h);
    for (uint32_t i = 0; i < object.GetParamsCount(); ++i)
    {
        SSelectionInfo info;
        info.name = object.GetParamName(i);
        info.value = object.GetParamValue(i);
        // emplace keeps the first item under a name. A later parameter whose name differs only in
        // case is dropped, because the map's order treats the two names as equal.
        fItems.emplace(info.name, info);
    }
    return true;
}

bool QXSelectionSupport::CompareToParametricObject(TQObjectHandle h)
{
    // The host is skipped because the items already hold its values. Without items there is
    // nothing to compare.
    if (!QXParametricObj::IsParametricObject(h) || h == fHostObject || fItems.empty()) return false;
    const QXParametricObj object(h);
    for (uint32_t i = 0; i < object.GetParamsCount(); ++i)
    {
        SSelectionInfo* info = Find(object.GetParamName(i));
        if (info == nullptr) continue;
        // Values compare without regard to case. Nothing here sets determinate back to true, so
        // one differing object marks the parameter for good.
        if (object.GetParamValue(i).CompareNoCase(info->value) != 0) info->determinate = false;
        // Bit checks run only after SetFlagsParameter; before that isFlags is false and flagBits
        // is empty.
        if (!info->isFlags || info->flagBits.empty()) continue;
        // Example: flagsValue 0b0101, object value 0b0100, bits {1, 4}. The XOR is 0b0001, so bit
        // 1 is cleared from determinateFlags and bit 4 is kept.
        const auto v = static_cast<uint32_t>(object.GetParamLong(i));
        // A bit that differs in any object stays indeterminate: a later object
        // that agrees with the reference must not make it determinate again.
        for (uint32_t bit : info->flagBits)
            if ((info->flagsValue ^ v) & bit) info->determinateFlags &= ~bit;
    }
    return true;
}

bool QXSelectionSupport::UpdateValuesFromParametricObject(TQObjectHandle h)
{
    // Unlike Compare, this does not skip the host. Only the stored values change; the determinate
    // and edited states stay as they are.
    if (!QXParametricObj::IsParametricObject(h) || fItems.empty()) return false;
    const QXParametricObj object(h);
    for (uint32_t i = 0; i < object.GetParamsCount(); ++i)
    {
        SSelectionInfo* info = Find(object.GetParamName(i));
        if (info == nullptr) continue;
        info->value = object.GetParamValue(i);
        if (info->isFlags) info->flagsValue = static_cast<uint32_t>(object.GetParamLong(i));
    }
    return true;
}

bool QXSelectionSupport::UpdateParametric(TQObjectHandle h)
{
    // Writing into the host is skipped, and with no items nothing is written.
    if (!QXParametricObj::IsParametricObject(h) || h == fHostObject || fItems.empty()) return false;
    QXParametricObj object(h);
    bool written = false;
    for (const auto& [name, info] : fItems)
    {
        const uint32_t index = object.GetParamIndex(name);
        // Items whose name the object lacks are passed over, so objects with different parameter
        // sets can share one selection.
        if (index == QXObjects::kNoParam) continue;
        if (info.isFlags && !info.flagBits.empty())
        {
            // Flags merge bit by bit: edited bits take the stored value and the others keep the
            // object's. Example: object 0b1010, flagsValue 0b0101, editedFlags 0b0001, bits {1,
            // 2}. Bit 1 becomes 1 and bit 2 is kept, giving 0b1011.
            auto v = static_cast<uint32_t>(object.GetParamLong(index));
            for (uint32_t bit : info.flagBits)
                if (info.editedFlags & bit) v = (v & ~bit) | (info.flagsValue & bit);
            // The flag number is written back even when no bit was edited; the value is then
            // unchanged.
            object.SetParamLong(index, static_cast<int32_t>(v));
        }
        else if (info.edited)
        {
            object.SetParamValue(index, info.value);
            written = true;
        }
    }
    return written;
}

bool QXSelectionSupport::IsDeterminate(const TXString& key, bool& answer, uint32_t flags) const
{
    answer = true;
    const SSelectionInfo* info = Find(key);
    if (info == nullptr) return false;
    // With a nonzero mask on a flag parameter, the answer is true when any masked bit is
    // determinate. For example, determinateFlags 0b0010 with flags 0b0011 gives true. Otherwise
    // the whole-parameter state answers.
    answer = info->isFlags && flags != 0 ? (info->determinateFlags & flags) != 0 : info->determinate;
    return true;
}

bool QXSelectionSupport::SetDeterminate(const TXString& key, bool value, uint32_t flags)
{
    if (SSelectionInfo* info = Find(key))
    {
        // The whole-parameter state is set even when a mask is given. The result is true whether
        // or not the key exists.
        info->determinate = value;
        if (info->isFlags && flags != 0)
            info->determinateFlags =
                value ? (info->determinateFlags | flags) : (info->determinateFlags & ~flags);
    }
    return true;
}

bool QXSelectionSupport::IsEdited(const TXString& key, bool& answer, uint32_t flags) const
{
    answer = true;
    const SSelectionInfo* info = Find(key);
    if (info == nullptr) return false;
    // Same rule as IsDeterminate, applied to the edited state and editedFlags.
    answer = info->isFlags && flags != 0 ? (info->editedFlags & flags) != 0 : info->edited;
    return true;
}

bool QXSelectionSupport::SetEdited(const TXString& key, bool value, uint32_t flags)
{
    if (SSelectionInfo* info = Find(key))
    {
        info->edited = value;
        if (info->isFlags && flags != 0)
            info->editedFlags = value ? (info->editedFlags | flags) : (info->editedFlags & ~flags);
    }
    return true;
}

bool QXSelectionSupport::GetValue(const TXString& key, TXString& value) const
{
    // Cleared first, so an unknown key leaves value empty.
    value.Clear();
    const SSelectionInfo* info = Find(key);
    if (info == nullptr) return false;
    value = info->value;
    return true;
}

bool QXSelectionSupport::Setvalue(const TXString& key, const TXString& value)
{
    // An unknown key is ignored, and the result is still true.
    if (SSelectionInfo* info = Find(key)) info->value = value;
    return true;
}

bool QXSelectionSupport::AddItem(const TXString& key, const TXString& value, bool determinate, bool edited)
{
    // The check uses the case-insensitive order, so a key that differs only in case counts as
    // present and nothing changes. New items start without flag state.
    if (fItems.count(key) != 0) return false;
    SSelectionInfo info;
    info.name = key;
    info.determinate = determinate;
    info.edited = edited;
    info.value = value;
    fItems.emplace(key, info);
    return true;
}

bool QXSelectionSupport::KeyExists(const TXString& key) const
{
    return Find(key) != nullptr;
}

bool QXSelectionSupport::SetFlagsParameter(TQObjectHandle h, const TXString& key,
                                           const std::vector<uint32_t>& bits)
{
    SSelectionInfo* info = Find(key);
    if (info == nullptr) return false;
    info->isFlags = true;
    // Reads the parameter's current number from h by name, leaving the item's text value
    // untouched. Later bit comparisons and merges measure against this number.
    info->flagsValue = static_cast<uint32_t>(QXParametricObj(h).GetParamLong(key));
    info->flagBits = bits;
    // Every listed bit agrees until an object differs in it.
    for (uint32_t bit : bits)
        info->determinateFlags |= bit;
    return true;
}
} // namespace QXFC::Tools
