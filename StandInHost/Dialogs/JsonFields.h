// Numbers, flags and texts read from the JSON of dialog scripts, layouts and
// scenarios: each checked for its type and range before it is narrowed, so a
// file that says 4294967297 or 2.9 where an item number belongs is refused.
// Every failure is a std::runtime_error that starts with `where`.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace StandIn::JsonFields
{
// The deepest nesting a file may have: far beyond any layout or script, far
// below what would exhaust the stack.
inline constexpr int kMaxDepth = 64;
// The largest file read.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{16} << 20;

[[noreturn]] void Fail(const std::string& where, const std::string& what);

// A JSON integer within [low, high].
int64_t Integer(const nlohmann::json& value, int64_t low, int64_t high, const std::string& where);

template <class Int> Int IntegerOf(const nlohmann::json& value, const std::string& where)
{
    return static_cast<Int>(
        Integer(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), where));
}

// The member `key` of an object, or `fallback` when it has none.
template <class Int>
Int IntegerField(const nlohmann::json& object, const char* key, Int fallback, const std::string& where)
{
    auto found = object.find(key);
    return found == object.end() ? fallback : IntegerOf<Int>(*found, where + ", \"" + key + "\"");
}
template <class Int>
Int RequiredInteger(const nlohmann::json& object, const char* key, const std::string& where)
{
    if (!object.contains(key)) Fail(where, std::string("no \"") + key + "\"");
    return IntegerOf<Int>(object.at(key), where + ", \"" + key + "\"");
}

// A finite JSON number.
double Real(const nlohmann::json& value, const std::string& where);
bool FlagField(const nlohmann::json& object, const char* key, bool fallback, const std::string& where);
std::string TextField(const nlohmann::json& object, const char* key, const std::string& fallback,
                      const std::string& where);

// Parses a regular file of at most kMaxFileBytes, nested at most kMaxDepth deep.
nlohmann::json ReadFile(const std::filesystem::path& path);
} // namespace StandIn::JsonFields
