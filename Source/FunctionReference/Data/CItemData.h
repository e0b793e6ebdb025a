// One entry of the Kestrin reference: a procedure, a function or a constant,
// with its parameters, texts, version data, flags and change stamp. Translated
// texts live in the locales manager the entry was made with; the Localized_
// operations reach them through the entry's active locale.
#pragma once

#include "EntryKinds.h"
#include "SDateTime.h"

#include "Framework/Base/TXString.h"

#include <cstddef>
#include <vector>

namespace KXFR::Data
{
class CLocalesManager;

struct SItemParam
{
    TXString fName;
    EPascalType fType{};
    TXString fDescription; // in the base language

    // Names and descriptions ignoring case, types exactly.
    bool operator==(const SItemParam& other) const;
};

class CItemData
{
public:
    explicit CItemData(CLocalesManager& locales);
    // The copy keeps the other entry's locales manager; assignment keeps its own.
    CItemData(const CItemData& other);
    CItemData& operator=(const CItemData& other);
    virtual ~CItemData() = default;

    CLocalesManager& GetLocalesManager() const { return fLocales; }
    // Every stored field alike, texts and parameters with their letter case;
    // the change stamp and the language shown do not count.
    bool SameContent(const CItemData& other) const;

    const TXString& GetVersion() const { return fData.version; }
    void SetVersion(const TXString& value) { fData.version = value; }
    const TXString& GetOldVersion() const { return fData.oldVersion; }
    void SetOldVersion(const TXString& value) { fData.oldVersion = value; }
    EOldVersionMode GetOldVersionMode() const { return fData.oldVersionMode; }
    void SetOldVersionMode(EOldVersionMode value) { fData.oldVersionMode = value; }
    EEntryType GetType() const { return fData.type; }
    void SetType(EEntryType value) { fData.type = value; }
    const TXString& GetName() const { return fData.name; }
    // Keeps letters, digits and '_' from the first letter on; a blank
    // upper-cases the letter that follows, and the first letter is upper-cased
    // unless an extension provides the entry. A cleaned name cleans to itself.
    void SetName(const TXString& value);
    // Also the ID name ("proc", "func" or "k" and the name) and the internal
    // function name ("MP_" and the name), from the cleaned name.
    void SetNameAndType(const TXString& name, EEntryType type);
    // The same for a name cleaned already: it is taken as it is.
    void SetCleanNameAndType(const TXString& name, EEntryType type);
    const TXString& GetCategory() const { return fData.category; }
    void SetCategory(const TXString& value) { fData.category = value; }
    const TXString& GetCategorySecondary() const { return fData.categorySecondary; }
    void SetCategorySecondary(const TXString& value) { fData.categorySecondary = value; }
    const TXString& GetReturnType() const { return fData.returnType; }
    void SetReturnType(const TXString& value) { fData.returnType = value; }
    const TXString& GetDescription() const { return fData.description; }
    void SetDescription(const TXString& value) { fData.description = value; }
    const TXString& GetShortDescription() const { return fData.shortDescription; }
    void SetShortDescription(const TXString& value) { fData.shortDescription = value; }
    const TXString& GetResultInfo() const { return fData.resultInfo; }
    void SetResultInfo(const TXString& value) { fData.resultInfo = value; }
    const TXString& GetSeeAlso() const { return fData.seeAlso; }
    void SetSeeAlso(const TXString& value) { fData.seeAlso = value; }
    const TXString& GetComments() const { return fData.comments; }
    void SetComments(const TXString& value) { fData.comments = value; }
    const TXString& GetExample() const { return fData.example; }
    void SetExample(const TXString& value) { fData.example = value; }
    const TXString& GetID() const { return fData.id; }
    void SetID(const TXString& value) { fData.id = value; }
    const TXString& GetIDName() const { return fData.idName; }
    void SetIDName(const TXString& value) { fData.idName = value; }
    const TXString& GetIDOverride() const { return fData.idOverride; }
    void SetIDOverride(const TXString& value) { fData.idOverride = value; }
    const TXString& GetSpecialOverride() const { return fData.specialOverride; }
    void SetSpecialOverride(const TXString& value) { fData.specialOverride = value; }
    const TXString& GetInternalFunctionName() const { return fData.internalFunctionName; }
    void SetInternalFunctionName(const TXString& value) { fData.internalFunctionName = value; }
    const TXString& GetModernName() const { return fData.modernName; }
    void SetModernName(const TXString& value) { fData.modernName = value; }
    bool GetImplemented() const { return fData.implemented; }
    void SetImplemented(bool value) { fData.implemented = value; }
    const TXString& GetUseRoutineSelector() const { return fData.useRoutineSelector; }
    void SetUseRoutineSelector(const TXString& value) { fData.useRoutineSelector = value; }
    EImplementationDetail GetImplementationDetails() const { return fData.implementationDetails; }
    void SetImplementationDetails(EImplementationDetail value) { fData.implementationDetails = value; }
    bool GetLowLevel() const { return fData.lowLevel; }
    void SetLowLevel(bool value) { fData.lowLevel = value; }
    bool GetExcessiveAbbreviation() const { return fData.excessiveAbbreviation; }
    void SetExcessiveAbbreviation(bool value) { fData.excessiveAbbreviation = value; }
    bool Get3DPlacement() const { return fData.placement3D; }
    void Set3DPlacement(bool value) { fData.placement3D = value; }
    bool GetDocumentationNeedsAttention() const { return fData.documentationNeedsAttention; }
    void SetDocumentationNeedsAttention(bool value) { fData.documentationNeedsAttention = value; }
    const SDateTime& GetChangedDate() const { return fData.changedDate; }
    void SetChangedDate(const SDateTime& value) { fData.changedDate = value; }
    void SetChangedDateNow() { fData.changedDate.SetNow(); }
    bool GetProvidedByExtension() const { return fData.providedByExtension; }
    void SetProvidedByExtension(bool value) { fData.providedByExtension = value; }
    ELocale GetActiveLocale() const { return fData.activeLocale; }
    void SetActiveLocale(ELocale value) { fData.activeLocale = value; }

    // Parameters. An index at or past the count reads an empty parameter and
    // writes nothing (Localized_SetParam adds it).
    std::size_t GetParamsCount() const { return fData.params.size(); }
    const SItemParam& GetParam(std::size_t index) const;
    void SetParam(std::size_t index, const SItemParam& param);
    // The new parameter's index.
    std::size_t AddParam(const SItemParam& param);
    std::size_t AddParam(SItemParam&& param);
    void ClearParams() { fData.params.clear(); }

    // In the active locale: the base texts for locale 0, otherwise the locale's
    // record of this entry (read as empty when missing, made by the setters). Parameter names and types
    // are never translated; a parameter the record has no description for
    // reads the base description.
    TXString Localized_GetDescription() const;
    void Localized_SetDescription(const TXString& value);
    TXString Localized_GetResultInfo() const;
    void Localized_SetResultInfo(const TXString& value);
    SItemParam Localized_GetParam(std::size_t index) const;
    void Localized_SetParam(std::size_t index, const SItemParam& param);

private:
    // Everything assignment copies, in the reference's order.
    struct SFields
    {
        TXString version;
        TXString oldVersion;
        EOldVersionMode oldVersionMode = kOldVersionPlain;
        EEntryType type = kEntryProcedure;
        TXString name;
        TXString category;
        TXString categorySecondary;
        TXString returnType;
        TXString description;
        TXString shortDescription;
        std::vector<SItemParam> params;
        TXString resultInfo;
        TXString seeAlso;
        TXString comments;
        TXString example;
        TXString id;
        TXString idName;
        TXString idOverride;
        TXString specialOverride;
        TXString internalFunctionName;
        TXString modernName;
        bool implemented = false;
        TXString useRoutineSelector;
        EImplementationDetail implementationDetails = kImplementationNormal;
        bool lowLevel = false;
        bool excessiveAbbreviation = false;
        bool placement3D = false;
        bool documentationNeedsAttention = false;
        SDateTime changedDate;
        bool providedByExtension = false;
        ELocale activeLocale = 0;

        bool operator==(const SFields&) const = default;
    };

    SFields fData;
    CLocalesManager& fLocales;
};
} // namespace KXFR::Data
