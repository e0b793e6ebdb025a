// A text file of the stand-in host. 8-bit lines are stored in UTF-8, UTF-16
// lines in UTF-16LE after a byte-order mark; every written line ends with LF,
// so a line holding a line break of its own is refused rather than split.
#pragma once

#include "Filing/RefCounted.h"
#include "Quadrix/FilingInterfaces.h"

#include <fstream>

namespace StandIn
{
class StdFile final : public RefCounted<Quadrix::Filing::IStdFile>
{
public:
    StdFile() = default;

    int32_t SetOption(int32_t option) override;
    int32_t OpenRead(Quadrix::Filing::IFileIdentifier* file, bool forWriting) override;
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* file) override;
    int32_t ReadLine(IHostTextOut& line) override;
    int32_t WriteLine(const char* line) override;
    int32_t PrepareUTF16Writing() override;
    int32_t WriteUTF16Line(const char16_t* line, std::size_t length) override;
    int32_t Close() override;

private:
    enum class Mode
    {
        Closed,
        Reading,
        Writing,
        WritingUTF16
    };

    std::fstream fStream;
    Mode fMode = Mode::Closed;
    bool fWroteBytes = false;
};
} // namespace StandIn
