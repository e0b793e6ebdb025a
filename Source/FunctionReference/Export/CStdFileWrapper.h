// The text output file of every generator: lines are collected in memory and
// reach the host's file only when Close hands them over, so an export that
// stops early (a cancel, a failure) replaces no file with a part of one.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KXFR::Data
{
class CStdFileWrapper
{
public:
    CStdFileWrapper();
    // Writes nothing: lines not closed are dropped, and the host discards a file
    // opened new that is released unclosed.
    virtual ~CStdFileWrapper() = default;
    CStdFileWrapper(const CStdFileWrapper&) = delete;
    CStdFileWrapper& operator=(const CStdFileWrapper&) = delete;

    // Generators call every operation through the arrow.
    CStdFileWrapper* operator->() { return this; }

    // The host's answer (0 when the file is open); no host file gives kFilingFailed.
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* file);
    // Ends the open line with `text`, or writes it as a line of its own.
    void WriteStringLine(const TXString& text);
    // Ends the open line, or writes an empty one.
    void WriteNewLine();
    // Continues the open line, or starts one.
    void Write(const TXString& text, bool = false);
    // Hands every line to the host, a line holding line breaks as several lines
    // (CR LF, LF CR, CR or LF each end one; empty lines stay), then closes the
    // host's file and forgets the lines. 0 when every write and the close succeeded.
    int32_t Close();

    // Forgets the lines and lets go of the host's file unclosed, so the file
    // keeps what it held; the wrapper can be opened again.
    void Abandon();

    // The lines written so far, the open one included.
    std::vector<TXString> GetLines() const;
    bool IsOpen() const { return m_open; }

private:
    void Keep(std::string_view line);
    template <class Visit> void ForEachLine(Visit visit) const;

    QXCOMPtr<Quadrix::Filing::IStdFile> m_file;
    // Closed lines as length-prefixed records in blocks of a fixed size: no
    // allocation per line, and no block so large that the allocator maps fresh
    // pages for it on every export.
    std::vector<std::string> m_blocks;
    std::string m_openLine;
    bool m_lineOpen = false;
    bool m_open = false;
};
} // namespace KXFR::Data
