// The few filing steps the generated-file layer takes everywhere (its buffered
// files, its journals, its locks and its commit): files by folder and name or
// by full path, their names and paths for messages, and the host's words for
// why a step failed.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <string>

namespace QXFC::Tools
{
using FolderRef = QXCOMPtr<Quadrix::Filing::IFolderIdentifier>;
using FileRef = QXCOMPtr<Quadrix::Filing::IFileIdentifier>;

// The full path of a file, for messages; "(no file)" when it has none.
TXString OutputPath(Quadrix::Filing::IFileIdentifier* file);

// The folder that holds a file; empty when it has none.
FolderRef FolderOf(Quadrix::Filing::IFileIdentifier* file);

namespace Filing
{
TXString FolderPath(Quadrix::Filing::IFolderIdentifier* folder);
// A folder's full path without a closing separator.
std::string HomePath(Quadrix::Filing::IFolderIdentifier* folder);
// Empty when the host names no such file.
FileRef FileIn(Quadrix::Filing::IFolderIdentifier* folder, const char* name);
FileRef FileAt(const TXString& path);
bool Exists(Quadrix::Filing::IFileIdentifier* file);
bool FolderExists(Quadrix::Filing::IFolderIdentifier* folder);
// Whether a file (a folder) is there, as the host tells it: one it could not
// look at is neither there nor absent, and `cause` says why.
enum class EPresence
{
    kAbsent,
    kPresent,
    kUnknown,
};
EPresence PresenceOf(Quadrix::Filing::IFileIdentifier* file, TXString& cause);
EPresence FolderPresence(Quadrix::Filing::IFolderIdentifier* folder);
// The folder at a full path, as the host tells it: there (`folder` set),
// absent or out of this run's reach (a path the host refuses), or unknown, a
// path it could not look at, `cause` naming it and why.
EPresence LookAtFolder(const std::string& path, FolderRef& folder, TXString& cause);
// The folders whose locks this process holds, each known by the path the host
// names it by: a path is looked up among them before the host is asked, so
// that a folder whose path the host's text cannot carry (it names it with
// stand-ins for the characters it lacks) is still found by that path.
void NoteHeldFolder(Quadrix::Filing::IFolderIdentifier* folder);
void ForgetHeldFolder(Quadrix::Filing::IFolderIdentifier* folder);
// Whether the host lists what the folder holds.
bool Listable(Quadrix::Filing::IFolderIdentifier* folder);
TXString NameOf(Quadrix::Filing::IFileIdentifier* file);
// `name` in the folder at `path` (no closing separator), as a full path.
TXString PathIn(const std::string& folder, const std::string& name);
// Why nothing can be written into `folder`: it is missing, or it refuses.
TXString FolderCause(Quadrix::Filing::IFolderIdentifier* folder);
// A name of the scratch kind (`kind` after the prefix), its own among those
// made in one folder.
std::string RandomScratchName(char kind);

// The host's reason for the last failure of a file object, or `otherwise`.
template <class File> TXString CauseOf(File* file, const char* otherwise);
} // namespace Filing
} // namespace QXFC::Tools

#include "Framework/Base/TXStringOut.h"

namespace QXFC::Tools::Filing
{
template <class File> TXString CauseOf(File* file, const char* otherwise)
{
    TXString cause;
    TXStringOut out(cause);
    if (file == nullptr || file->GetLastProblem(out) != 0 || cause.IsEmpty()) cause = otherwise;
    return cause;
}
} // namespace QXFC::Tools::Filing
