#include "CKXExport.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemsProvider.h"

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
        for (std::size_t p = 0; p < item.GetParamsCount(); ++p)
            if (HoldsControl(item.GetParam(p).fName))
            {
                TXString message;
                message.Format("%s: the name of parameter %u holds a line break or another control character",
                               item.GetName().GetCharPtr(), static_cast<unsigned>(p + 1));
                ReportExportMessage(true, message);
                valid = false;
            }
    }
    return valid;
}
} // namespace KXFR::Data
