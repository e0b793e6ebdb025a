// Reads one component-interface header into a CSDKDefinition: the namespaces,
// the interface classes derived publicly from one base, and their functions of
// the form
//   virtual TYPE QXCOM_CALLTYPE Name(PARAMETERS) [const] = 0;
// It is no C++ parser, but what it lists is what a compiler sees: the lines
// come through CSDKHeaderReader (comments, conditionals), braces pair up
// wherever they stand, and everything it does not read is either passed over
// whole (function bodies, enums, structs, templates, other declarations) or
// refused with its line and the reason. The first refusal stops the analysis.
#pragma once

#include "CSDKDefinition.h"
#include "CSDKHeaderReader.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace SDKFR::Data
{
class CSDKFileAnalyser
{
public:
    CSDKFileAnalyser(Quadrix::Filing::IFileIdentifier* file, CSDKDefinition& definition);
    virtual ~CSDKFileAnalyser();
    CSDKFileAnalyser(const CSDKFileAnalyser&) = delete;
    CSDKFileAnalyser& operator=(const CSDKFileAnalyser&) = delete;

    // True when the header was read to its end without an error. An error, and
    // a header that cannot be opened, is shown in a critical alert naming the
    // file (and the line); the classes completed before it stay in the definition.
    bool Analyse();

    // The grammar's two levels; they throw SSDKHeaderError. `braced`: the level
    // ends at its "}" (a namespace or a linkage block), not at the end of the input.
    void Analyse_Namespace(const std::vector<TXString>& path, bool braced = false);
    void Analyse_Class(const std::vector<TXString>& path);

    // The next token of the header's live code; empty at the end of the input.
    TXString GetNextToken();
    // See CSDKHeaderReader::Tokenize.
    static void Tokenize(const TXString& line, std::vector<TXString>& tokens, const char* separators)
    {
        CSDKHeaderReader::Tokenize(line, tokens, separators);
    }

    // The last error: its text and the line it concerns (0 when none).
    const TXString& GetError() const { return fError; }
    uint32_t GetErrorLine() const { return fErrorLine; }
    // What an accepted header had passed over: groups for macros defined outside
    // it, virtual functions outside the classes at namespace level.
    std::vector<TXString> GetNotes() const;

    static constexpr const char* kSeparators = CSDKHeaderReader::kSeparators;

private:
    void AnalyseFunction(SSDKClassDef& classDef);
    // `valid`: false when the type's word is none.
    TXString TypeText(TXString& token, bool parameter, bool& valid);
    // Skips up to and including `end`; the end of the input is an error.
    void SkipPast(const char* end);
    // Skips the rest of a brace-enclosed block whose "{" was read; true when it
    // declared virtual functions.
    bool SkipBlock();
    // Notes that the virtual functions of `what`, from `line` on, were not read.
    void NotePassedOver(uint32_t line, const TXString& what);
    // Skips a declaration up to its ";" (or, when `endsAtBlock`, the end of a
    // body); a class defined inside it is refused unless `classesAllowed`.
    // Virtual functions in it are noted as those of `what`.
    void SkipDeclaration(bool endsAtBlock, bool classesAllowed, const char* what);
    [[noreturn]] void Fail(const TXString& text) const;
    uint32_t Line() const;
    TXString FilePath() const;

    CSDKDefinition& fDefinition;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fFile;
    QXCOMPtr<Quadrix::Filing::IStdFile> fStdFile;
    std::unique_ptr<CSDKHeaderReader> fReader;
    uint32_t fTokenIndex = 0;
    std::vector<TXString> fLineTokens;
    std::size_t fNesting = 0;
    TXString fError;
    uint32_t fErrorLine = 0;
    std::vector<TXString> fNotes;
};
} // namespace SDKFR::Data
