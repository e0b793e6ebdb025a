// Numbers, dimensions and angles as the stand-in host writes and reads them, in
// its fixed unit setup: millimetres, decimal, angles in degrees. Texts carry no
// unit marks; dimensions may be typed with "mm", "cm" or "m" and angles with a
// trailing "d" or degree sign.
#pragma once

#include <string>
#include <string_view>

namespace StandIn
{
class ProgramVariables;

namespace UnitTexts
{
// Number styles: 2 scientific, every other style fixed-point; `accuracy` decimals.
std::string FormatNumber(int style, int accuracy, double value);
// A finite decimal number. Styles 5 and 10 (dimensions) scale by the unit factor
// (and 12 in feet and inches), 11 by the area factor and 12 by the volume factor;
// a dimension with a unit ("20mm", "2 cm") is read in that unit, into millimetres.
bool ParseNumber(int style, std::string_view text, const ProgramVariables& variables, double& value);

std::string FormatDimension(double millimetres);
bool ParseDimension(std::string_view text, double& millimetres);

std::string FormatAngle(double degrees);
bool ParseAngle(std::string_view text, double& degrees);
} // namespace UnitTexts
} // namespace StandIn
