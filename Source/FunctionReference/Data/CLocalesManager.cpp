#include "CLocalesManager.h"

#include "CLocaleLoader.h"

#include <algorithm>

namespace KXFR::Data
{
bool SLocale::SameContent(const SLocale& other) const
{
    return fInfo == other.fInfo && fClasses == other.fClasses && fData == other.fData && fNotes == other.fNotes;
}

bool SLocale::HasContent() const
{
    if (!(fInfo == SLocaleInfo{}) || !fClasses.empty() || !fNotes.empty()) return true;
    return std::any_of(fData.begin(), fData.end(), [](const auto& entry) {
        const SLocaleData& data = entry.second;
        return !data.fDescription.IsEmpty() || !data.fResult.IsEmpty() ||
               std::any_of(data.fParams.begin(), data.fParams.end(),
                           [](const SDataParamLocale& p) { return !p.fDescription.IsEmpty(); });
    });
}

uint32_t CLocalesManager::GetLocaleDefsCount()
{
    static const uint32_t count = [] {
        uint32_t n = 0;
        while (garrLocales[n].fName != nullptr)
            ++n;
        return n;
    }();
    return count;
}

const SLocaleDef& CLocalesManager::GetLocaleDefAt(uint32_t index)
{
    return garrLocales[index];
}

const SLocaleDef* CLocalesManager::GetLocaleDef(ELocale locale)
{
    for (uint32_t i = 0; i < GetLocaleDefsCount(); ++i)
        if (garrLocales[i].fLocale == locale) return &garrLocales[i];
    return nullptr;
}

bool CLocalesManager::IsValidLocale(ELocale locale)
{
    return GetLocaleDef(locale) != nullptr;
}

TXString CLocalesManager::GetLocaleCode(ELocale locale)
{
    const SLocaleDef* def = GetLocaleDef(locale);
    return def != nullptr ? TXString(def->fCode) : TXString();
}

bool CLocalesManager::IsLoaded(ELocale locale) const
{
    return fLocales.count(locale) != 0;
}

bool CLocalesManager::HasLocaleData(ELocale locale, const TXString& name) const
{
    const auto found = fLocales.find(locale);
    return found != fLocales.end() && found->second.fData.count(name) != 0;
}

SLocale& CLocalesManager::GetLocale(ELocale locale)
{
    auto found = fLocales.find(locale);
    if (found == fLocales.end())
    {
        SLocale made;
        made.fLocale = locale;
        found = fLocales.emplace(locale, std::move(made)).first;
    }
    return found->second;
}

SLocaleData& CLocalesManager::GetLocaleData(ELocale locale, const TXString& name)
{
    LocaleDataMap& data = GetLocale(locale).fData;
    auto found = data.find(name);
    if (found == data.end())
    {
        SLocaleData made;
        made.fName = name;
        found = data.emplace(name, std::move(made)).first;
    }
    return found->second;
}

SLocaleInfo CLocalesManager::GetLocaleInfo(ELocale locale) const
{
    const auto found = fLocales.find(locale);
    return found != fLocales.end() ? found->second.fInfo : SLocaleInfo{};
}

TXString CLocalesManager::GetLocaleClass(ELocale locale, const TXString& baseName) const
{
    const auto found = fLocales.find(locale);
    if (found == fLocales.end()) return baseName;
    for (const SLocaleClassData& c : found->second.fClasses)
        if (c.fBaseName.CompareNoCase(baseName) == 0) return c.fName;
    return baseName;
}

void CLocalesManager::SetLocaleClass(ELocale locale, const TXString& baseName, const TXString& name)
{
    std::vector<SLocaleClassData>& classes = GetLocale(locale).fClasses;
    for (SLocaleClassData& c : classes)
        if (c.fBaseName.CompareNoCase(baseName) == 0)
        {
            c.fName = name;
            return;
        }
    classes.push_back({baseName, name});
}

LocaleNotesMap& CLocalesManager::GetLocaleNotes(ELocale locale)
{
    return GetLocale(locale).fNotes;
}

void CLocalesManager::SetLocaleNotes(ELocale locale, const LocaleNotesMap& notes)
{
    GetLocale(locale).fNotes = notes;
}

bool CLocalesManager::ExportLocale(ELocale locale, Quadrix::Filing::IFileIdentifier* file,
                                   SLocaleFileProblem* problem) const
{
    const auto found = fLocales.find(locale);
    if (found == fLocales.end()) return false;
    return CLocaleLoader::WriteLocale(found->second, GetLocaleCode(locale), file, problem);
}

ELocale CLocalesManager::ImportLocale(Quadrix::Filing::IFileIdentifier* file, SLocaleFileProblem* problem)
{
    return CLocaleLoader(fLocales).LoadLocale(file, problem);
}
} // namespace KXFR::Data
