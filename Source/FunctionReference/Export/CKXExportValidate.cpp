#include "CKXExport.h"

#include "FunctionReference/Data/CItemsProvider.h"

namespace KXFR::Data
{
namespace
{
constexpr short kValidateStrings = 11001;
constexpr short kCheckingDatabase = 24;
} // namespace

bool CKXExport::Validate(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    if (progress != nullptr)
    {
        TXString text;
        text.Load(kValidateStrings, kCheckingDatabase, kEmptyAllowed);
        progress->SetText(text.GetCharPtr());
    }
    bool valid = true;
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!item.GetImplemented() || item.GetType() == kEntryConstant || !item.GetCategory().IsEmpty())
            continue;
        TXString message;
        message.Format("Empty category: %s - %s", item.GetType() == kEntryFunction ? "FUNCTION" : "PROCEDURE",
                       item.GetName().GetCharPtr());
        // Not a reported problem: the export is simply not run.
        m_messages.push_back(message);
        valid = false;
    }
    return valid;
}
} // namespace KXFR::Data
