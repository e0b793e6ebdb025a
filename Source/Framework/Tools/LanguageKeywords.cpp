#include "LanguageKeywords.h"

#include <algorithm>
#include <array>

namespace QXFC::Tools
{
namespace
{
constexpr auto kCppKeywords = std::to_array<std::string_view>(
    {"alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
     "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
     "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
     "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
     "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
     "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
     "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
     "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
     "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
     "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
     "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
     "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
     "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
     "xor_eq",      "override",  "final",      "define",    "include",  "pragma",       "once"});

constexpr auto kPythonKeywords = std::to_array<std::string_view>(
    {"False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
     "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
     "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
     "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"});

constexpr auto kCSharpKeywords = std::to_array<std::string_view>(
    {"abstract",  "as",         "base",      "bool",     "break",    "byte",      "case",    "catch",
     "char",      "checked",    "class",     "const",    "continue", "decimal",   "default", "delegate",
     "do",        "double",     "else",      "enum",     "event",    "explicit",  "extern",  "false",
     "finally",   "fixed",      "float",     "for",      "foreach",  "goto",      "if",      "implicit",
     "in",        "int",        "interface", "internal", "is",       "lock",      "long",    "namespace",
     "new",       "null",       "object",    "operator", "out",      "override",  "params",  "private",
     "protected", "public",     "readonly",  "ref",      "return",   "sbyte",     "sealed",  "short",
     "sizeof",    "stackalloc", "static",    "string",   "struct",   "switch",    "this",    "throw",
     "true",      "try",        "typeof",    "uint",     "ulong",    "unchecked", "unsafe",  "ushort",
     "using",     "virtual",    "void",      "volatile", "while"});

// The Kestrin script language's reserved words (its keywords and literals).
constexpr auto kKestrinKeywords = std::to_array<std::string_view>(
    {"and",       "array",     "begin",  "case",     "const", "div",  "do",   "downto", "dynarray", "else",
     "end",       "false",     "for",    "function", "if",    "mod",  "nil",  "not",    "of",       "or",
     "otherwise", "procedure", "repeat", "then",     "to",    "true", "type", "until",  "var",      "while"});

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
} // namespace

bool IsCppKeyword(std::string_view word)
{
    return std::find(kCppKeywords.begin(), kCppKeywords.end(), word) != kCppKeywords.end();
}

bool IsPythonKeyword(std::string_view word, bool ignoreCase)
{
    return std::any_of(kPythonKeywords.begin(), kPythonKeywords.end(),
                       [&](std::string_view keyword)
                       { return ignoreCase ? EqualIgnoringCase(keyword, word) : keyword == word; });
}

bool IsKestrinKeyword(std::string_view word)
{
    return std::any_of(kKestrinKeywords.begin(), kKestrinKeywords.end(),
                       [&](std::string_view keyword) { return EqualIgnoringCase(keyword, word); });
}

bool IsCSharpKeyword(std::string_view word)
{
    return std::find(kCSharpKeywords.begin(), kCSharpKeywords.end(), word) != kCSharpKeywords.end();
}

namespace
{
bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool IsCppIdentifier(std::string_view text)
{
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsLetter(c) && !(i > 0 && IsDigit(c))) return false;
    }
    return !IsCppKeyword(text);
}

std::string IdentifierOf(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 1);
    for (const char ch : name)
    {
        const auto c = static_cast<unsigned char>(ch);
        out += IsLetter(c) || IsDigit(c) ? ch : '_';
    }
    if (out.empty() || IsDigit(static_cast<unsigned char>(out[0]))) out.insert(out.begin(), '_');
    return out;
}
} // namespace QXFC::Tools
