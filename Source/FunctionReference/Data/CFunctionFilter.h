// Which reference entries the editor's list shows: six criteria, each with an
// enabled flag. An entry passes when it passes every enabled criterion; an
// entry without a change stamp passes the two date criteria.
#pragma once

#include "SDateTime.h"

#include "Framework/Base/TXString.h"

#include <cstdint>

namespace KXFR::Data
{
class CItemData;

class CFunctionFilter
{
public:
    // Everything off, ranges 0 to 0, ID 0, no pattern, both stamps now.
    CFunctionFilter() = default;
    virtual ~CFunctionFilter() = default;

    bool GetDoVersion() const { return fDoVersion; }
    void SetDoVersion(bool value) { fDoVersion = value; }
    bool GetDoOldVersion() const { return fDoOldVersion; }
    void SetDoOldVersion(bool value) { fDoOldVersion = value; }
    bool GetDoName() const { return fDoName; }
    void SetDoName(bool value) { fDoName = value; }
    bool GetDoID() const { return fDoID; }
    void SetDoID(bool value) { fDoID = value; }
    // Older than the smaller date, newer than the bigger one.
    bool GetDoSmallerDate() const { return fDoSmallerDate; }
    void SetDoSmallerDate(bool value) { fDoSmallerDate = value; }
    bool GetDoBiggerDate() const { return fDoBiggerDate; }
    void SetDoBiggerDate(bool value) { fDoBiggerDate = value; }

    void GetVersionRangle(int32_t& low, int32_t& high) const;
    // The smaller bound becomes the lower one.
    void SetVersionRangle(int32_t a, int32_t b);
    void GetOldVersionRangle(int32_t& low, int32_t& high) const;
    void SetOldVersionRangle(int32_t a, int32_t b);

    // Alternatives separated by "|", each found anywhere in the name ignoring case.
    const TXString& GetName() const { return fName; }
    void SetName(const TXString& value) { fName = value; }
    int32_t GetID() const { return fID; }
    void SetID(int32_t value) { fID = value; }
    const SDateTime& GetSmallerDate() const { return fSmallerDate; }
    void SetSmallerDate(const SDateTime& value) { fSmallerDate = value; }
    const SDateTime& GetBiggerDate() const { return fBiggerDate; }
    void SetBiggerDate(const SDateTime& value) { fBiggerDate = value; }

    // Disables every criterion; the values stay.
    void Clear();

    bool IsPassingFilter(const CItemData& item) const;

    // The leading decimal number of a version or ID text, 0 when there is none;
    // a number beyond 32 bits answers one past the nearest 32-bit bound.
    static int64_t DecimalValue(const TXString& text);

private:
    bool PassesName(const TXString& name) const;
    bool PassesDates(const SDateTime& changed) const;

    bool fDoVersion = false;
    int32_t fVersionLow = 0;
    int32_t fVersionHigh = 0;
    bool fDoOldVersion = false;
    int32_t fOldVersionLow = 0;
    int32_t fOldVersionHigh = 0;
    bool fDoName = false;
    TXString fName;
    bool fDoID = false;
    int32_t fID = 0;
    bool fDoSmallerDate = false;
    SDateTime fSmallerDate;
    bool fDoBiggerDate = false;
    SDateTime fBiggerDate;
};
} // namespace KXFR::Data
