#include "StdFile.h"

#include "Filing/FileIdentifier.h"
#include "Filing/FilingService.h"
#include "Filing/FilingText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace StandIn
{
using namespace Quadrix::Filing;

namespace
{
constexpr std::size_t kBlock = 64 * 1024;
} // namespace

StdFile::~StdFile()
{
    // Released unclosed: the new file goes, and a failure it met is still told.
    FilingService::DropWrite(fService, fOut);
    CloseRead();
}

void StdFile::CloseRead()
{
    if (fDescriptor >= 0) ::close(fDescriptor);
    fDescriptor = -1;
    fBlock.clear();
    fAt = 0;
}

bool StdFile::Peek(int& byte)
{
    if (fAt == fBlock.size())
    {
        fBlock.resize(kBlock);
        fAt = 0;
        ssize_t got = -1;
        do
            got = ::read(fDescriptor, fBlock.data(), fBlock.size());
        while (got < 0 && errno == EINTR);
        if (got < 0)
        {
            fLastProblem = std::strerror(errno);
            fBlock.clear();
            return false;
        }
        fBlock.resize(static_cast<std::size_t>(got));
    }
    byte = fAt < fBlock.size() ? static_cast<unsigned char>(fBlock[fAt]) : -1;
    return true;
}

bool StdFile::Next(int& byte)
{
    if (!Peek(byte)) return false;
    if (byte >= 0) ++fAt;
    return true;
}

int32_t StdFile::SetOption(int32_t /*option*/)
{
    return 0;
}

int32_t StdFile::OpenRead(IFileIdentifier* file, bool forWriting)
{
    if (fMode != Mode::Closed || forWriting) return kFilingBadArgument;
    const std::filesystem::path path = PathOf(file);
    if (path.empty()) return kFilingBadArgument;
    fLastProblem.clear();
    do
        fDescriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fDescriptor < 0 && errno == EINTR);
    if (fDescriptor < 0)
    {
        // The file system's own words, so that a file that is there but cannot
        // be read now is not taken for one that is not there.
        fLastProblem = std::strerror(errno);
        return kFilingNotFound;
    }
    fBlock.clear();
    fAt = 0;
    fMode = Mode::Reading;
    return 0;
}

int32_t StdFile::OpenNewWrite(IFileIdentifier* file)
{
    if (fMode != Mode::Closed) return kFilingBadArgument;
    fLastProblem.clear();
    const std::filesystem::path path = PathOf(file);
    if (path.empty()) return kFilingBadArgument;
    // The write's own checks come first, as they name the file and the cause.
    if (!FilingService::StartWrite(fService, fOut, path))
        return Failure(fOut.Failed() ? fOut.Cause() : "its folder is admitted read only");
    if (!MayWrite(file))
    {
        fOut.Discard();
        return Failure("the host may not write there");
    }
    fLastProblem.clear();
    fMode = Mode::Writing;
    fWroteBytes = false;
    return 0;
}

int32_t StdFile::Put(std::string_view bytes)
{
    return fOut.Write(bytes) ? 0 : Failure(fOut.Cause());
}

int32_t StdFile::Failure(std::string cause)
{
    if (fLastProblem.empty()) fLastProblem = std::move(cause);
    return kFilingFailed;
}

int32_t StdFile::GetLastProblem(IHostTextOut& reason)
{
    if (fLastProblem.empty()) return kFilingNotFound;
    const std::string local = FilingText::FromUTF8(fLastProblem);
    reason.Assign(local.data(), local.size());
    return 0;
}

int32_t StdFile::ReadLine(IHostTextOut& line)
{
    if (fMode != Mode::Reading) return kFilingFailed;
    // A line ends at CR LF, LF or a lone CR (classic Mac text), as the host's text files have them.
    // A read that fails fails the line, so that a reader never takes it for the end of the file.
    std::string text;
    bool ended = false;
    int c = 0;
    while (true)
    {
        if (!Next(c)) return kFilingFailed;
        if (c < 0) break;
        if (c == '\n' || c == '\r')
        {
            int after = 0;
            if (c == '\r' && !Peek(after)) return kFilingFailed;
            if (c == '\r' && after == '\n') ++fAt;
            ended = true;
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    if (!ended && text.empty()) return kFilingNotFound;
    const std::string local = FilingText::FromUTF8(text);
    line.Assign(local.data(), local.size());
    return 0;
}

int32_t StdFile::WriteLine(const char* line)
{
    if (fMode != Mode::Writing || line == nullptr) return kFilingFailed;
    const std::string_view text(line);
    if (std::memchr(line, '\n', text.size()) != nullptr || std::memchr(line, '\r', text.size()) != nullptr)
    {
        Failure("a line holds a line break");
        return kFilingBadArgument;
    }
    fWroteBytes = true;
    // An ASCII line is its own UTF-8: it goes out as it stands, with no copy.
    if (FilingText::IsASCII(text)) return Put(text) != 0 ? kFilingFailed : Put("\n");
    FilingText::ToUTF8(text, fLineBytes);
    fLineBytes += '\n';
    return Put(fLineBytes);
}

int32_t StdFile::PrepareUTF16Writing()
{
    if (fMode == Mode::WritingUTF16) return 0;
    // A byte-order mark in the middle of 8-bit lines would be noise.
    if (fMode != Mode::Writing || fWroteBytes) return kFilingFailed;
    fMode = Mode::WritingUTF16;
    return Put("\xFF\xFE");
}

int32_t StdFile::WriteUTF16Line(const char16_t* line, std::size_t length)
{
    if (fMode == Mode::Writing && PrepareUTF16Writing() != 0) return kFilingFailed;
    if (fMode != Mode::WritingUTF16 || (line == nullptr && length != 0)) return kFilingFailed;
    for (std::size_t i = 0; i < length; ++i)
        if (line[i] == u'\n' || line[i] == u'\r') return kFilingBadArgument;
    std::string bytes;
    bytes.reserve(2 * length + 2);
    for (std::size_t i = 0; i < length; ++i)
    {
        bytes.push_back(static_cast<char>(line[i] & 0xFF));
        bytes.push_back(static_cast<char>(line[i] >> 8));
    }
    bytes.append("\n\0", 2);
    return Put(bytes);
}

int32_t StdFile::Close()
{
    if (fMode == Mode::Closed) return kFilingFailed;
    const Mode mode = fMode;
    fMode = Mode::Closed;
    if (mode != Mode::Reading)
    {
        if (FilingService::FinishWrite(fService, fOut)) return 0;
        return Failure(fOut.Failed() ? fOut.Cause() : "an earlier line could not be written");
    }
    const bool failed = fDescriptor >= 0 && ::close(fDescriptor) != 0;
    fDescriptor = -1;
    CloseRead();
    return failed ? kFilingFailed : 0;
}
} // namespace StandIn
