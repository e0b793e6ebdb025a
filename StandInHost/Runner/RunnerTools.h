// What qxhost's jobs share: exit codes, usage errors, numbers from the command
// line, and creating a named extension of the module and sending it events.
#pragma once

#include "Extensions/ExtensionHost.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace StandIn
{
class HostSession;
struct AlertRecord;

// Exit codes of the runner.
inline constexpr int kExitOK = 0;
inline constexpr int kExitModuleFailed = 1;
inline constexpr int kExitUsage = 2;

// A usage error: reported with a pointer to the usage text and kExitUsage.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Decimal, or hexadecimal after 0x: a leading zero does not make a number octal.
std::optional<intptr_t> ParseNumber(const std::string& text);
// arguments[index] as a number, `fallback` when it is not given; a usage error
// naming `what` when it is no number.
intptr_t NumberArgument(const std::vector<std::string>& arguments, size_t index, const char* what,
                        intptr_t fallback);
// A finite real given in full, or a usage error.
double RealArgument(const std::string& text, const char* what);

// Registers the module's extensions and creates the one named: by its universal
// name, its number in the registration order, or its identifier. It must be of `group`.
ExtensionHost::Extension& CreateNamed(HostSession& session, const std::string& name, const QXIID& group,
                                      const char* groupName);
// Sends one event and prints the host SDK operations it asked for.
intptr_t SendEvent(HostSession& session, ExtensionHost::Extension& extension, intptr_t action,
                   intptr_t message1, intptr_t message2);
// Destroys the extension (action -5); kExitModuleFailed when the module refuses.
int Finish(HostSession& session, ExtensionHost::Extension& extension);

// A folder of the run's own under the system's temporary folder, made with a
// name no one can guess beforehand (mkdtemp) and removed with its content when
// it goes.
class PrivateFolder
{
public:
    explicit PrivateFolder(const char* prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// The filing folder of a run: the folder given (absolute, made when missing), or
// a private folder of the run's own, which goes with the run. A runtime error
// naming the folder when it cannot be made.
class RunFolder
{
public:
    RunFolder(const std::string& given, const char* prefix);
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
    std::optional<PrivateFolder> mOwned;
};

// Reads a whole file; a runtime error naming it and the cause when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// Writes a whole file as the host writes its files: beside it, put in its place
// only when whole; confined to `root` when one is given. A runtime error naming
// the file and the cause when it cannot be written.
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes,
                    const std::filesystem::path& root = {});
// The same for a scratch file in a folder of the run's own, which goes with the
// run: not waited for on the disk.
void WriteScratchFile(const std::filesystem::path& path, const std::string& bytes,
                      const std::filesystem::path& root);

// A layout file the module's import reads where it lies, so that what the import
// says names the file the user gave: readable (never writable) while this
// lives, since an export that follows may replace it. A path the host's text
// cannot carry is copied into the run's folder `root` as `copyName` instead, the
// copy named on stdout and removed when this goes.
class ImportedFile
{
public:
    ImportedFile(HostSession& session, const std::filesystem::path& file, const std::filesystem::path& root,
                 const std::string& copyName);
    ~ImportedFile();
    ImportedFile(const ImportedFile&) = delete;
    ImportedFile& operator=(const ImportedFile&) = delete;
    // What a chooser answers with: the file's full path, or the copy's name under the root.
    const std::string& Answer() const { return mAnswer; }

private:
    HostSession& mSession;
    std::filesystem::path mAdmitted; // empty: copied
    std::filesystem::path mCopy;     // empty: none
    std::string mAnswer;
};

// An alert as the user read it, in UTF-8 (alerts hold the application
// encoding): its text, then its advice, which names what it refused, between
// `open` and `close` when it has one; one line of the alert a line of the words.
std::string AlertWords(const AlertRecord& alert, const char* open = " (", const char* close = ")");

// A critical alert that no script step answered and no step declared: the
// module gave up on something (a file it could not save or read, say) that the
// script did not accept, so the run fails, whatever the command's own answer.
bool UnexpectedCritical(const AlertRecord& alert);

// Runs a job, turning a usage error into kExitUsage and any other into
// kExitModuleFailed, each reported on stderr.
int Guarded(const std::function<int()>& job);
} // namespace StandIn
