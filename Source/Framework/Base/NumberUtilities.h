// Small numeric helpers: 80-bit extended numbers to and from doubles, counts of
// whole-number digits, and a fractional split that absorbs floating-point noise.
#pragma once

#include "Float80.h"

#include <cstdint>

// Values beyond the double range are pinned to the largest double, values below
// it to the smallest normal one; the lowest eleven significand bits are dropped.
double x80todZRT(const Float80& value);
void dtox80ZRT(double d, Float80& value);

// 0 below 1, k for 10^(k-1) <= |x| < 10^k, 16 from 1e15 on.
int16_t WholeNumberDigitsPin16(double x);
// 10 to the power of WholeNumberDigitsPin16.
double WholeNumberDigitsPow10PinE16(double x);
// Not pinned at 16; infinities and NaN count 16.
int16_t WholeNumberDigits(double x);

// The fractional part of x, with its integral part in intPart; a fraction within
// the number's own noise (eps scaled by its magnitude) of 0 or of +1 counts as 0,
// and one near +1 is carried into intPart.
double Modf(double x, double& intPart, double eps);
