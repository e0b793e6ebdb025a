// A text file the dialog builder generates, written through the host's text
// file: opened anew on an identifier, every write's result kept, so that the
// writers, which write line after line without looking, cannot lose a failure.
// Finish answers whether the whole file was written and, when it was not, tells
// the user which file with a critical alert. A file dropped unfinished is
// released unclosed, which the host takes as abandoned: the old file stays.
// So is a file for which some text could not grow (the module's memory ran
// out) since the file was made, or since the mark its writer took before it
// began building texts: that text would be written cut short.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TextGrowth.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>

namespace DialogBuilder::Library
{
class CGeneratedFile final : public Quadrix::Filing::IStdFile
{
public:
    CGeneratedFile() = default;
    // `textMark`: QXFC::TextGrowthFailures() when the writer began.
    explicit CGeneratedFile(uint64_t textMark) : fTextMark(textMark) {}
    ~CGeneratedFile() override = default;
    CGeneratedFile(const CGeneratedFile&) = delete;
    CGeneratedFile& operator=(const CGeneratedFile&) = delete;

    // False when the host has no text file or cannot open this one anew.
    bool Open(Quadrix::Filing::IFileIdentifier* identifier);
    bool IsOpen() const { return fOpen; }
    // Closes the file: true when every line and the close succeeded; otherwise
    // false after an alert naming the file.
    bool Finish();
    bool Failed() const { return fFailed || QXFC::TextGrowthFailures() != fTextMark; }

    // Lives on its caller's stack: references are not counted.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int32_t SetOption(int32_t option) override;
    int32_t OpenRead(Quadrix::Filing::IFileIdentifier* file, bool forWriting) override;
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* file) override;
    int32_t ReadLine(IHostTextOut& line) override;
    int32_t WriteLine(const char* line) override;
    int32_t PrepareUTF16Writing() override;
    int32_t WriteUTF16Line(const char16_t* line, std::size_t length) override;
    int32_t Close() override;

private:
    int32_t Kept(int32_t result);

    QXCOMPtr<Quadrix::Filing::IStdFile> fFile;
    Quadrix::Filing::IFileIdentifier* fIdentifier = nullptr;
    bool fOpen = false;
    bool fFailed = false;
    uint64_t fTextMark = QXFC::TextGrowthFailures();
};

// The critical alert for a file that could not be written whole.
void AlertNotWritten(Quadrix::Filing::IFileIdentifier* file);
} // namespace DialogBuilder::Library
