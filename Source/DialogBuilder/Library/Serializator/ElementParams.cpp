#include "ElementParams.h"

#include <cstring>

namespace DialogBuilder::Library::Serializator
{
namespace
{
char Fold(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool SameNoCase(std::string_view a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return i == a.size() && b[i] == 0;
}
} // namespace

void CElementParams::Add(const TXString& name, const TXString& value)
{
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
        if (SameNoCase(Name(param), name)) return &param;
    return nullptr;
}

void CElementParams::SetValue(const SParam& param, const TXString& value)
{
    // The old bytes stay unused: a value is replaced at most once (a UUID renamed).
    SParam& changed = fParams[static_cast<std::size_t>(&param - fParams.data())];
    changed.value = static_cast<uint32_t>(fTexts.size());
    changed.valueLength = value.GetLength();
    if (changed.valueLength > 0) fTexts.append(value.GetCharPtr(), changed.valueLength);
}

void CElementParams::ReadValue(const SParam& param, TXString& text) const
{
    if (param.valueLength == 0)
        text.Clear(true);
    else
        text.SetEqual(fTexts.data() + param.value, param.valueLength);
}

void CElementParams::Release()
{
    std::string().swap(fTexts);
    std::vector<SParam>().swap(fParams);
}

void FoldNoCase(std::string_view text, std::string& folded)
{
    folded.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        folded[i] = Fold(text[i]);
}
} // namespace DialogBuilder::Library::Serializator
