#include "Drawing/UnitTexts.h"

#include "Drawing/ProgramVariables.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace StandIn::UnitTexts
{
namespace
{
constexpr int kMaxDecimals = 12;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The number at the start of `text`; `rest` is what follows it.
bool LeadingNumber(std::string_view text, double& value, std::string_view& rest)
{
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    double parsed = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || !std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    rest = Trimmed(std::string_view(end, static_cast<std::size_t>(text.data() + text.size() - end)));
    return true;
}

// As "%.*f" writes it (to_chars with a precision is specified to give printf's
// digits), without printf's arbitrary-precision arithmetic: every real field a
// record shows as text comes here. The largest double takes 309 digits.
std::string Fixed(double value, int decimals)
{
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, written.ptr);
}

// A value that is a whole number of thousandths or coarser (what dimensions and
// angles mostly are): its digits without the general conversion. A scaled value
// that comes out whole below 1e15 is within an eighth of that whole number
// exactly, so the general conversion rounds to the same digits. False for any other value.
bool ShortWhole(double value, int decimals, std::string& text)
{
    static constexpr long long kScales[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals > 3) return false;
    const long long scale = kScales[decimals];
    const double scaled = value * static_cast<double>(scale);
    if (!(std::fabs(scaled) < 1e15) || scaled != std::trunc(scaled)) return false;
    const long long whole = static_cast<long long>(scaled);
    const unsigned long long magnitude = static_cast<unsigned long long>(whole < 0 ? -whole : whole);
    char buffer[32];
    char* end = buffer;
    if (whole < 0) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, magnitude / static_cast<unsigned long long>(scale)).ptr;
    unsigned long long fraction = magnitude % static_cast<unsigned long long>(scale);
    if (fraction != 0)
    {
        int places = decimals;
        while (fraction % 10 == 0)
        {
            fraction /= 10;
            --places;
        }
        *end++ = '.';
        for (int i = places - 1; i >= 0; --i, fraction /= 10)
            end[i] = static_cast<char>('0' + fraction % 10);
        end += places;
    }
    text.assign(buffer, end);
    return true;
}

// Fixed-point without trailing zeros, and never "-0".
std::string Short(double value, int decimals)
{
    std::string text;
    if (ShortWhole(value, decimals, text)) return text;
    text = Fixed(value, decimals);
    if (text.find('.') != std::string::npos)
    {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}
} // namespace

std::string FormatNumber(int style, int accuracy, double value)
{
    const int decimals = accuracy < 0 ? 0 : (accuracy > kMaxDecimals ? kMaxDecimals : accuracy);
    if (style == 2)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
        return buffer;
    }
    return Fixed(value, decimals);
}

bool ParseNumber(int style, std::string_view text, const ProgramVariables& variables, double& value)
{
    double parsed = 0.0;
    std::string_view rest;
    if (!LeadingNumber(text, parsed, rest)) return false;
    // A dimension typed with its unit is already in millimetres, whatever the document's units.
    if (!rest.empty()) return (style == 5 || style == 10) && ParseDimension(text, value);
    switch (style)
    {
    case 5:
    case 10:
        parsed *= variables.Value<double>(kVarUnitFactor);
        if (variables.Value<int16_t>(kVarUnitSystem) == 2) parsed *= 12.0;
        break;
    case 11:
        parsed *= variables.Value<double>(kVarAreaFactor);
        break;
    case 12:
        parsed *= variables.Value<double>(kVarVolumeFactor);
        break;
    default:
        break;
    }
    value = parsed;
    return true;
}

std::string FormatDimension(double millimetres)
{
    return Short(millimetres, 3);
}

bool ParseDimension(std::string_view text, double& millimetres)
{
    double parsed = 0.0;
    std::string_view unit;
    if (!LeadingNumber(text, parsed, unit)) return false;
    if (unit == "cm")
        parsed *= 10.0;
    else if (unit == "m")
        parsed *= 1000.0;
    else if (!unit.empty() && unit != "mm")
        return false;
    millimetres = parsed;
    return true;
}

std::string FormatAngle(double degrees)
{
    return Short(degrees, 2);
}

bool ParseAngle(std::string_view text, double& degrees)
{
    double parsed = 0.0;
    std::string_view mark;
    if (!LeadingNumber(text, parsed, mark)) return false;
    if (!mark.empty() && mark != "d" && mark != "\xC2\xB0" && mark != "\xA1") return false;
    degrees = parsed;
    return true;
}
} // namespace StandIn::UnitTexts
