/*
 * Turns argument texts from the layout into script text. NumericArgument trims blanks, then picks
 * by the first character: a "$" identifier, a "#" width-group variable, or a number that
 * NormalisedNumber checks and rewrites.
 */
#include "ScriptArguments.h"

#include "DialogBuilder/Library/KXExporter/ScriptText.h"

#include <cctype>
#include <string>

namespace DialogBuilder::Library::KXExporter
{
namespace
{
// "[+-]digits[.digits]" or "[+-].digits", as both target languages read it:
// Python refuses leading zeros and Kestrin a bare ".5", so both are normalised.
bool NormalisedNumber(const std::string& text, std::string& out)
{
    std::size_t i = 0;
    std::string sign;
    // A "+" sign is dropped and a "-" kept.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? "-" : "";
    std::string whole, fraction;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        whole += text[i++];
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            fraction += text[i++];
        if (fraction.empty()) return false;
    }
    // A lone sign or an empty text has no digits and is refused, as are trailing letters, so "1e3"
    // fails.
    if (i != text.size() || (whole.empty() && fraction.empty())) return false;
    const auto first = whole.find_first_not_of('0');
    // Leading zeros go, and an all-zero or missing whole part becomes "0". So "-007.50" gives
    // "-7.50" and "+.5" gives "0.5".
    whole = first == std::string::npos ? "0" : whole.substr(first);
    out = sign + whole + (fraction.empty() ? "" : "." + fraction);
    return true;
}
} // namespace

bool IsUsableIdentifier(const TXString& name)
{
    return name.GetLength() != 0 && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           !CIdentifierMap::IsReserved(name.GetCharPtr());
}

TXString NumericArgument(const TXString& text, const TXString& fallback)
{
    std::string trimmed = text.GetCharPtr();
    const auto begin = trimmed.find_first_not_of(" \t");
    const auto end = trimmed.find_last_not_of(" \t");
    // Only blanks and tabs are trimmed; an all-blank text becomes empty and takes the fallback.
    trimmed = begin == std::string::npos ? std::string() : trimmed.substr(begin, end - begin + 1);
    // A lone "$" or "#" is too short for either form and falls through to the number test, which
    // refuses it.
    if (trimmed.size() >= 2 && trimmed[0] == '$')
    {
        const TXString name = ScriptIdentifier(TXString(trimmed.c_str() + 1));
        return IsUsableIdentifier(name) ? name : fallback;
    }
    // The "#" text goes to WidthGroupVariable whole, hash included.
    if (trimmed.size() >= 2 && trimmed[0] == '#') return WidthGroupVariable(TXString(trimmed.c_str()));
    std::string number;
    return NormalisedNumber(trimmed, number) ? TXString(number.c_str()) : fallback;
}
} // namespace DialogBuilder::Library::KXExporter
