// The text output file of every generator: lines are composed in memory (a
// file of the framework's output sets) and reach the disk only when the file,
// or the set it belongs to, is put in place whole, so an export that stops
// early (a cancel, a failure) replaces no file with a part of one.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Framework/Tools/OutputSet.h"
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

    // Starts the file for `file`: 0, or kFilingFailed without a file or a
    // host text file.
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier* file);
    // Ends the open line with `text`, or writes it as a line of its own.
    void WriteStringLine(const TXString& text);
    // Ends the open line, or writes an empty one.
    void WriteNewLine();
    // Continues the open line, or starts one.
    void Write(const TXString& text, bool = false);
    // Puts the file in place alone, a line holding line breaks as several lines
    // (CR LF, LF CR, CR or LF each end one; empty lines stay), and forgets the
    // lines. 0 when it was written whole; LastProblem() says why not.
    int32_t Close();

    // Forgets the lines; the file keeps what it held, and the wrapper can be
    // opened again.
    void Abandon();

    // The lines written so far, the open one included.
    std::vector<TXString> GetLines() const;
    bool IsOpen() const { return m_open; }
    Quadrix::Filing::IFileIdentifier* Target() const { return m_target.Get(); }
    // The composed text, for a set of files put in place together; the open
    // line is ended first.
    QXFC::Tools::COutputFile& Text();
    const QXFC::Tools::SOutputProblem& LastProblem() const { return m_problem; }

private:
    // Keeps a finished line, cut at its line breaks.
    void Keep(std::string_view line);

    QXCOMPtr<Quadrix::Filing::IFileIdentifier> m_target;
    QXFC::Tools::COutputFile m_text;
    QXFC::Tools::SOutputProblem m_problem;
    std::string m_openLine;
    bool m_lineOpen = false;
    bool m_open = false;
};
} // namespace KXFR::Data
