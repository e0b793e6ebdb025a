// A text file of the stand-in host. 8-bit lines are stored in UTF-8, UTF-16
// lines in UTF-16LE after a byte-order mark; every written line ends with LF,
// so a line holding a line break of its own is refused rather than split. A
// line read ends at CR LF, LF or a lone CR.
// Writing replaces the file only when it is closed after every line was
// written (see ReplacingFile); a file released unclosed keeps its old bytes.
#pragma once

#include "Filing/RefCounted.h"
#include "Filing/ReplacingFile.h"
#include "Quadrix/FilingInterfaces.h"

#include <string>
#include <string_view>

namespace StandIn
{
class FilingService;

class StdFile final : public RefCounted<Quadrix::Filing::IStdFile>
{
public:
    explicit StdFile(FilingService* service = nullptr) : fService(service) {}
    ~StdFile() override;

    int32_t SetOption(int32_t option) override;
    int32_t OpenRead(Quadrix::Filing::IFileIdentifier* file, bool forWriting) override;
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* file) override;
    int32_t ReadLine(IHostTextOut& line) override;
    int32_t WriteLine(const char* line) override;
    int32_t PrepareUTF16Writing() override;
    int32_t WriteUTF16Line(const char16_t* line, std::size_t length) override;
    int32_t Close() override;
    int32_t GetLastProblem(IHostTextOut& reason) override;

private:
    // Keeps the cause of a failure for GetLastProblem; answers kFilingFailed.
    int32_t Failure(std::string cause);

    enum class Mode
    {
        Closed,
        Reading,
        Writing,
        WritingUTF16
    };

    int32_t Put(std::string_view bytes);
    // The next byte read, or -1 at the end of the file; false when the read
    // failed (fLastProblem says why).
    bool Next(int& byte);
    // The byte after the last one Next gave, left to be read again.
    bool Peek(int& byte);
    void CloseRead();

    FilingService* fService;
    // Reading: the file, read a block at a time. A read that fails is told,
    // never taken for the end of the file.
    int fDescriptor = -1;
    std::string fBlock;
    std::size_t fAt = 0;
    ReplacingFile fOut; // writing
    Mode fMode = Mode::Closed;
    bool fWroteBytes = false;
    std::string fLastProblem; // UTF-8
    std::string fLineBytes;   // the line being written, its room kept for the next
};
} // namespace StandIn
