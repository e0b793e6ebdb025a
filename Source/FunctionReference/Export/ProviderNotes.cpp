/*
 * Finds a note's text by tag, searching the base notes when no locale is active and otherwise only
 * the active locale's notes; it returns false when the locale or the tag is missing.
 */
#include "ProviderNotes.h"

#include "FunctionReference/Data/CItemsProvider.h"

namespace KXFR::Data
{
bool CProviderNotes::FindNoteText(const TXString& tag, TXString& text) const
{
    const ELocale locale = fProvider.GetActiveLocale();
    if (locale == 0)
    {
        const auto& notes = fProvider.GetNotes();
        const auto found = notes.find(tag);
        if (found == notes.end()) return false;
        text = found->second.fText;
        return true;
    }
    const auto& locales = fProvider.GetLocalesManager().GetLocales();
    const auto language = locales.find(locale);
    // An active locale the locales manager does not know finds nothing, with no fallback to the
    // base notes.
    if (language == locales.end()) return false;
    const auto found = language->second.fNotes.find(tag);
    if (found == language->second.fNotes.end()) return false;
    text = found->second.fText;
    return true;
}
} // namespace KXFR::Data
