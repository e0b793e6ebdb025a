// The parameters of one control as a layout file gives them, in the file's
// order. Every name and value lies in one text, so that a control read costs
// two blocks, not a table node of two texts per parameter.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DialogBuilder::Library::Serializator
{
class CElementParams
{
public:
    struct SParam
    {
        uint32_t name = 0;
        uint32_t nameLength = 0;
        uint32_t value = 0;
        uint32_t valueLength = 0;
    };

    // A name is kept up to its first zero, as names compare; a value whole.
    void Add(const TXString& name, const TXString& value);
    // The first parameter of the name, ASCII letters of either case alike; null for none.
    const SParam* Find(const char* name) const;
    void SetValue(const SParam& param, const TXString& value);

    const std::vector<SParam>& Params() const { return fParams; }
    std::string_view Name(const SParam& param) const
    {
        return {fTexts.data() + param.name, param.nameLength};
    }
    std::string_view Value(const SParam& param) const
    {
        return {fTexts.data() + param.value, param.valueLength};
    }
    // The value as a text of the caller's, its buffer kept.
    void ReadValue(const SParam& param, TXString& text) const;

private:
    std::string fTexts;
    std::vector<SParam> fParams;
};

// `text` with ASCII lower-case letters made upper case, into `folded`.
void FoldNoCase(std::string_view text, std::string& folded);
} // namespace DialogBuilder::Library::Serializator
