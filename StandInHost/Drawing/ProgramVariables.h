// The document's program variables: numbered settings of fixed sizes that the
// module reads and writes by address. The stand-in's units are fixed: millimetres,
// decimal, areas shown in square metres and volumes in cubic metres.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace StandIn
{
enum ProgramVariable : short
{
    kVarBlackBackground = 16, // Boolean: the drawing is shown on black
    kVarUnitFactor = 150,     // double: document units per millimetre
    kVarUnitSystem = 151,     // 16-bit: 2 for feet and inches, else 0
    kVarMetricFactor = 152,   // double: the document's unit factor, 25.4 in millimetres
    kVarAreaFactor = 186,     // double: square millimetres per area unit
    kVarVolumeFactor = 187,   // double: cubic millimetres per volume unit
};

class ProgramVariables
{
public:
    ProgramVariables();

    bool Knows(short variable) const { return mValues.count(variable) != 0; }
    std::size_t SizeOf(short variable) const;
    // Copies the value out / in, the variable's size in bytes; false for an unknown variable.
    bool Get(short variable, void* out) const;
    bool Set(short variable, const void* in);
    // Declares a variable (or changes its size), zero-filled.
    void Define(short variable, std::size_t size);

    template <class T> T Value(short variable) const
    {
        T value{};
        if (SizeOf(variable) == sizeof(T)) Get(variable, &value);
        return value;
    }
    template <class T> void SetValue(short variable, T value)
    {
        if (SizeOf(variable) != sizeof(T)) Define(variable, sizeof(T));
        Set(variable, &value);
    }

private:
    std::map<short, std::vector<unsigned char>> mValues;
};
} // namespace StandIn
