// The documentation notes of a reference database, as doc links find them.
#pragma once

#include "DocLinks.h"

#include "FunctionReference/Data/CItemsProvider.h"

namespace KXFR::Data
{
class CProviderNotes final : public IDocNotes
{
public:
    explicit CProviderNotes(const CItemsProvider& provider) : fProvider(provider) {}

    bool FindNoteText(const TXString& tag, TXString& text) const override
    {
        const auto found = fProvider.GetNotes().find(tag);
        if (found == fProvider.GetNotes().end()) return false;
        text = found->second.fText;
        return true;
    }

private:
    const CItemsProvider& fProvider;
};
} // namespace KXFR::Data
