/*
 * Loads one string-list entry into a new text, using the caller's empty handling.
 */
#include "BuilderTexts.h"

namespace DialogBuilder::Controls
{
TXString LoadedText(short listID, short index, EEmptyHandling handling)
{
    TXString text;
    text.Load(listID, index, handling);
    return text;
}
} // namespace DialogBuilder::Controls
