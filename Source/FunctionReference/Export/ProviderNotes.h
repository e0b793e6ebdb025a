// The notes a database's texts link to: the base notes, or, while a
// translation is active, that translation's notes alone (a tag it lacks is
// not found, so a page never mixes two languages).
#pragma once

#include "DocLinks.h"

namespace KXFR::Data
{
class CItemsProvider;

class CProviderNotes final : public IDocNotes
{
public:
    explicit CProviderNotes(const CItemsProvider& provider) : fProvider(provider) {}
    bool FindNoteText(const TXString& tag, TXString& text) const override;

private:
    const CItemsProvider& fProvider;
};
} // namespace KXFR::Data
