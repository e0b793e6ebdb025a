/*
 * Stores one text per (category, key) in an ordered map. It installs two host routines that turn
 * Pascal strings into std::string and use the serving session's store.
 */
#include "SavedSettings.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Core/PascalText.h"

namespace StandIn
{
// When the pair is absent, value is left untouched and false is returned.
bool SavedSettings::Get(const std::string& category, const std::string& key, std::string& value) const
{
    auto found = mStore.find({category, key});
    if (found == mStore.end()) return false;
    value = found->second;
    return true;
}

// Setting an existing pair overwrites it.
void SavedSettings::Set(const std::string& category, const std::string& key, const std::string& value)
{
    mStore[{category, key}] = value;
}

// Erasing an absent pair does nothing.
void SavedSettings::Erase(const std::string& category, const std::string& key)
{
    mStore.erase({category, key});
}

void SavedSettings::Install(RoutineTable& routines)
{
    // The routines reach the store through CurrentSettings, that is, the serving session, not
    // necessarily this one.
    routines.Install<HXRow_GetSavedSetting>(
        [](const unsigned char* category, const unsigned char* key, unsigned char* out) -> Boolean
        {
            std::string value;
            if (!CurrentSettings().Get(FromPascal(category), FromPascal(key), value)) return false;
            ToPascal(out, value);
            return true;
        });
    routines.Install<HXRow_SetSavedSetting>(
        [](const unsigned char* category, const unsigned char* key, const unsigned char* value)
        { CurrentSettings().Set(FromPascal(category), FromPascal(key), FromPascal(value)); });
}
} // namespace StandIn
