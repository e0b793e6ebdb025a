// The texts of the question at OK when the database itself changed, and of the
// notice after Don't Save. The host shows each text and advice up to 255
// characters: what the user loses comes first, with its count, and no list is
// cut inside a name; a list that does not fit says how many more it holds.
#pragma once

#include <vector>

#include "Framework/Base/TXString.h"

namespace KXFR
{
namespace Data
{
struct SDatabaseChanges;
}

namespace UI
{
struct SAlertTexts
{
    TXString fText;
    TXString fAdvice;
};

// The text asks, with the count of the changes, and names what a save leaves out
// of the file (`leftOut`, each kind a part); the advice names the names a save
// writes otherwise, then the changes.
SAlertTexts SaveDatabaseQuestion(const Data::SDatabaseChanges& changes, const std::vector<TXString>& leftOut);

// The text says how many changes are not kept; the advice names them.
SAlertTexts DatabaseNotKeptNotice(const Data::SDatabaseChanges& changes);
} // namespace UI
} // namespace KXFR
