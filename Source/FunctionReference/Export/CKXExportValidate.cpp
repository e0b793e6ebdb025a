#include "CKXExport.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include <map>

namespace KXFR::Data
{
namespace
{
constexpr short kValidateStrings = 11001;
constexpr short kCheckingDatabase = 24;

// A text that goes whole into one line of a generated file (a name in a
// declaration, a type in a signature, an ID in a constant): a line break or
// another control character would split or break that line.
bool HoldsControl(const TXString& text)
{
    for (uint32_t i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7f) return true;
    return false;
}

// The one-line fields of an entry, each with the name a message gives it.
struct SLineField
{
    const char* what;
    const TXString& (CItemData::*get)() const;
};
constexpr SLineField kLineFields[] = {
    {"name", &CItemData::GetName},
    {"category", &CItemData::GetCategory},
    {"return type", &CItemData::GetReturnType},
    {"ID", &CItemData::GetID},
    {"ID name", &CItemData::GetIDName},
    {"internal function name", &CItemData::GetInternalFunctionName},
    {"special override", &CItemData::GetSpecialOverride},
};
// Why parameter `index` of `item` cannot be written into a declaration (its
// `check`), or nothing. A repeat is told once, at the later of the two parameters.
TXString ParameterNameProblem(const CItemData& item, std::size_t index, const CItemUtils::SNameCheck& check)
{
    const std::size_t other = check.other;
    const ENameRefusal refusal = check.refusal;
    const unsigned number = static_cast<unsigned>(index + 1);
    const char* name = item.GetParam(index).fName.GetCharPtr();
    TXString message;
    switch (refusal)
    {
    case ENameRefusal::kNoLetter:
        message.Format("%s: parameter %u has no name", item.GetName().GetCharPtr(), number);
        break;
    case ENameRefusal::kNotAName:
        message.Format("%s: the name of parameter %u, \"%s\", is not a name: letters, digits and \"_\", "
                       "beginning with a letter or \"_\"",
                       item.GetName().GetCharPtr(), number, name);
        break;
    case ENameRefusal::kKeyword:
        message.Format("%s: the name of parameter %u, \"%s\", is a word of the Kestrin language",
                       item.GetName().GetCharPtr(), number, name);
        break;
    case ENameRefusal::kTaken:
        if (other > index) break;
        message.Format("%s: parameters %u and %u have one name, \"%s\" (Kestrin ignores letter case)",
                       item.GetName().GetCharPtr(), static_cast<unsigned>(other + 1), number, name);
        break;
    default:
        break;
    }
    return message;
}
} // namespace

bool CKXExport::Validate(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    if (progress != nullptr)
    {
        TXString text;
        text.Load(kValidateStrings, kCheckingDatabase, kEmptyAllowed);
        progress->SetText(text.GetCharPtr());
    }
    // Every entry is looked at, so that one run names every problem; each is an
    // error of the export, which then writes nothing.
    bool valid = true;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!item.GetImplemented()) continue;
        // New Entry refuses such a name; one read from a file would be
        // registered as a routine no script can call.
        const unsigned number = static_cast<unsigned>(i + 1);
        const ENameRefusal callable = CItemsProvider::CheckCallableName(item.GetName());
        if (callable != ENameRefusal::kNone)
        {
            TXString message;
            if (callable == ENameRefusal::kKeyword)
                message.Format("%s (entry %u): the name is a word of the Kestrin language, which no script "
                               "can call",
                               item.GetName().GetCharPtr(), number);
            else
                message.Format("Entry %u has no name: the name it was read with holds no letter", number);
            ReportExportMessage(true, message);
            valid = false;
        }
        if (item.GetType() != kEntryConstant && item.GetCategory().IsEmpty())
        {
            TXString message;
            message.Format("Empty category: %s - %s",
                           item.GetType() == kEntryFunction ? "FUNCTION" : "PROCEDURE",
                           item.GetName().GetCharPtr());
            ReportExportMessage(true, message);
            valid = false;
        }
        for (const SLineField& field : kLineFields)
            if (HoldsControl((item.*field.get)()))
            {
                ReportExportMessage(true, item.GetName() + ": the " + field.what +
                                              " holds a line break or another control character");
                valid = false;
            }
        const std::vector<CItemUtils::SNameCheck> checks = CItemUtils::CheckParameterNames(item);
        for (std::size_t p = 0; p < item.GetParamsCount(); ++p)
        {
            TXString message;
            if (HoldsControl(item.GetParam(p).fName))
                message.Format("%s: the name of parameter %u holds a line break or another control character",
                               item.GetName().GetCharPtr(), static_cast<unsigned>(p + 1));
            else
                message = ParameterNameProblem(item, p, checks[p]);
            if (message.IsEmpty()) continue;
            ReportExportMessage(true, message);
            valid = false;
        }
    }
    // Entries of one name (once cleaned as the editor cleans names) would be
    // written twice into every export; a second spelling in another letter case
    // is the editor's notice, not a fault of the exports.
    std::map<TXString, std::size_t> byName;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!item.GetImplemented()) continue;
        const auto [first, added] =
            byName.emplace(provider.CleanName(item.GetName(), !item.GetProvidedByExtension()), i);
        if (added) continue;
        TXString message;
        message.Format("%s (entry %u) and %s (entry %u) have one name: the exports would write it twice",
                       provider.GetItemData(first->second).GetName().GetCharPtr(),
                       static_cast<unsigned>(first->second + 1), item.GetName().GetCharPtr(),
                       static_cast<unsigned>(i + 1));
        ReportExportMessage(true, message);
        valid = false;
    }
    return valid;
}
} // namespace KXFR::Data
