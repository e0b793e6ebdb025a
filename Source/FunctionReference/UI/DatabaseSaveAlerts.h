// The texts of the question at OK when the database itself changed, and of the
// notice after Don't Save. The host shows each text and advice up to 255
// characters: what the user loses comes first, with its count, and no list is
// cut inside a name; a list that does not fit says how many more it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Base/TXString.h"
#include "Framework/UI/AlertText.h"

namespace KXFR
{
namespace Data
{
struct SDatabaseChanges;
struct SLocaleChanges;
struct SLocaleFileProblem;
} // namespace Data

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

// A save refused because another save changed files of the database's folder
// since it was read: the text counts those files and this session's changes
// that are not kept, the database's (`database`) and the translations'; the
// advice names the files (`files`, full paths) by their names, then the changes.
SAlertTexts ChangedSinceReadAlert(const std::vector<TXString>& files, const Data::SDatabaseChanges& database,
                                  const std::vector<Data::SLocaleChanges>& translations);

// A save refused because another session kept the database's folder locked
// longer than a save waits (`seconds`): the text says so and counts this
// session's changes not kept, as ChangedSinceReadAlert does; the advice names
// the lock (`lock`, its full path), then the changes.
SAlertTexts LockNotTakenAlert(const TXString& lock, uint32_t seconds, const Data::SDatabaseChanges& database,
                              const std::vector<Data::SLocaleChanges>& translations);

// "FILE, line N: REASON" within `limit`: the path's folders give way rather than
// its file's name, the line and the reason.
TXString FittedFileProblem(const TXString& file, int32_t line, const TXString& reason,
                           uint32_t limit = QXFC::QXUI::kAlertTextCharacters);

// The advice of an alert about files, whose text counts them: one file a line,
// as many whole as the alert holds, then how many more. A file holding parts a
// save leaves out lists them, as many as its line holds.
TXString FileProblemLines(const std::vector<Data::SLocaleFileProblem>& problems);
} // namespace UI
} // namespace KXFR
