#include "Framework/Base/TXString.h"

#include "Framework/Base/StringCaseCompare.h"
#include "Framework/Base/TextGrowth.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "TextServices.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace
{
constexpr unsigned char kInlineMarker = 2;
constexpr unsigned char kPartitionMarker = 0;
// The largest buffer the area inside the object holds (its block is one byte more).
constexpr uint32_t kInlineCapacity = 125;
constexpr uint32_t kMidCapacity = 32;
constexpr uint32_t kCharCapacity = 16;
constexpr uint32_t kMaxLength = UINT32_MAX - 32;
constexpr size_t kFormatBuffer = 10240;

// The lead bytes of the system encoding's double-byte characters, asked of the
// platform once per encoding so that scans classify bytes inline.
struct LeadBytes
{
    uint32_t encoding = 0;
    bool doubleByte = false; // false: every byte is a character of its own
    bool lead[256] = {};
};

__attribute__((noinline)) const LeadBytes& MakeLeadBytes(uint32_t encoding)
{
    constexpr size_t kTables = 8;
    static LeadBytes tables[kTables];
    static size_t made = 0;
    for (size_t i = 0; i < made; ++i)
        if (tables[i].encoding == encoding) return tables[i];
    // Beyond the few encodings a session meets, the last table is made again.
    LeadBytes& table = tables[made < kTables ? made++ : kTables - 1];
    table = LeadBytes{};
    table.encoding = encoding;
    for (int b = 1; b < 256; ++b)
    {
        const char text[2] = {static_cast<char>(b), 0};
        table.lead[b] = QXText::CharacterByteType(text, 0, QXText::kScriptSystem) == QXText::kFirstByte;
        table.doubleByte = table.doubleByte || table.lead[b];
    }
    return table;
}

// Searches are short: the table stays until the platform's encodings change,
// which one load tells, rather than asking the platform for the encoding each time.
const LeadBytes* gSystemLeadBytes = nullptr;
uint32_t gSystemLeadBytesGeneration = 0;

__attribute__((noinline)) const LeadBytes& RefreshSystemLeadBytes()
{
    gSystemLeadBytesGeneration = QXText::EncodingGeneration();
    gSystemLeadBytes = &MakeLeadBytes(QXText::GetSystemEncoding());
    return *gSystemLeadBytes;
}

inline const LeadBytes& SystemLeadBytes()
{
    if (gSystemLeadBytes != nullptr && gSystemLeadBytesGeneration == QXText::EncodingGeneration()) [[likely]]
        return *gSystemLeadBytes;
    return RefreshSystemLeadBytes();
}

// True when byte `i` of `text` is the last byte of a double-byte character. A
// byte that cannot be a lead byte ends a character, so the run of lead bytes just
// before `i` pairs up from its start.
bool IsTrailByte(const LeadBytes& table, const char* text, uint32_t i)
{
    if (!table.doubleByte) return false;
    uint32_t run = 0;
    while (run < i && table.lead[static_cast<unsigned char>(text[i - 1 - run])])
        ++run;
    return run % 2 == 1;
}

// Calls `visit(i, single)` for each byte in order, `single` true for a character of its own.
template <class Visit> void ForEachByte(const LeadBytes& table, const char* text, uint32_t n, Visit visit)
{
    for (uint32_t i = 0; i < n; ++i)
    {
        if (table.doubleByte && table.lead[static_cast<unsigned char>(text[i])])
        {
            visit(i, false);
            if (++i < n) visit(i, false);
        }
        else
            visit(i, true);
    }
}

// What a text reaches of a length-prefixed one: its characters up to the first 0.
uint32_t PascalLength(const unsigned char* p)
{
    return p != nullptr ? static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(p) + 1, p[0])) : 0;
}
} // namespace

// ---- Construction and assignment ----

// The empty text in the smallest inline buffer, laid out directly: most texts
// start empty, and this is what Init(0) would make.
TXString::TXString()
    : fCapacity(kCharCapacity), fLength(0), fBuffer(fInline + 1), fText(reinterpret_cast<char*>(fInline + 2))
{
    fInline[0] = kInlineMarker;
    fInline[1] = 0;
    fInline[2] = 0;
}

TXString::TXString(WithCapacity first) : fCapacity(0), fLength(0), fBuffer(nullptr), fText(nullptr)
{
    ReallocBuffer(first.capacity);
    SetLengthField(0);
}

TXString::TXString(const char* text) : TXString()
{
    if (text != nullptr)
        AssignBytes(text, static_cast<uint32_t>(std::min<size_t>(std::strlen(text), kMaxLength)));
}

TXString::TXString(const unsigned char* pascalText) : TXString()
{
    if (pascalText != nullptr) AssignBytes(reinterpret_cast<const char*>(pascalText) + 1, pascalText[0]);
}

TXString::TXString(char c) : TXString(WithCapacity{kCharCapacity})
{
    AppendBytes(&c, 1);
}

TXString::TXString(const TXString& other) : TXString()
{
    AssignBytes(other.fText, static_cast<uint32_t>(strnlen(other.fText, other.fLength)));
}

TXString::TXString(TXString&& other) noexcept : TXString()
{
    *this = std::move(other);
}

TXString::~TXString()
{
    if (fBuffer != nullptr && fBuffer[-1] == kPartitionMarker) GetMainPartition()->Deallocate(fBuffer - 1);
    fCapacity = 0;
    fLength = 0;
    fBuffer = nullptr;
    fText = nullptr;
}

TXString& TXString::operator=(const TXString& other)
{
    SetEqual(other);
    return *this;
}

TXString& TXString::operator=(TXString&& other) noexcept
{
    if (this == &other) return *this;
    if (other.IsInInlineArea())
    {
        AssignBytes(other.fText, other.fLength);
        return *this;
    }
    // Take the other's partition block; the other goes back to an empty inline text.
    if (fBuffer != nullptr && fBuffer[-1] == kPartitionMarker) GetMainPartition()->Deallocate(fBuffer - 1);
    fCapacity = other.fCapacity;
    fLength = other.fLength;
    fBuffer = other.fBuffer;
    fText = other.fText;
    other.fCapacity = 0;
    other.fBuffer = nullptr;
    other.fText = nullptr;
    other.ReallocBuffer(kCharCapacity);
    other.SetLengthField(0);
    return *this;
}

TXString& TXString::operator=(const char* text)
{
    AssignBytes(text,
                text != nullptr ? static_cast<uint32_t>(std::min<size_t>(std::strlen(text), kMaxLength)) : 0);
    return *this;
}

TXString& TXString::operator=(const unsigned char* pascalText)
{
    AssignBytes(reinterpret_cast<const char*>(pascalText) + (pascalText != nullptr ? 1 : 0),
                pascalText != nullptr ? pascalText[0] : 0);
    return *this;
}

bool TXString::Init(uint32_t expectedLength)
{
    bool ok = EnsureBufferSize(expectedLength);
    // A text always has a buffer: the inline area cannot fail.
    if (!ok && fBuffer == nullptr) ReallocBuffer(kCharCapacity);
    SetLengthField(0);
    return ok;
}

void TXString::SetEqual(const TXString& other)
{
    if (this == &other) return;
    AssignBytes(other.fText, static_cast<uint32_t>(strnlen(other.fText, other.fLength)));
}

void TXString::SetEqual(const char* text, uint32_t n)
{
    if (text == nullptr) n = 0;
    if (Aliases(text))
    {
        const std::string copy(text, strnlen(text, n));
        SetEqual(copy.c_str(), n);
        return;
    }
    if (!EnsureBufferSize(n)) return;
    if (n != 0) std::strncpy(fText, text, n);
    SetLengthField(n);
}

void TXString::SetEqual(char c, uint32_t n)
{
    if (!EnsureBufferSize(n)) return;
    std::memset(fText, c, n);
    SetLengthField(n);
}

void TXString::itoa(int32_t value)
{
    Clear(true);
    AppendNumber(static_cast<long long>(value));
}

// ---- Size and buffer ----

bool TXString::IsInInlineArea() const
{
    return fBuffer != nullptr && fBuffer[-1] == kInlineMarker;
}

bool TXString::GrowBuffer(uint32_t length)
{
    if (length > kMaxLength)
    {
        QXFC::CountTextGrowthFailure();
        return false;
    }
    uint32_t need = length + 2;
    if (fBuffer != nullptr && need <= fCapacity) return true;
    if (need % 16 != 0) need = (length + 18) & ~15u;
    // A partition block grows geometrically, so that appending costs amortized
    // constant time; the inline area keeps its 16-byte steps.
    if (fBuffer != nullptr && !IsInInlineArea() && fCapacity > 2)
        need = std::max<uint64_t>(need, std::min<uint64_t>(uint64_t(fCapacity) * 2, kMaxLength + 2));
    return ReallocBuffer(need);
}

bool TXString::ReallocBuffer(uint32_t newCapacity)
{
    newCapacity = std::max(newCapacity, 2u);
    if (fBuffer != nullptr && newCapacity == fCapacity) return true;
    unsigned char* oldBlock = fBuffer != nullptr ? fBuffer - 1 : nullptr;
    const bool wasInline = oldBlock == fInline;
    unsigned char* block = nullptr;
    if ((oldBlock == nullptr || wasInline) && newCapacity <= kInlineCapacity)
    {
        block = fInline;
        block[0] = kInlineMarker;
    }
    else
    {
        QXMM::Partition* partition = GetMainPartition();
        block = partition != nullptr
                    ? static_cast<unsigned char*>(partition->Allocate(size_t(newCapacity) + 1))
                    : nullptr;
        if (block == nullptr)
        {
            QXFC::CountTextGrowthFailure();
            return false;
        }
        block[0] = kPartitionMarker;
    }
    if (oldBlock != nullptr && block != oldBlock)
    {
        std::memcpy(block + 1, fBuffer, std::min(fCapacity, newCapacity));
        if (!wasInline) GetMainPartition()->Deallocate(oldBlock);
    }
    fBuffer = block + 1;
    fText = reinterpret_cast<char*>(block + 2);
    fCapacity = newCapacity;
    if (fLength + 2 > fCapacity) SetLengthField(fCapacity - 2);
    return true;
}

void TXString::SetLengthField(uint32_t n)
{
    fLength = n;
    fBuffer[0] = static_cast<unsigned char>(std::min<uint32_t>(n, 255));
    fText[n] = 0;
}

bool TXString::SetLength(uint32_t n)
{
    if (n == 0)
    {
        SetLengthField(0);
        ReallocBuffer(2);
        return true;
    }
    if (n < fLength)
    {
        SetLengthField(n);
        return true;
    }
    return EnsureBufferSize(n);
}

bool TXString::SetLength(uint32_t n, char fill)
{
    const uint32_t old = fLength;
    if (!SetLength(n)) return false;
    if (n > old)
    {
        std::memset(fText + old, fill, n - old);
        SetLengthField(n);
    }
    return true;
}

void TXString::Clear(bool keepBuffer)
{
    SetLengthField(0);
    if (!keepBuffer) ReallocBuffer(2);
}

void TXString::Truncate(uint32_t n)
{
    if (n >= fLength) return;
    // Never leave the first byte of a double-byte character behind.
    if (n > 0 && QXText::CharacterByteType(fText, static_cast<int32_t>(n - 1), QXText::kScriptSystem) ==
                     QXText::kFirstByte)
        --n;
    SetLength(n);
}

void TXString::FreeExtra()
{
    ReallocBuffer(fLength + 2);
}

void TXString::UpdateLength(uint32_t n)
{
    SetLengthField(std::min(n, fCapacity - 2));
}

void TXString::UpdateLength()
{
    UpdateLength(static_cast<uint32_t>(strnlen(fText, fCapacity - 1)));
}

unsigned char* TXString::GetUnsafeUnsignedCharPtr(uint32_t n)
{
    return SetLength(n) ? fBuffer : nullptr;
}

// ---- Copy out ----

void TXString::CopyInto(char* out) const
{
    if (out != nullptr) std::strcpy(out, fText);
}

void TXString::CopyInto(unsigned char* out) const
{
    if (out == nullptr) return;
    out[0] = static_cast<unsigned char>(std::min<uint32_t>(fLength, 255));
    std::memcpy(out + 1, fText, out[0]);
}

void TXString::CopyInto(unsigned short*) const
{
}

uint32_t TXString::GetSizeForUniCharRepresentation() const
{
    return 0;
}

// ---- Characters ----

char& TXString::GetCharRef(uint32_t index, bool allowEnd)
{
    static char deadchar = 0;
    if (index < fLength || (index == fLength && allowEnd)) return fText[index];
    deadchar = 0;
    return deadchar;
}

void TXString::SetAt(uint32_t index, char c)
{
    if (index < fLength)
        fText[index] = c;
    else if (index == fLength)
        AppendBytes(&c, 1);
}

// ---- Appending ----

bool TXString::Aliases(const void* p) const
{
    const auto* q = static_cast<const unsigned char*>(p);
    return q != nullptr && fBuffer != nullptr && q >= fBuffer - 1 && q < fBuffer + fCapacity;
}

bool TXString::AssignBytes(const char* bytes, uint32_t n)
{
    if (Aliases(bytes))
    {
        const std::string copy(bytes, n);
        return AssignBytes(copy.data(), n);
    }
    if (!EnsureBufferSize(n)) return false;
    if (n != 0) std::memcpy(fText, bytes, n);
    SetLengthField(n);
    return true;
}

bool TXString::AppendBytes(const char* bytes, uint32_t n)
{
    // InsertBytes at the end, with no tail to move.
    if (n == 0 || bytes == nullptr) return true;
    if (Aliases(bytes))
    {
        const std::string copy(bytes, n);
        return AppendBytes(copy.data(), n);
    }
    if (n > kMaxLength - fLength || !EnsureBufferSize(fLength + n)) return false;
    std::memcpy(fText + fLength, bytes, n);
    SetLengthField(fLength + n);
    return true;
}

bool TXString::InsertBytes(uint32_t pos, const char* bytes, uint32_t n)
{
    if (n == 0 || bytes == nullptr) return true;
    if (Aliases(bytes))
    {
        const std::string copy(bytes, n);
        return InsertBytes(pos, copy.data(), n);
    }
    if (n > kMaxLength - fLength || !EnsureBufferSize(fLength + n)) return false;
    pos = std::min(pos, fLength);
    std::memmove(fText + pos + n, fText + pos, fLength - pos + 1);
    std::memcpy(fText + pos, bytes, n);
    SetLengthField(fLength + n);
    return true;
}

TXString& TXString::AppendNumber(long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    AppendBytes(digits, static_cast<uint32_t>(result.ptr - digits));
    return *this;
}

TXString& TXString::AppendNumber(unsigned long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    AppendBytes(digits, static_cast<uint32_t>(result.ptr - digits));
    return *this;
}

TXString& TXString::AppendGrowing(char c)
{
    AppendBytes(&c, 1);
    return *this;
}

TXString& TXString::operator<<(const char* text)
{
    if (text != nullptr)
        AppendBytes(text, static_cast<uint32_t>(std::min<size_t>(std::strlen(text), kMaxLength)));
    return *this;
}

TXString& TXString::operator<<(const unsigned char* pascalText)
{
    if (pascalText != nullptr) AppendBytes(reinterpret_cast<const char*>(pascalText) + 1, pascalText[0]);
    return *this;
}

TXString& TXString::operator<<(const TXString& other)
{
    AppendBytes(other.fText, other.fLength);
    return *this;
}

// ---- Editing ----

void TXString::Insert(uint32_t pos, const char* text)
{
    if (text != nullptr)
        InsertBytes(pos, text, static_cast<uint32_t>(std::min<size_t>(std::strlen(text), kMaxLength)));
}

void TXString::Insert(uint32_t pos, const unsigned char* pascalText)
{
    InsertBytes(pos, reinterpret_cast<const char*>(pascalText) + (pascalText != nullptr ? 1 : 0),
                PascalLength(pascalText));
}

void TXString::Insert(uint32_t pos, const TXString& text)
{
    InsertBytes(pos, text.fText, text.fLength);
}

void TXString::Insert(uint32_t pos, char c, uint32_t count)
{
    // The run is written in place: no temporary that could fail to allocate.
    if (count == 0 || count > kMaxLength - fLength || !EnsureBufferSize(fLength + count)) return;
    pos = std::min(pos, fLength);
    std::memmove(fText + pos + count, fText + pos, fLength - pos + 1);
    std::memset(fText + pos, c, count);
    SetLengthField(fLength + count);
}

void TXString::Delete(uint32_t pos, uint32_t count)
{
    if (pos >= fLength) return;
    count = std::min(count, fLength - pos);
    std::memmove(fText + pos, fText + pos + count, fLength - pos - count + 1);
    SetLengthField(fLength - count);
}

int32_t TXString::Replace(const char* find, const char* with, bool ignoreCase)
{
    if (find == nullptr || *find == 0) return 0;
    with = with != nullptr ? with : "";
    // Texts that live in this string change as it is edited: work from copies.
    if (Aliases(find) || Aliases(with))
        return Replace(std::string(find).c_str(), std::string(with).c_str(), ignoreCase);
    const uint32_t findLength = static_cast<uint32_t>(std::strlen(find));
    const uint32_t withLength = static_cast<uint32_t>(std::strlen(with));
    if (fLength == 0) return 0;
    if (!SystemLeadBytes().doubleByte)
    {
        // Every byte is a character: the matches are those of the text as it
        // stands, so the result is built in one pass instead of editing in place.
        TXString hay(*this);
        TXString needle(find);
        if (ignoreCase)
        {
            hay.MakeUpper();
            needle.MakeUpper();
        }
        std::string result;
        result.reserve(fLength);
        uint32_t copied = 0;
        bool atEnd = false;
        for (int32_t at = hay.Find(0, needle.fText, false); at >= 0;
             at = hay.Find(static_cast<uint32_t>(at) + findLength, needle.fText, false))
        {
            result.append(fText + copied, static_cast<uint32_t>(at) - copied);
            result.append(with, withLength);
            copied = static_cast<uint32_t>(at) + findLength;
            atEnd = copied >= fLength;
            if (atEnd) break;
        }
        if (copied == 0 && result.empty()) return -1;
        result.append(fText + copied, fLength - copied);
        AssignBytes(result.data(), static_cast<uint32_t>(result.size()));
        // As the edit in place answers: the end when the last match closed the text.
        return atEnd ? static_cast<int32_t>(fLength) : -1;
    }
    int32_t pos = 0;
    while (pos < static_cast<int32_t>(fLength))
    {
        pos = Find(static_cast<uint32_t>(pos), find, ignoreCase);
        if (pos < 0) break;
        Delete(static_cast<uint32_t>(pos), findLength);
        Insert(static_cast<uint32_t>(pos), with);
        pos += static_cast<int32_t>(withLength);
    }
    return pos;
}

int32_t TXString::Replace(const char* find, char with, bool ignoreCase)
{
    const char text[2] = {with, 0};
    return Replace(find, text, ignoreCase);
}

void TXString::MakeUpper()
{
    ForEachByte(SystemLeadBytes(), fText, fLength,
                [this](uint32_t i, bool single)
                {
                    if (single)
                        fText[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(fText[i])));
                });
}

void TXString::MakeLower()
{
    ForEachByte(SystemLeadBytes(), fText, fLength,
                [this](uint32_t i, bool single)
                {
                    if (single)
                        fText[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(fText[i])));
                });
}

void TXString::MakeReverse()
{
    std::reverse(fText, fText + fLength);
}

void TXString::TrimLeft()
{
    const int32_t first = FindNotOneOf(" \t");
    Delete(0, first < 0 ? fLength : static_cast<uint32_t>(first));
}

void TXString::TrimRight()
{
    const int32_t last = ReverseFindNotOneOf(" \t");
    SetLengthField(last < 0 ? 0 : static_cast<uint32_t>(last) + 1);
}

// ---- Substrings ----

TXString TXString::Mid(uint32_t start, uint32_t count) const
{
    TXString result(WithCapacity{kMidCapacity});
    if (start < fLength) result.AppendBytes(fText + start, std::min(count, fLength - start));
    return result;
}

TXString TXString::Span(bool notOneOf, const char* set) const
{
    const int32_t stop = notOneOf ? FindNotOneOf(set) : FindOneOf(set);
    // No stop inside the text: every character belongs to the span.
    return Mid(0, stop < 0 ? fLength : static_cast<uint32_t>(stop));
}

TXString TXString::Span(bool notOneOf, const unsigned char* set) const
{
    return Span(notOneOf, TXString(set).fText);
}

// ---- Searching ----

namespace
{
// The first byte of a character: one after a byte that cannot lead starts one;
// otherwise the run of lead bytes before it decides.
inline bool StartsCharacter(const LeadBytes& table, const char* text, uint32_t i)
{
    return i == 0 || !table.lead[static_cast<unsigned char>(text[i - 1])] || !IsTrailByte(table, text, i);
}

} // namespace

int32_t TXString::Find(char c, int32_t start) const
{
    const LeadBytes& table = SystemLeadBytes();
    // A byte that leads a character is never a character of its own, even alone at the end.
    if (table.lead[static_cast<unsigned char>(c)]) return -1;
    const uint32_t from = static_cast<uint32_t>(std::max(start, 0));
    const void* hit = from < fLength ? std::memchr(fText + from, c, fLength - from) : nullptr;
    if (hit == nullptr) return -1;
    const auto at = static_cast<uint32_t>(static_cast<const char*>(hit) - fText);
    // Mostly decided by the byte before; a lead byte there asks for the whole run.
    if (at == 0 || !table.lead[static_cast<unsigned char>(fText[at - 1])]) return static_cast<int32_t>(at);
    return FindAfterLeadByte(c, at);
}

int32_t TXString::FindAfterLeadByte(char c, uint32_t at) const
{
    const LeadBytes& table = SystemLeadBytes();
    for (uint32_t i = at; i < fLength; ++i)
    {
        const void* hit = std::memchr(fText + i, c, fLength - i);
        if (hit == nullptr) return -1;
        i = static_cast<uint32_t>(static_cast<const char*>(hit) - fText);
        if (StartsCharacter(table, fText, i)) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TXString::FindNoSJISCheck(char c, int32_t start) const
{
    for (uint32_t i = static_cast<uint32_t>(std::max(start, 0)); i < fLength; ++i)
        if (fText[i] == c) return static_cast<int32_t>(i);
    return -1;
}

int32_t TXString::ReverseFind(char c, bool checkDoubleByte) const
{
    const LeadBytes& table = SystemLeadBytes();
    if (checkDoubleByte && table.lead[static_cast<unsigned char>(c)]) return -1;
    for (uint32_t i = fLength; i-- > 0;)
        if (fText[i] == c && (!checkDoubleByte || !IsTrailByte(table, fText, i)))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TXString::FindBytes(uint32_t start, const char* text, size_t n, bool ignoreCase) const
{
    if (n == 0 || start >= fLength) return -1;
    if (ignoreCase)
    {
        TXString hay(*this);
        TXString needle(text);
        hay.MakeUpper();
        needle.MakeUpper();
        return hay.Find(start, needle.fText, false);
    }
    // The search std::string makes, over the text's whole length: zero bytes
    // inside it are searched too, and a needle holds none, so no match spans one.
    const std::size_t at = std::string_view(fText, fLength).find(std::string_view(text, n), start);
    return at == std::string_view::npos ? -1 : MatchFrom(static_cast<uint32_t>(at), text, n);
}

namespace
{
// MatchFrom's slow way, out of line so that the common case saves no
// registers: each match from `at` on checked against the runs of lead bytes of
// `known`, or of the system encoding's table, made here, when none is known.
__attribute__((noinline)) int32_t MatchAfterLeadByte(const LeadBytes* known, std::string_view hay,
                                                     uint32_t at, std::string_view needle)
{
    const LeadBytes& table = known != nullptr ? *known : SystemLeadBytes();
    for (std::size_t from = at; from != std::string_view::npos; from = hay.find(needle, from + 1))
    {
        // A match starts and ends between characters, never at a trail byte.
        const auto after = static_cast<uint32_t>(from + needle.size());
        if (StartsCharacter(table, hay.data(), static_cast<uint32_t>(from)) &&
            (after >= hay.size() || StartsCharacter(table, hay.data(), after)))
            return static_cast<int32_t>(from);
    }
    return -1;
}
} // namespace

int32_t TXString::MatchFrom(uint32_t at, const char* text, size_t n) const
{
    // Every way out is a return or a jump to the slow way, so the common
    // search saves no registers: a table not yet made is made there.
    const LeadBytes* table = gSystemLeadBytes;
    if (table == nullptr || gSystemLeadBytesGeneration != QXText::EncodingGeneration()) [[unlikely]]
        return MatchAfterLeadByte(nullptr, std::string_view(fText, fLength), at, std::string_view(text, n));
    if (!table->doubleByte) return static_cast<int32_t>(at);
    // Mostly decided by the bytes on either side: a byte before the match that
    // cannot lead ends a character, and so does a last byte of the needle that
    // cannot lead. Only a lead byte there asks for the runs.
    if ((at == 0 || !table->lead[static_cast<unsigned char>(fText[at - 1])]) &&
        !table->lead[static_cast<unsigned char>(text[n - 1])])
        return static_cast<int32_t>(at);
    return MatchAfterLeadByte(table, std::string_view(fText, fLength), at, std::string_view(text, n));
}

int32_t TXString::Find(uint32_t start, const unsigned char* pascalText, bool ignoreCase) const
{
    char needle[256] = {};
    if (pascalText != nullptr) std::memcpy(needle, pascalText + 1, pascalText[0]);
    return Find(start, needle, ignoreCase);
}

// The positions whose byte occurs in `set` as a character of its own; the bytes
// of a double-byte character are never in the set.
template <bool Reverse, bool InSet> int32_t TXString::ScanSet(const TXString& set) const
{
    const LeadBytes& table = SystemLeadBytes();
    bool member[256] = {};
    ForEachByte(table, set.fText, set.fLength,
                [&](uint32_t i, bool single)
                {
                    if (single) member[static_cast<unsigned char>(set.fText[i])] = true;
                });
    if (!table.doubleByte)
    {
        for (uint32_t k = 0; k < fLength; ++k)
        {
            const uint32_t i = Reverse ? fLength - 1 - k : k;
            if (member[static_cast<unsigned char>(fText[i])] == InSet) return static_cast<int32_t>(i);
        }
        return -1;
    }
    int32_t found = -1;
    for (uint32_t i = 0; i < fLength && (Reverse || found < 0); ++i)
    {
        if (table.lead[static_cast<unsigned char>(fText[i])])
        {
            if (!InSet) found = static_cast<int32_t>(Reverse ? std::min(i + 1, fLength - 1) : i);
            ++i;
        }
        else if (member[static_cast<unsigned char>(fText[i])] == InSet)
            found = static_cast<int32_t>(i);
    }
    return found;
}

int32_t TXString::FindOneOf(const TXString& set) const
{
    return ScanSet<false, true>(set);
}

int32_t TXString::FindNotOneOf(const TXString& set) const
{
    return ScanSet<false, false>(set);
}

int32_t TXString::ReverseFindOneOf(const TXString& set) const
{
    return ScanSet<true, true>(set);
}

int32_t TXString::ReverseFindNotOneOf(const TXString& set) const
{
    return ScanSet<true, false>(set);
}

// ---- Comparison ----

int32_t TXString::Compare(const char* text) const
{
    return std::strcmp(fText, text != nullptr ? text : "");
}

int32_t TXString::CompareNoCase(const char* text) const
{
    return stricmp(fText, text);
}

int32_t TXString::Compare(const unsigned char* pascalText) const
{
    const uint32_t n = pascalText != nullptr ? pascalText[0] : 0;
    const int32_t order = n != 0 ? std::strncmp(fText, reinterpret_cast<const char*>(pascalText) + 1, n) : 0;
    if (order != 0) return order;
    return fLength == n ? 0 : 1;
}

int32_t TXString::CompareNoCase(const unsigned char* pascalText) const
{
    const uint32_t n = pascalText != nullptr ? pascalText[0] : 0;
    const int32_t order = n != 0 ? strnicmp(fText, reinterpret_cast<const char*>(pascalText) + 1, n) : 0;
    if (order != 0) return order;
    return fLength == n ? 0 : 1;
}

bool operator==(const TXString& a, const TXString& b)
{
    return a.fLength == b.fLength && std::memcmp(a.fText, b.fText, a.fLength) == 0;
}

bool operator==(const TXString& a, const char* b)
{
    return a.Compare(b) == 0;
}

// ---- Numbers ----

int32_t TXString::atoi() const
{
    return static_cast<int32_t>(std::strtol(fText, nullptr, 10));
}

double TXString::atof() const
{
    return std::strtod(fText, nullptr);
}

// ---- Formatting and resources ----

bool TXString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = VFormat(format, args);
    va_end(args);
    return ok;
}

bool TXString::Format(const unsigned char* format, ...)
{
    const TXString text(format);
    va_list args;
    va_start(args, format);
    const bool ok = VFormat(text.fText, args);
    va_end(args);
    return ok;
}

bool TXString::Format(short listID, int index, ...)
{
    TXString format;
    format.Load(listID, static_cast<short>(index), kEmptyNotAllowed);
    va_list args;
    va_start(args, index);
    const bool ok = VFormat(format.fText, args);
    va_end(args);
    return ok;
}

bool TXString::VFormat(const char* format, va_list args)
{
    if (format == nullptr) return false;
    // Printed into a local buffer; a result that does not fit it is printed again
    // into one of its full size, so that no text is cut however long it is.
    char local[kFormatBuffer];
    va_list printing;
    va_copy(printing, args);
    const int needed = std::vsnprintf(local, sizeof local, format, printing);
    va_end(printing);
    if (needed < 0 || static_cast<uint64_t>(needed) > kMaxLength) return false;
    if (static_cast<size_t>(needed) < sizeof local) return AssignBytes(local, static_cast<uint32_t>(needed));
    const std::unique_ptr<char[]> large(new (std::nothrow) char[size_t(needed) + 1]);
    if (large == nullptr)
    {
        QXFC::CountTextGrowthFailure();
        return false;
    }
    va_copy(printing, args);
    const int written = std::vsnprintf(large.get(), size_t(needed) + 1, format, printing);
    va_end(printing);
    if (written < 0) return false;
    return AssignBytes(large.get(), static_cast<uint32_t>(std::min(written, needed)));
}

bool TXString::Load(short listID, short index, EEmptyHandling handling)
{
    unsigned char buffer[256] = {};
    HX_GetResourceString(gCBP, listID, index, buffer, 1, handling);
    AssignBytes(reinterpret_cast<const char*>(buffer) + 1, buffer[0]);
    return fLength != 0;
}

// ---- Encodings and new lines ----

// Converts the text through UTF-16 into `toEncoding`, into at most `outBytes` bytes;
// unchanged when either step fails.
bool TXString::Reencode(uint32_t fromEncoding, uint32_t toEncoding, uint32_t outBytes)
{
    const size_t unitsBytes = size_t(fLength) * 2 + 2;
    std::unique_ptr<char[]> units(new (std::nothrow) char[unitsBytes]);
    std::unique_ptr<char[]> out(new (std::nothrow) char[outBytes + 1]);
    if (units == nullptr || out == nullptr) return false;
    QXText::Converter* in = QXText::CreateConverter(fromEncoding, true);
    size_t unitBytes = 0;
    const int32_t read = QXText::Convert(in, fText, fLength, units.get(), unitsBytes, 0, nullptr, &unitBytes);
    QXText::DisposeConverter(in);
    if (in == nullptr || read != QXText::kStatusOK) return false;
    QXText::Converter* back = QXText::CreateConverter(toEncoding, false);
    size_t written = 0;
    const int32_t wrote =
        QXText::Convert(back, units.get(), unitBytes, out.get(), outBytes, 0, nullptr, &written);
    QXText::DisposeConverter(back);
    if (back == nullptr || wrote != QXText::kStatusOK) return false;
    return AssignBytes(out.get(), static_cast<uint32_t>(written));
}

bool TXString::UTF8ToMac()
{
    if (fLength > kMaxLength / 3) return false;
    return Reencode(QXText::kEncodingUTF8, QXText::GetApplicationEncoding(), 2 * fLength);
}

bool TXString::MacToUTF8()
{
    if (fLength > kMaxLength / 3) return false;
    // Three bytes per character at most, and one for the terminator.
    return Reencode(QXText::GetApplicationEncoding(), QXText::kEncodingUTF8, 3 * fLength + 1);
}

void TXString::MacToWinNewLine()
{
    if (Find(0, "\r\n") >= 0) return;
    Replace("\r", "\r\n");
}

void TXString::WinToMacNewLine()
{
    Replace("\r\n", "\n");
}

// ---- Concatenation ----

namespace
{
// A copy of the left operand, sized for it, with the right one appended.
template <class Left, class Right> TXString Concatenate(const Left& a, const Right& b)
{
    TXString result(a);
    result << b;
    return result;
}
} // namespace

TXString operator+(const TXString& a, const TXString& b)
{
    return Concatenate(a, b);
}
TXString operator+(const TXString& a, char b)
{
    return Concatenate(a, b);
}
TXString operator+(const TXString& a, const char* b)
{
    return Concatenate(a, b);
}
TXString operator+(const TXString& a, const unsigned char* b)
{
    return Concatenate(a, b);
}
TXString operator+(char a, const TXString& b)
{
    return Concatenate(a, b);
}
TXString operator+(const char* a, const TXString& b)
{
    return Concatenate(a, b);
}
TXString operator+(const unsigned char* a, const TXString& b)
{
    return Concatenate(a, b);
}

namespace QXFC
{
namespace
{
uint64_t sTextGrowthFailures = 0;
} // namespace

uint64_t TextGrowthFailures()
{
    return sTextGrowthFailures;
}

void CountTextGrowthFailure()
{
    ++sTextGrowthFailures;
}
} // namespace QXFC
