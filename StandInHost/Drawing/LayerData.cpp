#include "Drawing/LayerData.h"

namespace StandIn
{
VariableValue VariableValue::Text(const std::string& text)
{
    VariableValue result;
    result.type = kVariableString;
    const std::size_t n = text.size() < 255 ? text.size() : 255;
    result.value[0] = static_cast<unsigned char>(n);
    std::memcpy(result.value.data() + 1, text.data(), n);
    return result;
}

ObjectVariables LayerVariables(int16_t layerType)
{
    const double white[3] = {255.0, 255.0, 255.0};
    return {
        {150, VariableValue::Of(kVariableBoolean, uint8_t{0})}, // ambient light on
        {151, VariableValue::Of(kVariableReal, 1.0)},           // ambient brightness
        {152, VariableValue::Of(kVariableReals3, white)},       // ambient colour
        {153, VariableValue::Of(kVariableShort, int16_t{0})},   // visibility
        {kVarLayerType, VariableValue::Of(kVariableShort, layerType)},
        {155, VariableValue::Of(kVariableShort, int16_t{72})}, // sheet print resolution
        {159, VariableValue::Text("")},                        // description
    };
}
} // namespace StandIn
