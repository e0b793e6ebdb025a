// TXString against std::string on the same inputs: construction, appending,
// searching, comparison and formatting, for texts that fit the inline area
// (16 bytes) and texts that take a partition block (300 bytes), in a single-byte
// system encoding (second argument 0) and in Shift-JIS with a double-byte
// character in every four bytes (second argument 1).
#include "Framework/Base/TXString.h"
#include "TextServices/TextServicesControl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Letters, or in Shift-JIS letters with the character 0x83 0x5C (whose second
// byte is the code of a backslash) in every four bytes.
std::string Input(int64_t length, bool doubleByte)
{
    std::string text;
    for (int64_t i = 0; i < length; ++i)
    {
        if (doubleByte && i % 4 == 0 && i + 1 < length)
        {
            text += "\x83\x5C";
            ++i;
        }
        else
            text += static_cast<char>('a' + i % 23);
    }
    return text;
}

// The system encoding the texts are read in, for the length of one benchmark.
struct EncodingScope
{
    explicit EncodingScope(const benchmark::State& state)
    {
        StandIn::TextControl::SetSystemEncoding(state.range(1) != 0 ? QXText::kEncodingShiftJIS
                                                                    : QXText::kEncodingMacRoman);
    }
    ~EncodingScope() { StandIn::TextControl::SetSystemEncoding(QXText::kEncodingMacRoman); }
    EncodingScope(const EncodingScope&) = delete;
    EncodingScope& operator=(const EncodingScope&) = delete;
};

std::string Input(const benchmark::State& state)
{
    return Input(state.range(0), state.range(1) != 0);
}

// What the two types are asked to do, in the same words. A search is one call
// out of line for both, so that callgrind counts a search's instructions by its
// calls.
struct WithTXString
{
    using Text = TXString;
    static Text Make(const char* s) { return Text(s); }
    static int64_t Length(const Text& t) { return t.GetLength(); }
    static void Append(Text& t, char c) { t << c; }
    [[gnu::noinline]] static int64_t FindChar(const Text& t, char c) { return t.Find(c, 0); }
    [[gnu::noinline]] static int64_t FindText(const Text& t, const char* s) { return t.Find(0, s); }
    static int Compare(const Text& a, const Text& b) { return a.Compare(b); }
    static void Format(Text& t, const char* s, int n) { t.Format("%s: %d", s, n); }
};

struct WithStdString
{
    using Text = std::string;
    static Text Make(const char* s) { return Text(s); }
    static int64_t Length(const Text& t) { return static_cast<int64_t>(t.size()); }
    static void Append(Text& t, char c) { t += c; }
    [[gnu::noinline]] static int64_t FindChar(const Text& t, char c)
    {
        const size_t at = t.find(c);
        return at == Text::npos ? -1 : static_cast<int64_t>(at);
    }
    [[gnu::noinline]] static int64_t FindText(const Text& t, const char* s)
    {
        const size_t at = t.find(s);
        return at == Text::npos ? -1 : static_cast<int64_t>(at);
    }
    static int Compare(const Text& a, const Text& b) { return a.compare(b); }
    static void Format(Text& t, const char* s, int n)
    {
        const int size = std::snprintf(nullptr, 0, "%s: %d", s, n);
        t.resize(static_cast<size_t>(size));
        std::snprintf(t.data(), t.size() + 1, "%s: %d", s, n);
    }
};

template <class Kind> void BM_Construct(benchmark::State& state)
{
    const EncodingScope scope(state);
    const std::string input = Input(state);
    int64_t length = 0;
    for (auto _ : state)
    {
        auto text = Kind::Make(input.c_str());
        benchmark::DoNotOptimize(text);
        length = Kind::Length(text);
    }
    if (length != static_cast<int64_t>(input.size())) state.SkipWithError("wrong length");
}

template <class Kind> void BM_AppendCharacters(benchmark::State& state)
{
    const EncodingScope scope(state);
    const std::string input = Input(state);
    int64_t length = 0;
    for (auto _ : state)
    {
        typename Kind::Text text;
        for (char c : input)
            Kind::Append(text, c);
        benchmark::DoNotOptimize(text);
        length = Kind::Length(text);
    }
    if (length != static_cast<int64_t>(input.size())) state.SkipWithError("wrong length");
}

template <class Kind> void BM_FindCharacter(benchmark::State& state)
{
    const EncodingScope scope(state);
    const std::string input = Input(state);
    const auto text = Kind::Make((input + "#").c_str());
    int64_t at = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(at = Kind::FindChar(text, '#'));
    if (at != static_cast<int64_t>(input.size())) state.SkipWithError("found elsewhere");
}

template <class Kind> void BM_FindText(benchmark::State& state)
{
    const EncodingScope scope(state);
    const std::string input = Input(state);
    const auto text = Kind::Make((input + "needle").c_str());
    int64_t at = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(at = Kind::FindText(text, "needle"));
    if (at != static_cast<int64_t>(input.size())) state.SkipWithError("found elsewhere");
}

template <class Kind> void BM_Compare(benchmark::State& state)
{
    const EncodingScope scope(state);
    const std::string input = Input(state);
    const auto a = Kind::Make((input + "a").c_str());
    const auto b = Kind::Make((input + "b").c_str());
    int order = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(order = Kind::Compare(a, b));
    if (order >= 0) state.SkipWithError("wrong order");
}

template <class Kind> void BM_Format(benchmark::State& state)
{
    const EncodingScope scope(state);
    const std::string input = Input(state);
    typename Kind::Text text;
    for (auto _ : state)
    {
        Kind::Format(text, input.c_str(), 42);
        benchmark::DoNotOptimize(text);
    }
    if (Kind::Length(text) != static_cast<int64_t>(input.size() + 4)) state.SkipWithError("wrong length");
}

#define QX_TEXT_BENCH(name)                                                                                  \
    BENCHMARK_TEMPLATE(name, WithTXString)->ArgsProduct({{16, 300}, {0, 1}});                                \
    BENCHMARK_TEMPLATE(name, WithStdString)->ArgsProduct({{16, 300}, {0, 1}});

QX_TEXT_BENCH(BM_Construct)
QX_TEXT_BENCH(BM_AppendCharacters)
QX_TEXT_BENCH(BM_FindCharacter)
QX_TEXT_BENCH(BM_FindText)
QX_TEXT_BENCH(BM_Compare)
QX_TEXT_BENCH(BM_Format)
} // namespace
