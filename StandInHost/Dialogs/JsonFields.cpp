#include "JsonFields.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace StandIn::JsonFields
{
void Fail(const std::string& where, const std::string& what)
{
    throw std::runtime_error(where + ": " + what);
}

int64_t Integer(const nlohmann::json& value, int64_t low, int64_t high, const std::string& where)
{
    if (value.is_number_unsigned())
    {
        const auto n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(high)) Fail(where, value.dump() + " is out of range");
        return static_cast<int64_t>(n);
    }
    if (!value.is_number_integer()) Fail(where, value.dump() + " is not a whole number");
    const auto n = value.get<int64_t>();
    if (n < low || n > high)
        Fail(where, value.dump() + " is out of range " + std::to_string(low) + " to " + std::to_string(high));
    return n;
}

double Real(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_number()) Fail(where, value.dump() + " is not a number");
    const auto n = value.get<double>();
    if (!std::isfinite(n)) Fail(where, value.dump() + " is not finite");
    return n;
}

bool FlagField(const nlohmann::json& object, const char* key, bool fallback, const std::string& where)
{
    auto found = object.find(key);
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
    if (!std::filesystem::is_regular_file(path, error)) Fail(where, "not a regular file");
    if (std::filesystem::file_size(path, error) > kMaxFileBytes)
        Fail(where, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(where, "cannot be read");
    auto depthBound = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&)
    {
        if (depth > kMaxDepth) Fail(where, "nested deeper than " + std::to_string(kMaxDepth));
        return true;
    };
    try
    {
        return nlohmann::json::parse(in, depthBound);
    }
    catch (const nlohmann::json::exception& e)
    {
        Fail(where, e.what());
    }
}
} // namespace StandIn::JsonFields
