// Reads one component-interface header line by line into a CSDKDefinition: the
// namespaces, the interface classes derived publicly from one base, and their
// functions of the form
//   virtual TYPE QXCOM_CALLTYPE Name(PARAMETERS) [const] = 0;
// Everything else is passed over by a few fixed rules. It is no C++ parser: the
// first departure from that form stops the analysis with an error at its line.
#pragma once

#include "CSDKDefinition.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <vector>

namespace SDKFR::Data
{
class CSDKFileAnalyser
{
public:
    CSDKFileAnalyser(Quadrix::Filing::IFileIdentifier* file, CSDKDefinition& definition);
    virtual ~CSDKFileAnalyser() = default;
    CSDKFileAnalyser(const CSDKFileAnalyser&) = delete;
    CSDKFileAnalyser& operator=(const CSDKFileAnalyser&) = delete;

    // True when the header was read to its end (or to a closing brace at the
    // outermost level) without an error. An error, and a header that cannot be
    // opened, is shown in a critical alert naming the file (and the line); the
    // classes completed before it stay in the definition.
    bool Analyse();

    // The grammar's two levels; they throw the error text.
    void Analyse_Namespace(const std::vector<TXString>& path);
    void Analyse_Class(const std::vector<TXString>& path);

    // The next token, comments removed; empty at the end of the input.
    TXString GetNextToken();
    // The next token of the line stream, comments included.
    TXString GetNextTokenNative();
    // Splits one line at `separators`: white space separates, every other
    // separator is a token of its own; "/*" and "*/" are tokens of their own, and
    // a quoted literal stays whole inside its token.
    static void Tokenize(const TXString& line, std::vector<TXString>& tokens, const char* separators);

    // The last error: its text and the line the offending token came from (0 when none).
    const TXString& GetError() const { return fError; }
    uint32_t GetErrorLine() const { return fErrorLine; }

    static constexpr const char* kSeparators = " ;,():*&=";

private:
    void AnalyseFunction(SSDKClassDef& classDef);
    // Skips up to and including `end`; the end of the input is an error.
    void SkipPast(const char* end);
    TXString TypeText(TXString& token, bool takeUnsigned);
    TXString FilePath() const;

    CSDKDefinition& fDefinition;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fFile;
    QXCOMPtr<Quadrix::Filing::IStdFile> fStdFile;
    uint32_t fLineNumber = 0;
    uint32_t fTokenIndex = 0;
    std::vector<TXString> fLineTokens;
    bool fAtEnd = false;
    TXString fError;
    uint32_t fErrorLine = 0;
};
} // namespace SDKFR::Data
