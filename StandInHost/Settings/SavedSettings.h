// The host's saved-settings store: one text value per (category, key). Both the
// numbered calls and the SDK interface's saved values read and write it.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace StandIn
{
class RoutineTable;

class SavedSettings
{
public:
    using Store = std::map<std::pair<std::string, std::string>, std::string>;

    bool Get(const std::string& category, const std::string& key, std::string& value) const;
    void Set(const std::string& category, const std::string& key, const std::string& value);
    void Erase(const std::string& category, const std::string& key);
    const Store& All() const { return mStore; }

    void Install(RoutineTable& routines);

private:
    Store mStore;
};
} // namespace StandIn
