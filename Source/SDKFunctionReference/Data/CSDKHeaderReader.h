// The lines of a component-interface header as the compiler's front end hands
// them on: comments removed, continued lines joined, and the preprocessor's
// conditionals followed. A header is read as if it were compiled on its own
// with no macro defined from outside: "#if 0" groups are passed over, as are
// groups that need a macro the header itself does not define (each of the
// latter is noted, so the user learns what was left out). What the reader
// cannot follow (a condition it cannot evaluate, an unterminated comment or
// "#if", a live "#error") stops the reading with an error at its line.
#pragma once

#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace SDKFR::Data
{
// A refusal: its reason and the line it concerns.
struct SSDKHeaderError
{
    TXString fText;
    uint32_t fLine = 0;
};

class CSDKHeaderReader
{
public:
    // `file` is open for reading; the reader borrows it.
    explicit CSDKHeaderReader(Quadrix::Filing::IStdFile* file);

    // The tokens of the next live line (possibly none); false at the end of the
    // input, which stays the end. Throws SSDKHeaderError.
    bool NextLine(std::vector<TXString>& tokens);

    // The number of the line the last tokens came from; at the end, one more
    // than the number of lines.
    uint32_t GetLineNumber() const { return fLineNumber; }
    // What was passed over because of a macro the header does not define, one text each.
    const std::vector<TXString>& GetNotes() const { return fNotes; }
    // True for a name the header defines as a macro.
    bool IsMacro(const TXString& name) const;

    // Splits one line at `separators`: white space separates, every other
    // separator is a token of its own; "/*" and "*/" are tokens of their own,
    // "::" joins the words around it, and a quoted literal stays whole inside
    // its token.
    static void Tokenize(const TXString& line, std::vector<TXString>& tokens, const char* separators);

    // The characters of a C++ name.
    static bool IsNameStart(char c);
    static bool IsNameChar(char c);

    static constexpr const char* kSeparators = " ;,():*&={}";

private:
    struct SCondition
    {
        uint32_t fLine = 0;       // of its "#if"
        bool fParentLive = true;  // the group around it is read
        bool fLive = false;       // the current group is read
        bool fTaken = false;      // a group of this conditional was read
        bool fSeenElse = false;   // "#else" was met
        bool fNeedsMacro = false; // a condition named a macro the header does not define
        TXString fDirective;      // as written, for the notes
    };

    bool ReadPhysicalLine(TXString& line);
    TXString StripComments(const TXString& line, bool& unterminatedLiteral);
    void Directive(const TXString& text);
    void EnterGroup(SCondition& condition, bool value, const TXString& directive);
    bool Live() const { return fConditions.empty() || fConditions.back().fLive; }
    bool Evaluate(const TXString& expression, bool& needsMacro) const;
    [[noreturn]] void Fail(const char* text) const;

    Quadrix::Filing::IStdFile* fFile;
    uint32_t fLineNumber = 0;
    bool fAtEnd = false;
    bool fInComment = false;
    uint32_t fCommentLine = 0;
    // A directive whose comment runs on: what follows that comment belongs to it.
    bool fCommentInDirective = false;
    std::vector<SCondition> fConditions;
    std::map<std::string, TXString> fMacros; // name, replacement
    std::vector<TXString> fNotes;
};
} // namespace SDKFR::Data
