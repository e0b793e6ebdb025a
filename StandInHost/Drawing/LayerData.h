// What the stand-in keeps for each layer beside its members, and the object
// variables it answers for any object: values the module reads and writes in
// the host's value block, stored with the type tag they were written with.
#pragma once

#include "QXTypes.h"
#include "VariableBlockLayout.h"
#include "WorldGeometry.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace StandIn
{
// Layer types as object variable 154 holds them.
enum LayerType : int16_t
{
    kDesignLayer = 1,
    kSheetLayer = 2,
};

// Object variables with a meaning in the stand-in.
enum ObjectVariable : short
{
    kVarLayerType = 154,
    kVarLayerExpandedName = 162,
    kVarViewportScale = 1003,
};

struct VariableValue
{
    int32_t type = kVariableLong;
    std::array<unsigned char, VariableBlockLayout::kValueSize> value{};

    template <class T> static VariableValue Of(int32_t type, const T& v)
    {
        static_assert(sizeof(T) <= VariableBlockLayout::kValueSize);
        VariableValue result;
        result.type = type;
        std::memcpy(result.value.data(), &v, sizeof(T));
        return result;
    }
    static VariableValue Text(const std::string& text);
    template <class T> T As() const
    {
        T v;
        std::memcpy(&v, value.data(), sizeof(T));
        return v;
    }
};

// A variable as an object keeps it: its value's bytes up to the last that is
// not zero, the rest being zero. Most values are a number or a flag, and the
// value block is 256 bytes: an object holds one of these per variable set.
struct StoredVariable
{
    int32_t type = kVariableLong;
    std::string bytes;

    static StoredVariable Of(const VariableValue& value);
    VariableValue Value() const;
};

using ObjectVariables = std::map<short, StoredVariable>;

struct LayerData
{
    double scale = 1.0;
    double elevation = 0.0;
    double thickness = 0.0;
    int16_t projection = 0;
    int16_t renderMode = 0;
    double perspectiveDistance = 0.0;
    double perspectiveAngle = 0.0;
    std::optional<WorldRect> perspectiveClip; // set while the layer shows in perspective
    TransformMatrix viewMatrix = kIdentityTransform;
    WorldPt sheetOrigin{0, 0};
    Handle storyLink = nullptr;
};

// The variables a layer starts with.
ObjectVariables LayerVariables(int16_t layerType);
} // namespace StandIn
