/*
 * Shared helpers for qxhost's jobs: parsing numbers, reals and identifiers from arguments, finding
 * and creating a registered extension, sending it events while echoing the SDK calls they make,
 * and destroying it with an exit code. Guarded turns a job's exceptions into a message on stderr
 * and an exit code. PrivateFolder, RunFolder and ImportedFile tie temporary folders, copies and
 * read-only admissions to object lifetimes and undo them in their destructors. File writes go
 * through ReplaceFile and throw its problem text on failure.
 */
#include "RunnerTools.h"

#include "Dialogs/DialogService.h"
#include "Filing/FilingText.h"
#include "Filing/ReplacingFile.h"
#include "IIDText.h"
#include "Session/HostSession.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace StandIn
{
namespace
{
using namespace Quadrix::Extension;

// The 16 identifier bytes, as hexadecimal digits with or without blanks.
std::optional<QXIID> ParseIID(const std::string& text)
{
    // Blanks and hyphens are dropped anywhere in the text, so both spaced and dashed forms must
    // leave exactly 32 hex digits.
    std::string digits;
    for (char c : text)
        if (c != ' ' && c != '-') digits += c;
    if (digits.size() != 32 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    QXIID iid{};
    // Each pair becomes one byte in storage order: digits "0a1b…" give bytes[0] = 0x0a and
    // bytes[1] = 0x1b. The digit check above means stoi cannot throw here.
    for (int i = 0; i < 16; ++i)
        iid.bytes[i] = static_cast<uint8_t>(std::stoi(digits.substr(2 * i, 2), nullptr, 16));
    return iid;
}

std::string Article(const std::string& noun)
{
    // Only a first letter among lower-case a, e, i, o, u gives "an ": "tool" and "menu command"
    // both get "a ".
    return std::string(noun.find_first_of("aeiou") == 0 ? "an " : "a ");
}
} // namespace

std::optional<intptr_t> ParseNumber(const std::string& text)
{
    // Accepts an optional leading minus, then decimal digits or 0x hex digits. Plus signs and
    // blanks are refused. "0x" alone is too short to count as hex, so it fails on the 'x'.
    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0);
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    {
        base = 16;
        digits.erase(0, 2);
    }
    const char* allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    // This check means stoull never sees a sign or blanks of its own. It can still throw
    // out_of_range for values beyond unsigned long long, which the catch below turns into nullopt.
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos) return std::nullopt;
    try
    {
        const unsigned long long magnitude = std::stoull(digits, nullptr, base);
        // The negative side allows one more: with a 64-bit intptr_t, "-0x8000000000000000" is
        // accepted as INTPTR_MIN, while the same digits without the minus are refused.
        if (magnitude > static_cast<unsigned long long>(INTPTR_MAX) + (negative ? 1 : 0)) return std::nullopt;
        // Negating in unsigned arithmetic avoids overflowing a signed negation for INTPTR_MIN.
        return negative ? static_cast<intptr_t>(0 - magnitude) : static_cast<intptr_t>(magnitude);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

intptr_t NumberArgument(const std::vector<std::string>& arguments, size_t index, const char* what,
                        intptr_t fallback)
{
    // Only a missing argument takes the fallback. An argument that is present but unparsable is a
    // usage error.
    if (index >= arguments.size()) return fallback;
    const auto value = ParseNumber(arguments[index]);
    if (!value) throw UsageError(std::string(what) + " is not a number: " + arguments[index]);
    return *value;
}

double RealArgument(const std::string& text, const char* what)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod takes "inf" and "nan", and an overflow gives HUGE_VAL, so the isfinite test refuses
    // them all. The end test refuses trailing text such as "1.5x".
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw UsageError(std::string(what) + " is not a number: " + text);
    return value;
}

ExtensionHost::Extension& CreateNamed(HostSession& session, const std::string& name, const QXIID& group,
                                      const char* groupName)
{
    // The module is asked to register on every call before the registry is read. Any non-zero
    // answer ends the job.
    const intptr_t registered =
        session.CallModule(kPluginAction_Register, session.RegistrationContext(), nullptr);
    if (registered != 0)
        throw std::runtime_error("registration (action -3) answered " + std::to_string(registered));
    const auto registrations = session.Registry().Registrations();
    const auto number = ParseNumber(name);
    const auto iid = ParseIID(name);
    for (size_t i = 0; i < registrations.size(); ++i)
    {
        const Registration& r = registrations[i];
        // A number names a position (counting from 1) among all registrations, not only those of
        // the group. So "2" naming an extension of another group is a usage error rather than a
        // search onward.
        const bool named = (number && *number == static_cast<intptr_t>(i + 1)) || (iid && *iid == r.iid);
        if (named && r.group != group) throw UsageError(name + " is not " + Article(groupName) + groupName);
        if (r.group != group) continue;
        intptr_t code = 0;
        // Extensions of the group are each created to learn their universal name. This works only
        // when the extension hands out its object; otherwise the universal name is empty.
        ExtensionHost::Extension* extension = session.Extensions().Create(r.iid, &code);
        if (extension == nullptr)
            throw std::runtime_error("creating " + IIDText(r.iid) + " (action -4) answered " +
                                     std::to_string(code));
        // Otherwise the universal name tells, which only the extension itself knows.
        const char* universal = extension->object != nullptr ? extension->object->GetUniversalName() : "";
        if (named || name == universal)
        {
            std::printf("%s %s (%s)\n", groupName, universal, IIDText(r.iid).c_str());
            return *extension;
        }
        // A created extension that does not match is destroyed before the next is tried, so the
        // caller holds only the returned one. Destroy's answer is ignored here.
        session.Extensions().Destroy(*extension);
    }
    // Reached when nothing in the group matched, including when no registration belongs to the
    // group.
    throw UsageError("no " + std::string(groupName) + " named " + name);
}

intptr_t SendEvent(HostSession& session, ExtensionHost::Extension& extension, intptr_t action,
                   intptr_t message1, intptr_t message2)
{
    if (session.Extensions().Sink(extension) == nullptr)
        throw std::runtime_error("the extension hands out no event sink");
    // The calls are cleared first so that only the SDK calls this event made are printed.
    session.SDK().ClearCalls();
    const intptr_t answer = session.Extensions().Send(extension, action, message1, message2);
    // What the event asked of the host's SDK, in order.
    for (const SDKCall& call : session.SDK().Calls())
    {
        std::printf("  sdk %d", call.operation);
        for (intptr_t n : call.numbers)
            std::printf(" %" PRIdPTR, n);
        for (const std::string& t : call.texts)
            std::printf(" \"%s\"", t.c_str());
        std::printf("\n");
    }
    return answer;
}

int Finish(HostSession& session, ExtensionHost::Extension& extension)
{
    // A failed destroy is reported on stderr and returned as an exit code, never thrown, so
    // callers can still finish their own output.
    const intptr_t destroyed = session.Extensions().Destroy(extension);
    if (destroyed != 0)
    {
        std::fprintf(stderr, "qxhost: destroying the extension (action -5) answered %" PRIdPTR "\n",
                     destroyed);
        return kExitModuleFailed;
    }
    return kExitOK;
}

std::string AlertWords(const AlertRecord& alert, const char* open, const char* close)
{
    std::string words = FilingText::ToUTF8(alert.text);
    if (!alert.advice.empty()) words += open + FilingText::ToUTF8(alert.advice) + close;
    // The host's texts break lines with CR (or CR LF); a terminal would print
    // the lines over each other.
    std::string lines;
    lines.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // A CR LF keeps only the LF, and a lone CR becomes LF: "a\rb\r\nc" becomes "a\nb\nc".
        if (words[i] != '\r')
            lines += words[i];
        else if (i + 1 >= words.size() || words[i + 1] != '\n')
            lines += '\n';
    }
    return lines;
}

bool UnexpectedCritical(const AlertRecord& alert)
{
    return alert.kind == AlertRecord::Kind::Critical && !alert.expected;
}

int Guarded(const std::function<int()>& job)
{
    try
    {
        // The UsageError handler is listed first so that argument mistakes get the help hint and
        // kExitUsage. Any other std::exception means kExitModuleFailed.
        return job();
    }
    catch (const UsageError& e)
    {
        std::fprintf(stderr, "qxhost: %s (see qxhost --help)\n", e.what());
        return kExitUsage;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "qxhost: %s\n", e.what());
        return kExitModuleFailed;
    }
}
PrivateFolder::PrivateFolder(const char* prefix)
{
    // mkdtemp replaces the XXXXXX in place, so `pattern` ends up holding the path of the folder it
    // made.
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    mPath = pattern;
}

PrivateFolder::~PrivateFolder()
{
    std::error_code ignored;
    // The whole tree is removed. Errors are ignored so the destructor never throws.
    std::filesystem::remove_all(mPath, ignored);
}

RunFolder::RunFolder(const std::string& given, const char* prefix)
{
    if (given.empty())
    {
        // With no folder given, a PrivateFolder is owned instead and is removed when this object
        // goes.
        mPath = mOwned.emplace(prefix).Path();
        return;
    }
    // Absolute, so the filing service's root check sees the same path the
    // chooser answers are joined to, whatever the working folder.
    std::error_code error;
    mPath = std::filesystem::absolute(given, error).lexically_normal();
    // The folder is created only if making the path absolute succeeded. An existing folder is
    // accepted, but a file at that path fails the is_directory test.
    if (!error) std::filesystem::create_directories(mPath, error);
    if (error || !std::filesystem::is_directory(mPath))
        throw std::runtime_error("cannot make the folder " + given + (error ? ": " + error.message() : ""));
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(errno));
    // In one piece where the size is known, then whatever follows (a file grown
    // meanwhile, or one of unknown size) to its end.
    std::string bytes;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size <= static_cast<std::uintmax_t>(std::numeric_limits<std::streamsize>::max()))
        bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount trims the buffer to what was actually read, in case the file shrank after its size
    // was taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // The stream stays good only when the sized read was filled, and then the rest is appended.
    // With an unknown size the buffer is empty, so the whole file comes from here.
    if (in) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Only bad() is an error: the eof and fail bits set by a short read are the normal end.
    if (in.bad()) throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(errno));
    return bytes;
}

void WriteScratchFile(const std::filesystem::path& path, const std::string& bytes,
                      const std::filesystem::path& root)
{
    std::string problem;
    // Differs from WriteWholeFile only in passing true as ReplaceFile's last argument. Both throw
    // ReplaceFile's problem text on a non-zero answer.
    if (ReplaceFile(path, bytes, root, nullptr, &problem, true) != 0) throw std::runtime_error(problem);
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes,
                    const std::filesystem::path& root)
{
    std::string problem;
    if (ReplaceFile(path, bytes, root, nullptr, &problem) != 0) throw std::runtime_error(problem);
}

ImportedFile::ImportedFile(HostSession& session, const std::filesystem::path& file,
                           const std::filesystem::path& root, const std::string& copyName)
    : mSession(session)
{
    const std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
    mAnswer = full.string();
    // If the absolute path survives conversion to the host's text and back, the file is admitted
    // read-only where it lies and answered by that path. Otherwise it is copied under `root` as
    // copyName, and the copy's relative name is the answer.
    if (FilingText::ToUTF8(FilingText::FromUTF8(mAnswer)) == mAnswer)
    {
        mAdmitted = full;
        session.Filing().AdmitReadOnly(full);
        return;
    }
    WriteScratchFile(root / copyName, ReadWholeFile(file), root);
    mCopy = root / copyName;
    mAnswer = copyName;
    std::printf("the host's text cannot name %s: importing a copy of it, %s\n", file.string().c_str(),
                mCopy.string().c_str());
}

ImportedFile::~ImportedFile()
{
    // Only one of these two was set by the constructor, so exactly the step it took is undone: the
    // admission withdrawn or the copy removed.
    if (!mAdmitted.empty()) mSession.Filing().WithdrawReadOnly(mAdmitted);
    std::error_code ignored;
    if (!mCopy.empty()) std::filesystem::remove(mCopy, ignored);
}
} // namespace StandIn
