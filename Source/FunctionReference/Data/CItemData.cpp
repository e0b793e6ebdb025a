/*
 * Implements a reference entry whose stored fields all sit in one SFields value, so copying,
 * assignment and SameContent work on fData as a whole. SetName cleans a typed name, and
 * SetNameAndType derives the ID and internal names from that cleaned result. Parameter accessors
 * ignore out-of-range indexes. The Localized_ methods use fData when the active locale is 0;
 * otherwise they read through FindLocaleData and write through GetLocaleData of the locales
 * manager.
 */
#include "CItemData.h"

#include "CLocalesManager.h"

#include "Framework/Tools/TXStringExt.h"

#include <algorithm>
#include <utility>

namespace KXFR::Data
{
using QXFC::Tools::TXStringExt;

bool SItemParam::operator==(const SItemParam& other) const
{
    // Texts are compared without regard to case, so two parameters differing only in letter case
    // are equal here; SameContent uses its own exact test instead.
    return fName.CompareNoCase(other.fName) == 0 && fType == other.fType &&
           fDescription.CompareNoCase(other.fDescription) == 0;
}

CItemData::CItemData(CLocalesManager& locales) : fLocales(locales)
{
}

CItemData::CItemData(const CItemData& other) : fData(other.fData), fLocales(other.fLocales)
{
}

CItemData& CItemData::operator=(const CItemData& other)
{
    // The locales manager is held by reference and cannot be rebound, so only the fields are
    // copied.
    fData = other.fData;
    return *this;
}

bool CItemData::SameContent(const CItemData& other) const
{
    // A parameter's own equality ignores letter case; an edit of case is still an edit.
    const auto exact = [](const SItemParam& a, const SItemParam& b)
    { return a.fName == b.fName && a.fType == b.fType && a.fDescription == b.fDescription; };
    // The four-iterator form of std::equal also fails when the parameter counts differ.
    if (!std::equal(fData.params.begin(), fData.params.end(), other.fData.params.begin(),
                    other.fData.params.end(), exact))
        return false;
    SFields mine = fData, theirs = other.fData;
    mine.params.clear();
    theirs.params.clear();
    // Copying the other entry's stamp and locale into this copy takes them out of the defaulted
    // comparison that follows.
    mine.changedDate = theirs.changedDate;
    mine.activeLocale = theirs.activeLocale;
    return mine == theirs;
}

void CItemData::SetName(const TXString& value)
{
    TXString name;
    // Example: "my func2" becomes "MyFunc2"; when an extension provides the entry it becomes
    // "myFunc2", because then only a blank turns upper on.
    bool upper = !fData.providedByExtension;
    for (uint32_t i = 0; i < value.GetLength(); ++i)
    {
        char c = value[i];
        if (c == ' ')
        {
            upper = true;
            continue;
        }
        // A letter first: what comes before the first letter is dropped, so
        // that cleaning a cleaned name gives it back unchanged.
        if (!(name.IsEmpty() ? TXStringExt::IsAlpha(c) : TXStringExt::IsDigitOrAlpha(c))) continue;
        // upper stays set across dropped characters, so in "a -b" the blank still upper-cases b,
        // giving "AB".
        if (upper) c = TXStringExt::ToUpper(c);
        upper = false;
        name << c;
    }
    fData.name = name;
}

void CItemData::SetNameAndType(const TXString& name, EEntryType type)
{
    SetName(name);
    // fData.name now holds the cleaned name, and it is passed on so that the derived names use it.
    SetCleanNameAndType(fData.name, type);
}

void CItemData::SetCleanNameAndType(const TXString& name, EEntryType type)
{
    fData.type = type;
    fData.name = name;
    // A type outside these three leaves idName as it was; the internal name is set for every type.
    switch (type)
    {
    case kEntryProcedure:
        fData.idName = "proc" + fData.name;
        break;
    case kEntryFunction:
        fData.idName = "func" + fData.name;
        break;
    case kEntryConstant:
        fData.idName = "k" + fData.name;
        break;
    }
    fData.internalFunctionName = "MP_" + fData.name;
}

const SItemParam& CItemData::GetParam(std::size_t index) const
{
    // A function-local static, so the reference returned for a bad index stays valid after the
    // call.
    static const SItemParam kNone{};
    return index < fData.params.size() ? fData.params[index] : kNone;
}

void CItemData::SetParam(std::size_t index, const SItemParam& param)
{
    if (index < fData.params.size()) fData.params[index] = param;
}

std::size_t CItemData::AddParam(const SItemParam& param)
{
    fData.params.push_back(param);
    return fData.params.size() - 1;
}

std::size_t CItemData::AddParam(SItemParam&& param)
{
    fData.params.push_back(std::move(param));
    return fData.params.size() - 1;
}

TXString CItemData::Localized_GetDescription() const
{
    if (fData.activeLocale == 0) return fData.description;
    // Reading makes no record: looking at a language changes nothing.
    const SLocaleData* data = fLocales.FindLocaleData(fData.activeLocale, fData.name);
    return data != nullptr ? data->fDescription : TXString();
}

void CItemData::Localized_SetDescription(const TXString& value)
{
    if (fData.activeLocale == 0)
        fData.description = value;
    else
        fLocales.GetLocaleData(fData.activeLocale, fData.name).fDescription = value;
}

TXString CItemData::Localized_GetResultInfo() const
{
    if (fData.activeLocale == 0) return fData.resultInfo;
    const SLocaleData* data = fLocales.FindLocaleData(fData.activeLocale, fData.name);
    return data != nullptr ? data->fResult : TXString();
}

void CItemData::Localized_SetResultInfo(const TXString& value)
{
    if (fData.activeLocale == 0)
        fData.resultInfo = value;
    else
        fLocales.GetLocaleData(fData.activeLocale, fData.name).fResult = value;
}

SItemParam CItemData::Localized_GetParam(std::size_t index) const
{
    SItemParam param = GetParam(index);
    // For locale 0 or a bad index, the base parameter (or an empty one past the count) is returned
    // as it is.
    if (fData.activeLocale == 0 || index >= fData.params.size()) return param;
    const SLocaleData* data = fLocales.FindLocaleData(fData.activeLocale, fData.name);
    // Only an index inside the record's list takes its description, even an empty one; a missing
    // record or a shorter list leaves the base description.
    if (data != nullptr && index < data->fParams.size())
        param.fDescription = data->fParams[index].fDescription;
    return param;
}

void CItemData::Localized_SetParam(std::size_t index, const SItemParam& param)
{
    // A parameter is one in every language: one set past the count is added
    // (with empty parameters before it), its base description empty when a
    // translation gave it.
    if (index >= fData.params.size()) fData.params.resize(index + 1);
    if (fData.activeLocale == 0)
    {
        fData.params[index] = param;
        return;
    }
    // Names and types are not translated: they go to the base parameter, whose
    // description stays.
    fData.params[index].fName = param.fName;
    fData.params[index].fType = param.fType;
    SLocaleData& data = fLocales.GetLocaleData(fData.activeLocale, fData.name);
    // The record's parameter list grows to reach index, so earlier translations keep their places
    // and any gap gets empty descriptions.
    if (data.fParams.size() <= index) data.fParams.resize(index + 1);
    data.fParams[index].fDescription = param.fDescription;
}
} // namespace KXFR::Data
