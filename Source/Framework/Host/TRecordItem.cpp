/*
 * Holds one field value, either in an 8-byte buffer or as a byte string, and converts it to and
 * from text. The typed getters and setters copy bytes in or out of the buffer only when the item's
 * type holds that form. Parse underlies both SetFieldValueAsString and WouldAdjust; the latter
 * runs it on a copy, so the item is left as it was. Number, dimension, angle, area and volume
 * texts go through the host, while Booleans and types 16 and 17 are handled here and work without
 * it. Area, volume and unit factors come from program variables, and a factor of zero or one that
 * is not finite leaves the value undivided.
 */
#include "Framework/Host/TRecordItem.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Host/RecordFieldTypes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

namespace
{
// The range of a whole-number field.
constexpr double kSmallestInteger = -2147483648.0;
// The limits of int32_t, held as doubles so a rounded parse can be clamped and compared before
// conversion.
constexpr double kLargestInteger = 2147483647.0;

// The words a Boolean field reads, ignoring case; any other text is false.
constexpr const char* kYesWords[] = {"TRUE", "T", "Yes", "1"};
constexpr const char* kNoWords[] = {"FALSE", "F", "No", "0"};

// True when the whole text equals any of the words, ignoring case; "t", "YES" and "no" all match.
template <std::size_t N> bool IsOneOf(const TXString& text, const char* const (&words)[N])
{
    return std::any_of(std::begin(words), std::end(words),
                       [&text](const char* word) { return text.CompareNoCase(word) == 0; });
}

enum : short
{
    kVarUnitFactor = 150,
    kVarUnitSystem = 151,
    kVarAreaFactor = 186,
    kVarVolumeFactor = 187,
};

using PascalBuffer = unsigned char[256];

// A program variable read through the host into a buffer wide enough for any
// variable's value; `fallback` when the host does not answer.
template <class T> T ProgramVariable(short variable, T fallback)
{
    // The buffer is zeroed and 256 bytes wide; the value is copied from its front, so sizeof(T)
    // must not exceed 256.
    unsigned char buffer[256] = {};
    if (!HX_GetProgramVariable(gCBP, variable, buffer)) return fallback;
    T value;
    std::memcpy(&value, buffer, sizeof(T));
    return value;
}

// The unit factor of an area or volume through the SDK; 1 when it gives none.
double SDKUnitFactor(short variable)
{
    double factor = 0.0;
    // Zero and non-finite factors are replaced by 1, so the caller's division leaves the value as
    // it is.
    if (!QXFC::SDK().GetProgramVariable(variable, &factor) || !std::isfinite(factor) || factor == 0.0)
        return 1.0;
    return factor;
}

// Divides by a factor the host gave, unless it is unusable.
double DividedBy(double value, double factor)
{
    return std::isfinite(factor) && factor != 0.0 ? value / factor : value;
}

// A whole decimal text within 32 bits, with an optional sign.
bool ParseInteger(TXString trimmed, int32_t& value)
{
    // Trimmed on both sides first; std::from_chars takes a leading '-' but not '+', hence the '+'
    // is removed by hand. For example, " +42 " gives 42, while "42x" and "4 2" are refused because
    // the whole text must be consumed. A value beyond 32 bits is refused through from_chars'
    // error.
    trimmed.TrimLeft();
    trimmed.TrimRight();
    std::string_view text(trimmed.GetCharPtr(), trimmed.GetLength());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int32_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

TXString Formatted(const char* format, int32_t value)
{
    TXString text;
    // Cast to int so the argument matches %d.
    text.Format(format, static_cast<int>(value));
    return text;
}
} // namespace

TRecordItem::TRecordItem(int32_t type, uint8_t numStyle, uint8_t accuracy)
    : fType(type), fNumStyle(numStyle), fAccuracy(accuracy)
{
    if (fType == 5) fType = 4;
    if (fType == 6 || fType == 12 || fType == 13 || fType == 15 || fType < 1 || fType > kMaxFieldType)
        fType = 1;
    if (fType == 7 || fType == 10 || fType == 11) fNumStyle = 5;
}

TRecordItem::~TRecordItem() = default;

template <class T> T TRecordItem::Value() const
{
    T value;
    // memcpy reads the first sizeof(T) of the 8 bytes without aliasing the buffer as another type.
    std::memcpy(&value, fValue, sizeof(T));
    return value;
}

template <class T> void TRecordItem::SetValue(T value)
{
    std::memcpy(fValue, &value, sizeof(T));
}

bool TRecordItem::SetFieldValue(int32_t value)
{
    if (fType != 1 && fType != 16) return false;
    // Only the first 4 bytes are written; the rest keep whatever they held before.
    SetValue(value);
    return true;
}

bool TRecordItem::GetFieldValue(int32_t& value) const
{
    if (fType != 1 && fType != 16) return false;
    value = Value<int32_t>();
    return true;
}

bool TRecordItem::SetFieldValue(unsigned char value)
{
    if (fType != 2) return false;
    fValue[0] = value;
    return true;
}

bool TRecordItem::GetFieldValue(unsigned char& value) const
{
    if (fType != 2) return false;
    value = fValue[0];
    return true;
}

bool TRecordItem::SetFieldValue(double value)
{
    if (!IsRealType(fType)) return false;
    SetValue(value);
    return true;
}

bool TRecordItem::GetFieldValue(double& value) const
{
    if (!IsRealType(fType)) return false;
    value = Value<double>();
    return true;
}

bool TRecordItem::SetFieldValue(int32_t first, int32_t second)
{
    if (fType != 17) return false;
    // The first integer goes in bytes 0..3 and the second in 4..7.
    std::memcpy(fValue, &first, 4);
    std::memcpy(fValue + 4, &second, 4);
    return true;
}

bool TRecordItem::GetFieldValue(int32_t& first, int32_t& second) const
{
    if (fType != 17) return false;
    std::memcpy(&first, fValue, 4);
    std::memcpy(&second, fValue + 4, 4);
    return true;
}

bool TRecordItem::SetFieldValue(const char* text, uint32_t length)
{
    // A null text with length 0 stores empty text; a null text with any other length is refused.
    if (!IsTextType(fType) || (text == nullptr && length != 0)) return false;
    fText.assign(text != nullptr ? text : "", length);
    return true;
}

bool TRecordItem::GetFieldValue(char*& text, uint32_t& length)
{
    if (!IsTextType(fType)) return false;
    // The copy is rebuilt on each read, so a pointer handed out earlier may no longer hold.
    fTextCopy.assign(fText.begin(), fText.end());
    fTextCopy.push_back(0);
    text = fTextCopy.data();
    length = static_cast<uint32_t>(fText.size());
    return true;
}

bool TRecordItem::GetFieldText(const char*& text, uint32_t& length) const
{
    if (!IsTextType(fType)) return false;
    text = fText.data();
    length = static_cast<uint32_t>(fText.size());
    return true;
}

void TRecordItem::GetNumStyle(uint8_t& numStyle, uint8_t& accuracy) const
{
    numStyle = fNumStyle;
    accuracy = fAccuracy;
}

void TRecordItem::SetNumStyle(uint8_t numStyle, uint8_t accuracy)
{
    fNumStyle = numStyle;
    fAccuracy = accuracy;
}

bool TRecordItem::GetFieldValueAsString(TXString& text) const
{
    PascalBuffer out = {};
    if (IsTextType(fType))
    {
        text.SetEqual(fText.data(), static_cast<uint32_t>(fText.size()));
        return true;
    }
    if (fType < 1 || fType > kMaxFieldType)
    {
        text = "#Unknown field type";
        return false;
    }
    if (fType == 2)
    {
        text = fValue[0] != 0 ? "true" : "false";
        return true;
    }
    if (fType == 16)
    {
        text = Formatted("%d", Value<int32_t>());
        return true;
    }
    if (fType == 17)
    {
        int32_t first = 0;
        int32_t second = 0;
        GetFieldValue(first, second);
        // The second integer is written first: first 3 and second 7 give "7, 3", the order in
        // which Parse reads it back.
        text = Formatted("%d", second) + ", " + Formatted("%d", first);
        return true;
    }

    // Every remaining type needs the host, so without it the text is empty and the result false.
    if (gCBP == nullptr)
    {
        text.Clear();
        return false;
    }
    // Type 1 is widened to double so all numeric types share one formatting path.
    const double value = fType == 1 ? static_cast<double>(Value<int32_t>()) : Value<double>();
    const bool angular = fType == 20 || fType == 21 || fType == 22;
    double shown = value;
    if (fType == 21 || fType == 22)
        shown = value / SDKUnitFactor(fType == 21 ? kVarAreaFactor : kVarVolumeFactor);
    if (!std::isfinite(shown))
    {
        text = "0";
        // A type 1 value widened from an integer is always finite, so this is reached by types 3,
        // 7, 10 and 11, which give false, and by the three angular types, which give true.
        return angular; // the host's answer for angles, areas and volumes
    }
    switch (fType)
    {
    case 7:
    case 10:
    case 11:
        HX_CoordToDimString(gCBP, shown, out);
        break;
    case 20:
        HX_AngleToStringN(gCBP, shown, out);
        break;
    case 21:
    case 22:
        // Area and volume use the same fixed number styles that Parse passes for them, not the
        // item's own style.
        HX_DoubleToString(gCBP, fType == 21 ? 11 : 12, 1, 1, shown, out);
        break;
    default: // 1 and 3
        // Types 1 and 3 use the item's own number style and accuracy.
        HX_DoubleToString(gCBP, fNumStyle, fAccuracy, 0, shown, out);
        break;
    }
    text = out;
    return true;
}

bool TRecordItem::SetFieldValueAsString(const TXString& text)
{
    // An adjusted value counts as set; only a refused parse returns false.
    return Parse(text) != EParsed::kRefused;
}

bool TRecordItem::WouldAdjust(const TXString& text) const
{
    // The parse runs on a copy, so this item keeps its value.
    TRecordItem probe(*this);
    return probe.Parse(text) == EParsed::kAdjusted;
}

TRecordItem::EParsed TRecordItem::Parse(const TXString& text)
{
    const TXString& t = text;
    if (IsTextType(fType))
    {
        fText.assign(t.GetCharPtr(), t.GetLength());
        return EParsed::kAsWritten;
    }
    double value = 0.0;
    // Types 2, 16 and 17 are parsed here and need no host.
    if (gCBP == nullptr && fType != 2 && fType != 16 && fType != 17)
        return EParsed::kRefused; // the host parses every other type
    switch (fType)
    {
    case 1:
    {
        // Non-finite results are refused. std::round rounds halves away from zero, so "2.5" gives
        // 3 and "-2.5" gives -3, while "3e9" is clamped to 2147483647 and reported as adjusted.
        if (!HX_StringToDouble(gCBP, fNumStyle, static_cast<const unsigned char*>(t), &value) ||
            !std::isfinite(value))
            return EParsed::kRefused;
        // Halves away from zero, then into the field's range.
        const double whole = std::round(value);
        SetValue(static_cast<int32_t>(std::clamp(whole, kSmallestInteger, kLargestInteger)));
        return whole >= kSmallestInteger && whole <= kLargestInteger ? EParsed::kAsWritten
                                                                     : EParsed::kAdjusted;
    }
    case 2:
    {
        const bool yes = IsOneOf(t, kYesWords);
        // Any text that is not a yes word stores false, which counts as written only for a no
        // word; "maybe" stores false and reports adjusted.
        fValue[0] = yes ? 1 : 0;
        return yes || IsOneOf(t, kNoWords) ? EParsed::kAsWritten : EParsed::kAdjusted;
    }
    case 3:
        if (!HX_StringToDouble(gCBP, fNumStyle, static_cast<const unsigned char*>(t), &value))
            return EParsed::kRefused;
        // For styles 5 and 10, when the unit-system variable reads 2 the value is first divided by
        // 12 and then by the unit factor: "24" with factor 1 gives 2.
        if (fNumStyle == 5 || fNumStyle == 10)
        {
            if (ProgramVariable<int16_t>(kVarUnitSystem, 0) == 2) value /= 12.0;
            value = DividedBy(value, ProgramVariable<double>(kVarUnitFactor, 1.0));
        }
        else if (fNumStyle == 11)
            value = DividedBy(value, ProgramVariable<double>(kVarAreaFactor, 1.0));
        else if (fNumStyle == 12)
            value = DividedBy(value, ProgramVariable<double>(kVarVolumeFactor, 1.0));
        break;
    case 7:
    case 10:
    case 11:
        if (!HX_DimStringToCoord(gCBP, static_cast<const unsigned char*>(t), &value))
            return EParsed::kRefused;
        break;
    case 20:
        if (!HX_StringToAngleN(gCBP, static_cast<const unsigned char*>(t), &value)) return EParsed::kRefused;
        break;
    case 21:
    case 22:
        if (!HX_StringToDouble(gCBP, fType == 21 ? 11 : 12, static_cast<const unsigned char*>(t), &value))
            return EParsed::kRefused;
        break;
    case 16:
    {
        int32_t parsed = 0;
        // Parsed locally over the full 32-bit range, with no clamping.
        if (!ParseInteger(t, parsed)) return EParsed::kRefused;
        SetValue(parsed);
        return EParsed::kAsWritten;
    }
    case 17:
    {
        // The written form: the second integer, a comma, the first.
        const int32_t comma = t.Find(',');
        int32_t second = 0;
        int32_t first = 0;
        // "7, 3" sets second to 7 and first to 3, with each side trimmed by ParseInteger. A
        // missing comma is refused, and so is "1,2,3", because "2,3" is not a whole number.
        if (comma < 0 || !ParseInteger(t.Mid(0, static_cast<uint32_t>(comma)), second) ||
            !ParseInteger(t.Mid(static_cast<uint32_t>(comma) + 1, t.GetLength()), first))
            return EParsed::kRefused;
        SetFieldValue(first, second);
        return EParsed::kAsWritten;
    }
    default:
        return EParsed::kRefused;
    }
    // The real types reach this point only after a successful parse, so a refusal leaves the
    // stored value unchanged.
    SetValue(value);
    return EParsed::kAsWritten;
}
