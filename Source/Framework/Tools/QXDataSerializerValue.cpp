#include "Framework/Tools/QXDataSerializerValue.h"

#include "Framework/Tools/TXStringExt.h"

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>

namespace QXFC::Tools
{
namespace
{
template <class T> T Load(const uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void AppendChoices(std::vector<TXString>& choices, const char* first, va_list rest)
{
    for (const char* choice = first; choice != nullptr; choice = va_arg(rest, const char*))
        choices.emplace_back(choice);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// A double truncated to 32 bits as the old compiler did: out of range gives the
// most negative integer.
int32_t Truncated(double d)
{
    if (!(d > -2147483649.0 && d < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

int32_t Magnitude(int32_t v)
{
    return v == std::numeric_limits<int32_t>::min() ? v : (v < 0 ? -v : v);
}
} // namespace

QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context) : fContext(&context)
{
}

QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context, const void* bytes,
                                             uint32_t count)
    : fContext(&context)
{
    SetValue(bytes, count);
}

#define QX_VALUE_CONSTRUCTOR(Type)                                                                           \
    QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context, Type value)               \
        : fContext(&context)                                                                                 \
    {                                                                                                        \
        SetValue(value);                                                                                     \
    }
QX_VALUE_CONSTRUCTOR(signed char)
QX_VALUE_CONSTRUCTOR(unsigned char)
QX_VALUE_CONSTRUCTOR(short)
QX_VALUE_CONSTRUCTOR(unsigned short)
QX_VALUE_CONSTRUCTOR(long)
QX_VALUE_CONSTRUCTOR(unsigned long)
QX_VALUE_CONSTRUCTOR(int)
QX_VALUE_CONSTRUCTOR(unsigned int)
QX_VALUE_CONSTRUCTOR(double)
QX_VALUE_CONSTRUCTOR(const TXString&)
#undef QX_VALUE_CONSTRUCTOR

QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context, unsigned long index,
                                             const char* choice, ...)
    : fContext(&context)
{
    va_list rest;
    va_start(rest, choice);
    AppendChoices(fChoices, choice, rest);
    va_end(rest);
    if (index < fChoices.size())
        SetValue(fChoices[index]);
    else
        SetValue(index);
}

QXDataSerializerValue::QXDataSerializerValue(const QXDataSerializerValue& other)
    : fContext(other.fContext), fTextOnly(other.fTextOnly)
{
    *this = other;
}

QXDataSerializerValue& QXDataSerializerValue::operator=(const QXDataSerializerValue& other)
{
    if (this == &other) return *this;
    AssignBytes(other.GetBytes(), other.fCount);
    fFromImage = other.fFromImage;
    fTextPending = other.fTextPending;
    if (!fTextPending) Text() = other.Text();
    return *this;
}

QXDataSerializerValue::~QXDataSerializerValue() = default;

void QXDataSerializerValue::AssignBytes(const void* bytes, uint32_t count)
{
    if (count > kInlineBytes)
    {
        auto heap = std::make_unique<uint8_t[]>(count);
        std::memcpy(heap.get(), bytes, count);
        fHeap = std::move(heap);
    }
    else
    {
        fHeap.reset();
        if (count > 0) std::memcpy(fInline, bytes, count);
    }
    fCount = count;
}

void QXDataSerializerValue::SetNumberText(long long value)
{
    fTextPending = false;
    Text().Format("%lld", value);
}

void QXDataSerializerValue::SetValue(const void* bytes, uint32_t count)
{
    fTextOnly = false;
    fFromImage = false;
    AssignBytes(bytes, bytes != nullptr ? count : 0);
    fTextPending = true; // the hexadecimal form, when someone asks
}

#define QX_NUMBER_SETTER(Type, Stored)                                                                       \
    void QXDataSerializerValue::SetValue(Type value)                                                         \
    {                                                                                                        \
        fTextOnly = false;                                                                                   \
        fFromImage = false;                                                                                  \
        const auto stored = static_cast<Stored>(value);                                                      \
        AssignBytes(&stored, sizeof stored);                                                                 \
        SetNumberText(stored);                                                                               \
    }
QX_NUMBER_SETTER(signed char, signed char)
QX_NUMBER_SETTER(unsigned char, unsigned char)
QX_NUMBER_SETTER(short, short)
QX_NUMBER_SETTER(unsigned short, unsigned short)
QX_NUMBER_SETTER(long, int32_t)
#undef QX_NUMBER_SETTER

void QXDataSerializerValue::SetValue(unsigned long value)
{
    // Shown as the signed 32-bit pattern, as the old "%d" did.
    fTextOnly = false;
    fFromImage = false;
    const auto stored = static_cast<uint32_t>(value);
    AssignBytes(&stored, sizeof stored);
    SetNumberText(static_cast<int32_t>(stored));
}

void QXDataSerializerValue::SetValue(double value)
{
    fTextOnly = false;
    fFromImage = false;
    AssignBytes(&value, sizeof value);
    fTextPending = false;
    Text().Format("%f", value);
}

void QXDataSerializerValue::SetValue(const TXString& value)
{
    fTextOnly = false;
    fFromImage = false;
    const TXString copy(value); // the value may be this value's own text
    const uint32_t length = copy.GetLength();
    if (length + 1 > kInlineBytes)
    {
        auto heap = std::make_unique<uint8_t[]>(length + 1);
        std::memcpy(heap.get(), copy.GetCharPtr(), length + 1);
        fHeap = std::move(heap);
    }
    else
    {
        fHeap.reset();
        std::memcpy(fInline, copy.GetCharPtr(), length + 1);
    }
    fCount = length + 1;
    fTextPending = false;
    Text() = copy;
}

void QXDataSerializerValue::SetData(const void* bytes, uint32_t count)
{
    fFromImage = false;
    AssignBytes(bytes, bytes != nullptr ? count : 0);
}

void QXDataSerializerValue::SetEnumValues(const char* choice, ...)
{
    va_list rest;
    va_start(rest, choice);
    AppendChoices(fChoices, choice, rest);
    va_end(rest);
}

void QXDataSerializerValue::MarkReadFromImage(uint32_t slot)
{
    fFromImage = true;
    fSlot = slot;
    fNamePending = true;
}

template <class T> T QXDataSerializerValue::Reading(T plain) const
{
    // Values set in this process are native; only an image's bytes may be foreign.
    return fFromImage ? fContext->EnsureSwappedBytes(plain, eDataSerializerReading) : plain;
}

int32_t QXDataSerializerValue::ChoiceIndex() const
{
    if (fChoices.empty() || fCount == 0) return -1;
    const uint8_t* bytes = GetBytes();
    if (bytes[fCount - 1] != 0) return -1;
    const TXString text(reinterpret_cast<const char*>(bytes));
    if (text.GetLength() + 1 != fCount) return -1;
    for (size_t i = 0; i < fChoices.size(); ++i)
        if (fChoices[i].CompareNoCase(text) == 0) return static_cast<int32_t>(i);
    return -1;
}

int32_t QXDataSerializerValue::GetSIntValue() const
{
    if (fTextOnly) return GetValueAsString().atoi();
    // Choices first: a short choice's text is also a 2- or 4-byte number.
    if (const int32_t choice = ChoiceIndex(); choice >= 0) return choice;
    switch (fCount)
    {
    case 4:
        return Reading(Load<int32_t>(GetBytes()));
    case 2:
        return Reading(Load<int16_t>(GetBytes()));
    case 1:
        return static_cast<signed char>(GetBytes()[0]);
    default:
        return fChoices.empty() ? GetValueAsString().atoi() : 0;
    }
}

uint32_t QXDataSerializerValue::GetUIntValue() const
{
    if (fTextOnly) return static_cast<uint32_t>(GetValueAsString().atoi());
    if (const int32_t choice = ChoiceIndex(); choice >= 0) return static_cast<uint32_t>(choice);
    switch (fCount)
    {
    case 4:
        return Reading(Load<uint32_t>(GetBytes()));
    case 2:
        return Reading(Load<uint16_t>(GetBytes()));
    case 1:
        return GetBytes()[0];
    default:
        return fChoices.empty() ? static_cast<uint32_t>(GetValueAsString().atoi()) : 0;
    }
}

QXDataSerializerValue::operator double() const
{
    if (fTextOnly || fCount != 8) return GetValueAsString().atof();
    const uint64_t plainBits = Load<uint64_t>(GetBytes());
    if (!fFromImage) return std::bit_cast<double>(plainBits);
    const double plain = std::bit_cast<double>(plainBits);
    const double swapped = std::bit_cast<double>(QXDataSerializerContext::SwapBytes(plainBits));
    switch (fContext->GetState())
    {
    case 0:
        return swapped;
    case 1:
        return plain;
    default:
        // Undecided: the reading nearer zero, without deciding the order.
        return Magnitude(Truncated(swapped)) < Magnitude(Truncated(plain)) ? swapped : plain;
    }
}

TXString QXDataSerializerValue::GetTXStringValue() const
{
    if (fTextOnly) return Text();
    TXString text;
    if (fCount > 0) text.SetEqual(reinterpret_cast<const char*>(GetBytes()), fCount - 1);
    return text;
}

void QXDataSerializerValue::CopyInto(void* target, uint32_t size) const
{
    if (target != nullptr && fCount <= size && fCount > 0) std::memcpy(target, GetBytes(), fCount);
}

const TXString& QXDataSerializerValue::GetValueAsString() const
{
    if (fTextPending)
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const uint8_t* bytes = GetBytes();
        TXString& text = Text();
        text.Init(2 + 2 * fCount);
        text << "0x";
        for (uint32_t i = 0; i < fCount; ++i)
            text << kHex[bytes[i] >> 4] << kHex[bytes[i] & 0xF];
        fTextPending = false;
    }
    return Text();
}

void QXDataSerializerValue::SetValueAsString(const TXString& source)
{
    const TXString text(source); // the source may be this value's own text
    fCount = 0;
    fHeap.reset();
    const uint32_t length = text.GetLength();
    if (length == 0)
    {
        SetValue(text);
        return;
    }
    if (length >= 2 && text[0u] == '0' && text[1u] == 'x')
    {
        std::vector<uint8_t> bytes;
        bytes.reserve((length - 2) / 2);
        for (uint32_t i = 2; i + 1 < length; i += 2)
            bytes.push_back(static_cast<uint8_t>(HexDigit(text[i]) << 4 | HexDigit(text[i + 1])));
        SetValue(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return;
    }
    const char first = text[0u];
    bool numeric = TXStringExt::IsDigit(first) || first == '+' || first == '-';
    bool hasPoint = first == '.';
    for (uint32_t i = 1; i < length; ++i)
    {
        const char c = text[i];
        if (c == '.')
            hasPoint = true;
        else if (!TXStringExt::IsDigit(c))
            numeric = false;
    }
    if (numeric && !hasPoint)
        SetValue(static_cast<long>(text.atoi()));
    else if (numeric)
        SetValue(text.atof());
    else
        SetValue(text);
}

void QXDataSerializerValue::SetValueUnknownType(const TXString& text)
{
    fTextOnly = true;
    fTextPending = false;
    Text() = text;
}

const TXString& QXDataSerializerValue::GetName() const
{
    if (fNamePending)
    {
        fName = std::make_unique<TXString>();
        fName->Format("Value%u", fSlot);
        fNamePending = false;
    }
    static const TXString kNoName;
    return fName ? *fName : kNoName;
}

void QXDataSerializerValue::SetName(const TXString& name)
{
    fNamePending = false;
    if (fName)
        *fName = name;
    else
        fName = std::make_unique<TXString>(name);
}

TXString& QXDataSerializerValue::Text() const
{
    if (!fText) fText = std::make_unique<TXString>();
    return *fText;
}
} // namespace QXFC::Tools
