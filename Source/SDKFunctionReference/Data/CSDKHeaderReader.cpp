/*
 * Turns a header's physical lines into token lists of its live code, deciding conditionals the way
 * a preprocessor would. NextLine reads a line through ReadPhysicalLine and joins backslash
 * continuations. It then strips comments with StripComments, carrying an open block comment across
 * lines in fInComment, and either hands a '#' line to Directive or splits live code with Tokenize.
 * Directive keeps the open #if groups in fConditions and the header's own #define'd names in
 * fMacros, which CCondition reads when evaluating #if and #elif. Errors are thrown as
 * SSDKHeaderError with a line number.
 */
#include "CSDKHeaderReader.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/TXStringExt.h"

#include <cstring>
#include <limits>

namespace SDKFR::Data
{
using QXFC::Tools::TXStringExt;

namespace
{
// Conditionals nested deeper than this are no interface header's.
constexpr std::size_t kMaxConditionDepth = 256;
// Parentheses nested deeper than this in one condition are refused before the stack is used up.
constexpr int kMaxExpressionDepth = 64;

// An integer literal with its suffixes; false for anything else or a value past 64 bits.
bool ParseNumber(const std::string& text, uint64_t& value)
{
    // Parses one literal including its suffixes; see the traces below for how the base is chosen.
    std::size_t i = 0;
    unsigned base = 10;
    // "0x1F" is hex. "017" is octal, with its leading 0 read as a digit of value 0. Anything else
    // is decimal, including a lone "0".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        base = 16;
        i = 2;
    }
    else if (text.size() > 1 && text[0] == '0')
    {
        base = 8;
    }
    value = 0;
    bool digits = false;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        // An 8 or 9 inside an octal literal, as in "019", refuses the whole literal.
        if (digit >= base) return false;
        // Overflow is checked before multiplying: the digit is accepted only if value*base+digit
        // still fits in 64 bits.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / base) return false;
        value = value * base + digit;
        digits = true;
    }
    // Only u, U, l and L may follow the digits, in any order or number. "10UL" is 10, while "10f"
    // is refused.
    for (; i < text.size(); ++i)
        if (std::strchr("uUlL", text[i]) == nullptr) return false;
    // An empty text, or a hex prefix followed only by suffixes such as "0xU", has no digits and is
    // refused.
    return digits || base == 8;
}

// The condition of "#if" and "#elif": integer literals, "defined", macros the
// header defines as a number, names it does not define (0, as the compiler
// takes them), "!", unary and binary "+" and "-", comparisons, "&&", "||" and
// parentheses. Arithmetic wraps as the preprocessor's unsigned arithmetic
// would, so no input is undefined behaviour here.
class CCondition
{
public:
    // fMacros is a reference to the reader's map, so that map must outlive this object.
    CCondition(const TXString& text, const std::map<std::string, TXString>& macros)
        : fText(text.GetCharPtr()), fMacros(macros)
    {
    }

    // False when the condition is not understood.
    bool Evaluate(bool& value, bool& needsMacro)
    {
        // Reads the first token, then parses from the lowest precedence. Tokens left over, as in
        // "1 2", make the whole condition not understood.
        Next();
        const int64_t result = Or();
        if (!fOk || !fToken.empty()) return false;
        value = result != 0;
        needsMacro = fNeedsMacro;
        return true;
    }

private:
    // A token is a run of name characters (so "0x1F" and "10UL" are single tokens), one of the
    // two-character operators, or else a single character. Only blanks are skipped, because
    // ReadPhysicalLine has already turned other whitespace into blanks.
    void Next()
    {
        while (fPos < fText.size() && fText[fPos] == ' ')
            ++fPos;
        fToken.clear();
        if (fPos >= fText.size()) return;
        const char c = fText[fPos];
        std::size_t end = fPos + 1;
        if (CSDKHeaderReader::IsNameChar(c))
        {
            while (end < fText.size() && CSDKHeaderReader::IsNameChar(fText[end]))
                ++end;
        }
        else
        {
            static const char* const kPairs[] = {"||", "&&", "==", "!=", "<=", ">="};
            for (const char* pair : kPairs)
                if (fText.compare(fPos, 2, pair) == 0) end = fPos + 2;
        }
        fToken = fText.substr(fPos, end - fPos);
        fPos = end;
    }
    bool Take(const char* token)
    {
        if (fToken != token) return false;
        Next();
        return true;
    }
    // Precedence runs Or, And, Equality, Relation, Sum, Unary, Primary, and each level is
    // left-associative. "a || b && c" therefore parses as a || (b && c).
    int64_t Or()
    {
        int64_t value = And();
        while (fOk && Take("||"))
        {
            // Both sides are always parsed, so in "0 && X" an undefined X still sets fNeedsMacro.
            const int64_t right = And();
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }
    int64_t And()
    {
        int64_t value = Equality();
        while (fOk && Take("&&"))
        {
            const int64_t right = Equality();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }
    int64_t Equality()
    {
        int64_t value = Relation();
        for (;;)
        {
            // Comparisons yield 0 or 1 and compare signed 64-bit values.
            if (Take("=="))
                value = value == Relation() ? 1 : 0;
            else if (Take("!="))
                value = value != Relation() ? 1 : 0;
            else
                return value;
        }
    }
    int64_t Relation()
    {
        int64_t value = Sum();
        for (;;)
        {
            if (Take("<="))
                value = value <= Sum() ? 1 : 0;
            else if (Take(">="))
                value = value >= Sum() ? 1 : 0;
            else if (Take("<"))
                value = value < Sum() ? 1 : 0;
            else if (Take(">"))
                value = value > Sum() ? 1 : 0;
            else
                return value;
        }
    }
    int64_t Sum()
    {
        int64_t value = Unary();
        for (;;)
        {
            // Addition and subtraction go through uint64_t and Wrap, so "0 - 1" gives -1 by bit
            // pattern instead of overflowing signed arithmetic.
            if (Take("+"))
                value = Wrap(static_cast<uint64_t>(value) + static_cast<uint64_t>(Unary()));
            else if (Take("-"))
                value = Wrap(static_cast<uint64_t>(value) - static_cast<uint64_t>(Unary()));
            else
                return value;
        }
    }
    int64_t Unary()
    {
        // fDepth counts nested Unary calls; each prefix operator and each "(" adds one. Past
        // kMaxExpressionDepth, fOk turns false and the rest evaluates to 0. The count is still
        // lowered on the way out.
        if (++fDepth > kMaxExpressionDepth) fOk = false;
        int64_t value = 0;
        if (!fOk)
            value = 0;
        else if (Take("!"))
            value = Unary() == 0 ? 1 : 0;
        else if (Take("-"))
            value = Wrap(0 - static_cast<uint64_t>(Unary()));
        else if (Take("+"))
            value = Unary();
        else
            value = Primary();
        --fDepth;
        return value;
    }
    int64_t Primary()
    {
        // A parenthesised part restarts at Or; a missing ")" marks the condition as failed.
        if (Take("("))
        {
            const int64_t value = Or();
            if (!Take(")")) fOk = false;
            return value;
        }
        // Both "defined X" and "defined(X)" are accepted. A name the header does not define gives
        // 0 and sets fNeedsMacro.
        if (fToken == "defined")
        {
            Next();
            const bool parenthesised = Take("(");
            const std::string name = fToken;
            if (name.empty() || !CSDKHeaderReader::IsNameStart(name[0])) fOk = false;
            Next();
            if (parenthesised && !Take(")")) fOk = false;
            const bool defined = fMacros.count(name) != 0;
            if (!defined) fNeedsMacro = true;
            return defined ? 1 : 0;
        }
        // The token is consumed before it is checked, so parsing still moves on. An empty token
        // means the condition ended early, as in "1 +".
        const std::string token = fToken;
        Next();
        if (token.empty()) fOk = false;
        if (!fOk) return 0;
        uint64_t number = 0;
        if (CSDKHeaderReader::IsNameStart(token[0]))
        {
            // true and false are taken literally, even when no macro of that name exists.
            if (token == "true") return 1;
            if (token == "false") return 0;
            const auto macro = fMacros.find(token);
            // An undefined name counts as 0, as the preprocessor takes it, and marks the result as
            // depending on names defined outside the header.
            if (macro == fMacros.end())
            {
                fNeedsMacro = true;
                return 0;
            }
            // The replacement must itself be a plain integer literal once trimmed. "#define V 3"
            // works; "#define V (3)" or "#define V W" makes the condition not understood.
            TXString replacement(macro->second);
            replacement.TrimLeft();
            replacement.TrimRight();
            if (!ParseNumber(replacement.GetCharPtr(), number)) fOk = false;
            return Wrap(number);
        }
        if (!ParseNumber(token, number)) fOk = false;
        return Wrap(number);
    }
    // Copies the bits unchanged, so 0xFFFFFFFFFFFFFFFF becomes -1.
    static int64_t Wrap(uint64_t value)
    {
        int64_t wrapped = 0;
        std::memcpy(&wrapped, &value, sizeof wrapped);
        return wrapped;
    }

    std::string fText;
    const std::map<std::string, TXString>& fMacros;
    std::size_t fPos = 0;
    std::string fToken;
    int fDepth = 0;
    // Once false, fOk stays false; parsing runs on, but Evaluate reports failure.
    bool fOk = true;
    bool fNeedsMacro = false;
};

// The directive's name and the text after it.
void SplitDirective(const TXString& text, TXString& name, TXString& rest)
{
    // "#  define X 1" gives the name "define" and the rest "X 1". A lone "#" gives an empty name.
    uint32_t i = 1; // past "#"
    while (i < text.GetLength() && text[i] == ' ')
        ++i;
    const uint32_t start = i;
    while (i < text.GetLength() && CSDKHeaderReader::IsNameChar(text[i]))
        ++i;
    name = text.Mid(start, i - start);
    rest = text.Mid(i, text.GetLength() - i);
    rest.TrimLeft();
    rest.TrimRight();
}

// The macro name at the start of `text`, or empty.
TXString LeadingName(const TXString& text)
{
    // "X(a) b" gives "X", and "1X" gives an empty result.
    uint32_t i = 0;
    if (text.IsEmpty() || !CSDKHeaderReader::IsNameStart(text[0])) return TXString();
    while (i < text.GetLength() && CSDKHeaderReader::IsNameChar(text[i]))
        ++i;
    return text.Mid(0, i);
}
} // namespace

bool CSDKHeaderReader::IsNameStart(char c)
{
    return TXStringExt::IsAlpha(c) || c == '_';
}

bool CSDKHeaderReader::IsNameChar(char c)
{
    return TXStringExt::IsDigitOrAlpha(c) || c == '_';
}

CSDKHeaderReader::CSDKHeaderReader(Quadrix::Filing::IStdFile* file) : fFile(file)
{
}

void CSDKHeaderReader::Fail(const char* text) const
{
    throw SSDKHeaderError{TXString(text), fLineNumber};
}

bool CSDKHeaderReader::IsMacro(const TXString& name) const
{
    return !fMacros.empty() && fMacros.count(name.GetCharPtr()) != 0;
}

bool CSDKHeaderReader::ReadPhysicalLine(TXString& line)
{
    // The count rises before the read, so at end of input it is one past the last line. NextLine
    // undoes this for a continuation that meets the end.
    ++fLineNumber;
    line.Clear();
    TXStringOut out(line);
    if (fFile == nullptr) return false;
    const int32_t read = fFile->ReadLine(out);
    // kFilingNotFound marks the end of the file; any other non-zero result is a read error.
    if (read == Quadrix::Filing::kFilingNotFound) return false;
    if (read != 0)
    {
        // A read that failed is no end of the header: what follows was never seen.
        TXString cause;
        TXStringOut why(cause);
        if (fFile->GetLastProblem(why) != 0 || cause.IsEmpty()) cause = "the host could not read it";
        Fail((TXString("The file could not be read (") + cause + ")").GetCharPtr());
    }
    // Tabs, and stray carriage returns of old line ends, separate as blanks do.
    for (uint32_t i = 0; i < line.GetLength(); ++i)
        if (line[i] == '\t' || line[i] == '\r' || line[i] == '\n' || line[i] == '\f' || line[i] == '\v')
            line.SetAt(i, ' ');
    // Trailing blanks are removed, so a backslash followed by blanks still counts as a
    // continuation.
    line.TrimRight();
    return true;
}

TXString CSDKHeaderReader::StripComments(const TXString& line, bool& unterminatedLiteral)
{
    unterminatedLiteral = false;
    TXString code;
    const uint32_t length = line.GetLength();
    for (uint32_t i = 0; i < length; ++i)
    {
        const char c = line[i];
        const char next = i + 1 < length ? line[i + 1] : '\0';
        if (fInComment)
        {
            if (c == '*' && next == '/')
            {
                fInComment = false;
                code << ' ';
                ++i;
            }
            continue;
        }
        if (c == '"' || c == '\'')
        {
            // A literal's content is no comment: copied whole, escapes and all.
            code << c;
            bool closed = false;
            for (++i; i < length && !closed; ++i)
            {
                code << line[i];
                if (line[i] == '\\' && i + 1 < length)
                    code << line[++i];
                else if (line[i] == c)
                    closed = true;
            }
            // Steps back once, because the inner loop has already moved past the last character
            // copied and the outer loop will advance again.
            --i;
            // The flag is left to NextLine, which refuses an open literal only on live code lines.
            if (!closed) unterminatedLiteral = true;
            continue;
        }
        if (c == '/' && next == '/') break;
        if (c == '/' && next == '*')
        {
            fInComment = true;
            // The opening line is kept for the "Unterminated comment" error.
            fCommentLine = fLineNumber;
            code << ' ';
            ++i;
            continue;
        }
        code << c;
    }
    return code;
}

bool CSDKHeaderReader::NextLine(std::vector<TXString>& tokens)
{
    tokens.clear();
    // Once the end has been met, further calls return false without reading.
    if (fAtEnd) return false;
    TXString line;
    if (!ReadPhysicalLine(line))
    {
        fAtEnd = true;
        // An open comment or conditional at end of input is reported at the line where it began.
        if (fInComment) throw SSDKHeaderError{"Unterminated comment", fCommentLine};
        if (!fConditions.empty())
            throw SSDKHeaderError{TXString("Unterminated ") + fConditions.back().fDirective,
                                  fConditions.back().fLine};
        return false;
    }
    // A backslash at the end joins the next line to this one, before anything else is read.
    while (!line.IsEmpty() && line[line.GetLength() - 1] == '\\')
    {
        // Continuations are joined before comments are stripped, so a "//" comment ending in a
        // backslash also swallows the next line, as it does for the compiler.
        line.SetLength(line.GetLength() - 1);
        TXString more;
        if (!ReadPhysicalLine(more))
        {
            // The count was raised for a line that does not exist; lowering it keeps errors on the
            // last line actually read.
            --fLineNumber;
            break;
        }
        line << more;
    }
    const bool startedInComment = fInComment;
    bool unterminatedLiteral = false;
    TXString code = StripComments(line, unterminatedLiteral);
    code.TrimLeft();
    code.TrimRight();
    // Lines that continue a block comment opened on a directive line are not read as code. Live
    // code after such a comment closes is refused.
    if (startedInComment && fCommentInDirective)
    {
        // What follows a comment begun in a directive belongs to that directive.
        if (!fInComment) fCommentInDirective = false;
        if (!code.IsEmpty() && Live()) Fail("A directive continues after a comment over several lines");
        return true;
    }
    // A '#' counts as a directive only at the start of a line that did not begin inside a comment.
    if (!startedInComment && !code.IsEmpty() && code[0] == '#')
    {
        // Records that this directive left a comment open past its line.
        fCommentInDirective = fInComment;
        Directive(code);
        return true;
    }
    // Lines in a dead group return true with no tokens, so GetNextToken simply reads on.
    if (!Live()) return true;
    if (unterminatedLiteral) Fail("Unterminated literal");
    Tokenize(code, tokens, kSeparators);
    return true;
}

void CSDKHeaderReader::EnterGroup(SCondition& condition, bool value, const TXString& directive)
{
    // A branch is live only when its parent is live, its value is true and no earlier branch of
    // the same #if was taken. For "#if 0", "#elif 1", "#else", only the #elif is live.
    condition.fLive = condition.fParentLive && value && !condition.fTaken;
    if (condition.fLive) condition.fTaken = true;
    // A note is made only for a group that could have been taken but was not, and whose condition
    // used a name the header does not define.
    if (condition.fParentLive && !condition.fLive && condition.fNeedsMacro)
    {
        TXString note;
        note.Format(
            "Line %u: the group of \"%s\" is passed over; no macro is defined from outside the header.",
            fLineNumber, directive.GetCharPtr());
        fNotes.push_back(note);
    }
}

bool CSDKHeaderReader::Evaluate(const TXString& expression, bool& needsMacro) const
{
    bool value = false;
    bool macro = false;
    CCondition condition(expression, fMacros);
    if (!condition.Evaluate(value, macro)) Fail("Preprocessor condition not understood");
    // needsMacro accumulates across the #if and #elif lines of one group, so a later #else still
    // knows that an earlier branch depended on such a name.
    needsMacro = needsMacro || macro;
    return value;
}

void CSDKHeaderReader::Directive(const TXString& text)
{
    TXString name, rest;
    SplitDirective(text, name, rest);
    const bool ifdef = name == "ifdef", ifndef = name == "ifndef";
    if (name == "if" || ifdef || ifndef)
    {
        if (fConditions.size() >= kMaxConditionDepth) Fail("Conditionals nested too deeply");
        SCondition condition;
        condition.fLine = fLineNumber;
        condition.fParentLive = Live();
        condition.fDirective = TXString("#") + name;
        bool value = false;
        // Inside a dead group conditions are not evaluated, so their syntax is not checked. The
        // entry is still pushed so that its #endif pairs up.
        if (condition.fParentLive)
        {
            if (ifdef || ifndef)
            {
                const TXString macro = LeadingName(rest);
                // #ifdef and #ifndef take exactly one name; "#ifdef A B" is refused.
                if (macro.IsEmpty() || macro.GetLength() != rest.GetLength()) Fail("Expected a macro name");
                value = IsMacro(macro) == ifdef;
                // Set when the name is not defined in the header, for both #ifdef and #ifndef.
                condition.fNeedsMacro = !IsMacro(macro);
            }
            else
            {
                value = Evaluate(rest, condition.fNeedsMacro);
            }
        }
        EnterGroup(condition, value, text);
        fConditions.push_back(condition);
        return;
    }
    if (name == "elif" || name == "else" || name == "endif")
    {
        if (fConditions.empty()) Fail((TXString("#") + name + " without #if").GetCharPtr());
        SCondition& condition = fConditions.back();
        if (name == "endif")
        {
            fConditions.pop_back();
            return;
        }
        if (condition.fSeenElse) Fail((TXString("#") + name + " after #else").GetCharPtr());
        // A further #elif or #else after #else was refused above, while #endif still closes the
        // group. #elif is evaluated only if its parent is live and no branch has been taken, so
        // later conditions go unchecked.
        bool value = true;
        if (name == "else")
            condition.fSeenElse = true;
        else if (condition.fParentLive && !condition.fTaken)
            value = Evaluate(rest, condition.fNeedsMacro);
        EnterGroup(condition, value, text);
        return;
    }
    // From here on, directives inside dead groups are ignored entirely.
    if (!Live()) return;
    if (name == "define" || name == "undef")
    {
        const TXString macro = LeadingName(rest);
        if (macro.IsEmpty()) Fail("Expected a macro name");
        // A redefinition overwrites the old value. The stored text starts right after the name, so
        // "#define V 3" stores " 3", which CCondition trims. A function-like macro stores its
        // "(params)" too.
        if (name == "undef")
            fMacros.erase(macro.GetCharPtr());
        else
            fMacros[macro.GetCharPtr()] = rest.Mid(macro.GetLength(), rest.GetLength());
        return;
    }
    // A live #error stops the read with its text.
    if (name == "error") Fail((TXString("#error ") + rest).GetCharPtr());
    // What the compiler takes without changing the header's declarations.
    static const char* const kPassedOver[] = {"include", "pragma", "warning", "line", "ident", ""};
    // The empty name lets a lone "#" through.
    for (const char* known : kPassedOver)
        if (name == known) return;
    Fail((TXString("Unknown directive #") + name).GetCharPtr());
}

void CSDKHeaderReader::Tokenize(const TXString& line, std::vector<TXString>& tokens, const char* separators)
{
    tokens.clear();
    TXString word;
    const auto flush = [&]
    {
        if (!word.IsEmpty()) tokens.push_back(word);
        word.Clear();
    };
    const uint32_t length = line.GetLength();
    for (uint32_t i = 0; i < length; ++i)
    {
        const char c = line[i];
        const char next = i + 1 < length ? line[i + 1] : '\0';
        if (c == '"' || c == '\'')
        {
            // A literal is part of the word it stands in, separators and all, up to
            // its closing quote (an escaped quote does not close it) or the line's end.
            word << c;
            for (++i; i < length; ++i)
            {
                word << line[i];
                if (line[i] == '\\' && i + 1 < length)
                    word << line[++i];
                else if (line[i] == c)
                    break;
            }
        }
        else if (c == ':' && next == ':')
        {
            // A qualified name is one word: "Quadrix::Filing::IStdFile".
            word << "::";
            // The second ':' is consumed with the first, so a qualified name stays one word.
            ++i;
        }
        else if (c == '/' && next == '/')
        {
            // "//" starts a new word rather than ending the line here.
            flush();
            word << "//";
            ++i;
        }
        else if ((c == '/' && next == '*') || (c == '*' && next == '/'))
        {
            flush();
            tokens.push_back(c == '/' ? TXString("/*") : TXString("*/"));
            ++i;
        }
        else if (c != '\0' && std::strchr(separators, c) != nullptr)
        {
            // Separators end the current word. Blank separators are then dropped, while any other
            // separator becomes a one-character token.
            flush();
            if (!TXStringExt::IsSpace(c)) tokens.push_back(TXString(c));
        }
        else
        {
            word << c;
        }
    }
    // The last word on the line is pushed here, because no separator follows it.
    flush();
}
} // namespace SDKFR::Data
