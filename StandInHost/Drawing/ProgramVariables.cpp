/*
 * Keeps the program variables as byte vectors keyed by number, filled at construction from a fixed
 * table. Get and Set copy exactly the stored size. A number missing from the table stays unknown,
 * and Get and Set refuse it, until Define adds it.
 */
#include "Drawing/ProgramVariables.h"

namespace StandIn
{
namespace
{
struct VariableRow
{
    short number;
    std::size_t size;
    // Every start value is written as a double and converted to the variable's width at
    // construction.
    double initial; // stored in the variable's own width
};

// The variables the stand-in knows, with their sizes as the module uses them.
constexpr VariableRow kVariables[] = {
    {11, 1, 0},  {16, 1, 0},  {150, 8, 1.0}, {151, 2, 0},   {152, 8, 25.4}, {163, 1, 0},
    {169, 4, 0}, {170, 2, 0}, {186, 8, 1e6}, {187, 8, 1e9}, {506, 2, 0},    {507, 2, 0},
};

template <class T> std::vector<unsigned char> BytesOf(T value)
{
    std::vector<unsigned char> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}
} // namespace

ProgramVariables::ProgramVariables()
{
    for (const VariableRow& row : kVariables)
    {
        // Size 8 stores the double, 4 an int32_t and 2 an int16_t. For example, {152, 8, 25.4}
        // becomes the double 25.4 and {151, 2, 0} a 16-bit 0.
        switch (row.size)
        {
        case 8:
            mValues[row.number] = BytesOf(row.initial);
            break;
        case 4:
            mValues[row.number] = BytesOf(static_cast<int32_t>(row.initial));
            break;
        case 2:
            mValues[row.number] = BytesOf(static_cast<int16_t>(row.initial));
            break;
        default:
            // Any other size, 1 in this table, sets each byte to the start value cast to unsigned
            // char, so {11, 1, 0} is one zero byte.
            mValues[row.number] =
                std::vector<unsigned char>(row.size, static_cast<unsigned char>(row.initial));
            break;
        }
    }
}

std::size_t ProgramVariables::SizeOf(short variable) const
{
    auto found = mValues.find(variable);
    return found != mValues.end() ? found->second.size() : 0;
}

bool ProgramVariables::Get(short variable, void* out) const
{
    auto found = mValues.find(variable);
    if (found == mValues.end() || out == nullptr) return false;
    // The output must have room for SizeOf(variable) bytes; Value<T> checks that the size matches
    // before calling this.
    std::memcpy(out, found->second.data(), found->second.size());
    return true;
}

bool ProgramVariables::Set(short variable, const void* in)
{
    auto found = mValues.find(variable);
    if (found == mValues.end() || in == nullptr) return false;
    std::memcpy(found->second.data(), in, found->second.size());
    return true;
}

void ProgramVariables::Define(short variable, std::size_t size)
{
    // Defining a known variable zeroes it and replaces its size, so the old value is lost.
    mValues[variable].assign(size, 0);
}
} // namespace StandIn
