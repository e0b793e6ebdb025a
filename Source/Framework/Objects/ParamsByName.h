// The parameter accessors by universal name of every wrapper whose parameters
// are record fields: each finds the field once and hands its index to the
// accessor by index of `Derived`. A wrapper derives from it and brings these
// in beside its own accessors by index with a using-declaration.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace QXFC::QXObjects
{
template <class Derived> class TParamsByName
{
public:
    int32_t GetParamStyle(const TXString& n) const { return Self().GetParamStyle(Index(n)); }
    TXString GetParamValue(const TXString& n) const { return Self().GetParamValue(Index(n)); }
    bool SetParamValue(const TXString& n, const TXString& v) { return Self().SetParamValue(Index(n), v); }
    int32_t GetParamLong(const TXString& n) const { return Self().GetParamLong(Index(n)); }
    void SetParamLong(const TXString& n, int32_t v) { Self().SetParamLong(Index(n), v); }
    bool GetParamBool(const TXString& n) const { return Self().GetParamBool(Index(n)); }
    void SetParamBool(const TXString& n, bool v) { Self().SetParamBool(Index(n), v); }
    double GetParamReal(const TXString& n) const { return Self().GetParamReal(Index(n)); }
    void SetParamReal(const TXString& n, double v) { Self().SetParamReal(Index(n), v); }
    TXString GetParamString(const TXString& n) const { return Self().GetParamString(Index(n)); }
    void SetParamString(const TXString& n, const TXString& v) { Self().SetParamString(Index(n), v); }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    Derived& Self() { return static_cast<Derived&>(*this); }
    uint32_t Index(const TXString& n) const { return Self().GetParamIndexByUnivName(n); }
};
} // namespace QXFC::QXObjects
