/*
 * Reads JSON files and checks the numbers, flags and texts taken from them, turning every problem
 * into a std::runtime_error whose message begins with the place it was found. ReadFile guards the
 * whole file: it must be a regular file of bounded size whose bracket nesting, counted by Depth
 * over the raw text, stays within kMaxDepth before the parser runs. Integer, Real, FlagField and
 * TextField then check one value or object member at a time. A missing member gives the caller's
 * fallback, and a member of the wrong type fails rather than being converted.
 */
#include "JsonFields.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace StandIn::JsonFields
{
namespace
{
// The deepest nesting of arrays and objects in JSON text, in one pass; brackets
// inside strings do not count. Malformed text is left to the parser.
int Depth(std::string_view text)
{
    // depth counts the brackets open at the current character and deepest keeps its maximum. For
    // example, {"a":[1,{"b":2}]} reaches 3, while "[[[" inside a string counts nothing.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // A backslash skips the next character, so an escaped quote such as \" does not end
            // the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}
} // namespace

void Fail(const std::string& where, const std::string& what)
{
    throw std::runtime_error(where + ": " + what);
}

int64_t Integer(const nlohmann::json& value, int64_t low, int64_t high, const std::string& where)
{
    // Unsigned values are tested first and compared with high as uint64_t. A value above the
    // int64_t range, such as 2^63, is then refused before get<int64_t> could wrap it to a negative
    // number.
    if (value.is_number_unsigned())
    {
        const auto n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(high)) Fail(where, value.dump() + " is out of range");
        return static_cast<int64_t>(n);
    }
    // A float such as 2.9 is not an integer in the parsed value, so it is refused here rather than
    // truncated to 2.
    if (!value.is_number_integer()) Fail(where, value.dump() + " is not a whole number");
    const auto n = value.get<int64_t>();
    if (n < low || n > high)
        Fail(where, value.dump() + " is out of range " + std::to_string(low) + " to " + std::to_string(high));
    return n;
}

double Real(const nlohmann::json& value, const std::string& where)
{
    // is_number also accepts integers, so 3 passes as 3.0. The isfinite test refuses an infinity
    // or NaN the value may hold.
    if (!value.is_number()) Fail(where, value.dump() + " is not a number");
    const auto n = value.get<double>();
    if (!std::isfinite(n)) Fail(where, value.dump() + " is not finite");
    return n;
}

bool FlagField(const nlohmann::json& object, const char* key, bool fallback, const std::string& where)
{
    auto found = object.find(key);
    // Only a missing member gives the fallback; a member that is present but null fails the
    // boolean test.
    if (found == object.end()) return fallback;
    if (!found->is_boolean()) Fail(where + ", \"" + key + "\"", found->dump() + " is not true or false");
    return found->get<bool>();
}

std::string TextField(const nlohmann::json& object, const char* key, const std::string& fallback,
                      const std::string& where)
{
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_string()) Fail(where + ", \"" + key + "\"", found->dump() + " is not a text");
    return found->get<std::string>();
}

nlohmann::json ReadFile(const std::filesystem::path& path)
{
    const std::string where = path.string();
    std::error_code error;
    // The error_code overload returns false on failure instead of throwing, so an unreadable path
    // is also reported as not a regular file.
    if (!std::filesystem::is_regular_file(path, error)) Fail(where, "not a regular file");
    // On error, file_size returns the largest uintmax_t. That exceeds kMaxFileBytes (16 << 20 =
    // 16777216), so a size that cannot be read is refused here too.
    if (std::filesystem::file_size(path, error) > kMaxFileBytes)
        Fail(where, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(where, "cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail(where, "cannot be read");
    // Bounded before parsing: a callback on every element would make the parse quadratic.
    if (Depth(text) > kMaxDepth) Fail(where, "nested deeper than " + std::to_string(kMaxDepth));
    try
    {
        // Parse errors are rethrown through Fail so their message names the file; Fail never
        // returns, so no value is needed after the catch.
        return nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        Fail(where, e.what());
    }
}
} // namespace StandIn::JsonFields
