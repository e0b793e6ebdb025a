/*
 * Keeps each parameter as offsets into one shared text, so the offsets stay valid as it grows. Add
 * appends the name and then the value, and records where each starts. SetValue appends a new value
 * and repoints the entry. Find and ReadValue read back through the offsets.
 */
#include "ElementParams.h"

#include "Framework/Base/StringCaseCompare.h"

#include <cstring>

namespace DialogBuilder::Library::Serializator
{
void CElementParams::Add(const TXString& name, const TXString& value)
{
    // A null name is stored as empty.
    const char* nameText = name.GetCharPtr() != nullptr ? name.GetCharPtr() : "";
    SParam param;
    param.name = static_cast<uint32_t>(fTexts.size());
    param.nameLength = static_cast<uint32_t>(std::strlen(nameText));
    fTexts.append(nameText, param.nameLength);
    param.value = static_cast<uint32_t>(fTexts.size());
    param.valueLength = value.GetLength();
    if (param.valueLength > 0) fTexts.append(value.GetCharPtr(), param.valueLength);
    fParams.push_back(param);
}

const CElementParams::SParam* CElementParams::Find(const char* name) const
{
    for (const SParam& param : fParams)
    {
        // Stored names hold no zero, so `name` matches only where it ends with them.
        const std::string_view given = Name(param);
        // A stored "id" matches "ID" but not "IDs", since the byte after the compared length must
        // end `name`.
        if (strnicmp(given.data(), name, static_cast<uint32_t>(given.size())) == 0 && name[given.size()] == 0)
            return &param;
    }
    return nullptr;
}

void CElementParams::SetValue(const SParam& param, const TXString& value)
{
    // The old bytes stay unused: a value is replaced at most once (a UUID renamed,
    // an ID written plainly).
    SParam& changed = fParams[static_cast<std::size_t>(&param - fParams.data())];
    changed.value = static_cast<uint32_t>(fTexts.size());
    changed.valueLength = value.GetLength();
    if (changed.valueLength > 0) fTexts.append(value.GetCharPtr(), changed.valueLength);
}

void CElementParams::ReadValue(const SParam& param, TXString& text) const
{
    // An empty value clears the text rather than reading at its offset.
    if (param.valueLength == 0)
        text.Clear(true);
    else
        text.SetEqual(fTexts.data() + param.value, param.valueLength);
}

void FoldNoCase(std::string_view text, std::string& folded)
{
    // "abc1" becomes "ABC1", and other bytes stay as they are.
    folded.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        folded[i] = static_cast<char>(FoldUpperASCII(static_cast<unsigned char>(text[i])));
}
} // namespace DialogBuilder::Library::Serializator
