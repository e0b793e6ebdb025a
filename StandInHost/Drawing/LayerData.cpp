/*
 * Builds object-variable values: typed value blocks made from numbers or text, their trimmed
 * stored form, and the variables a new layer starts with. StoredVariable::Of and
 * StoredVariable::Value undo each other. Of drops the block's trailing zero bytes, and Value puts
 * zeros back because a fresh VariableValue array starts zero-filled.
 */
#include "Drawing/LayerData.h"

#include <algorithm>

namespace StandIn
{
VariableValue VariableValue::Text(const std::string& text)
{
    VariableValue result;
    result.type = kVariableString;
    // The first byte holds the length, so at most 255 text bytes fit; a 300-byte text keeps its
    // first 255.
    const std::size_t n = text.size() < 255 ? text.size() : 255;
    result.value[0] = static_cast<unsigned char>(n);
    std::memcpy(result.value.data() + 1, text.data(), n);
    return result;
}

StoredVariable StoredVariable::Of(const VariableValue& value)
{
    // From the end a word at a time: most of the block is the zeros after a number.
    const unsigned char* bytes = value.value.data();
    std::size_t used = value.value.size();
    // This loop stops at the last word that is not zero and leaves `used` at its end; the byte
    // loop below trims within that word. For example, Text("ab") holds {2,'a','b',0,...}: the scan
    // reaches the first word and then trims to 3 bytes.
    for (uint64_t word = 0; used >= sizeof word; used -= sizeof word)
    {
        std::memcpy(&word, bytes + used - sizeof word, sizeof word);
        if (word != 0) break;
    }
    while (used > 0 && bytes[used - 1] == 0)
        --used;
    return {value.type, std::string(reinterpret_cast<const char*>(value.value.data()), used)};
}

VariableValue StoredVariable::Value() const
{
    VariableValue value;
    value.type = type;
    // At most the block's size is copied; the bytes past a trimmed value stay zero from the
    // array's initialisation.
    std::memcpy(value.value.data(), bytes.data(), std::min(bytes.size(), value.value.size()));
    return value;
}

ObjectVariables LayerVariables(int16_t layerType)
{
    // Used for variable 152, the initial colour.
    const double white[3] = {255.0, 255.0, 255.0};
    const auto of = [](const VariableValue& value) { return StoredVariable::Of(value); };
    // Each new layer gets these seven variables, and its own type goes under kVarLayerType.
    return {
        {150, of(VariableValue::Of(kVariableBoolean, uint8_t{0}))}, // ambient light on
        {151, of(VariableValue::Of(kVariableReal, 1.0))},           // ambient brightness
        {152, of(VariableValue::Of(kVariableReals3, white))},       // ambient colour
        {153, of(VariableValue::Of(kVariableShort, int16_t{0}))},   // visibility
        {kVarLayerType, of(VariableValue::Of(kVariableShort, layerType))},
        {155, of(VariableValue::Of(kVariableShort, int16_t{72}))}, // sheet print resolution
        {159, of(VariableValue::Text(""))},                        // description
    };
}
} // namespace StandIn
