#include "KestrinChecker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace StandIn::Kestrin
{
namespace
{
enum class Tok
{
    End,
    Ident,
    Keyword,
    Number,
    String,
    Symbol
};

// A token's text is a view: into the script for names, numbers, symbols and a
// string's body (its quotes still doubled), or the keyword's upper-case
// spelling. A script of many thousand lines makes no copy of any of them.
struct Token
{
    Tok kind = Tok::End;
    std::string_view text;
    int line = 1;
    int column = 1;
};

struct SyntaxError
{
    int line;
    int column;
    std::string message;
};

using namespace std::string_view_literals;
constexpr std::array<std::string_view, 27> kKeywords = {
    "AND",       "ARRAY",  "BEGIN",    "CASE", "CONST", "DIV", "DO",    "DOWNTO",   "ELSE",
    "END",       "FOR",    "FUNCTION", "IF",   "MOD",   "NOT", "OF",    "OR",       "OTHERWISE",
    "PROCEDURE", "REPEAT", "THEN",     "TO",   "UNTIL", "VAR", "WHILE", "DYNARRAY", "TYPE"};

// The character classes of the C locale the checker reads in, as tables: every
// byte of the script is classed.
enum : uint8_t
{
    kBlank = 1,
    kLetter = 2, // or '_'
    kDigit = 4,
    kSymbol = 8, // a symbol of one character
};
constexpr std::array<uint8_t, 256> kClasses = []
{
    std::array<uint8_t, 256> classes{};
    for (const char c : " \t\n\v\f\r"sv)
        classes[static_cast<unsigned char>(c)] = kBlank;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c - 'A' + 'a'] = kLetter;
    classes['_'] = kLetter;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = kDigit;
    for (const char c : "+-*/=<>()[],;:.^@"sv)
        classes[static_cast<unsigned char>(c)] = kSymbol;
    return classes;
}();
bool Is(char c, uint8_t kind)
{
    return (kClasses[static_cast<unsigned char>(c)] & kind) != 0;
}
char UpperASCII(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Names compared as Kestrin compares them, ignoring case, without an upper-case
// copy of each. A name is mostly spelled alike where it is used: eight bytes
// are compared at once, and only a block that differs is compared letter by letter.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8)
    {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x == y) continue;
        for (std::size_t k = i; k < i + 8; ++k)
            if (UpperASCII(a[k]) != UpperASCII(b[k])) return false;
    }
    for (; i < a.size(); ++i)
        if (UpperASCII(a[i]) != UpperASCII(b[i])) return false;
    return true;
}
// Any hash that gives names SameName finds alike the same value will do: every
// byte is taken with its 0x20 bit set, which a letter's two cases share, eight at once.
struct NameHash
{
    std::size_t operator()(std::string_view name) const
    {
        constexpr uint64_t kCaseBits = 0x2020202020202020ull;
        uint64_t hash = 14695981039346656037ull ^ name.size();
        std::size_t i = 0;
        for (; i + 8 <= name.size(); i += 8)
        {
            uint64_t block = 0;
            std::memcpy(&block, name.data() + i, 8);
            hash = (hash ^ (block | kCaseBits)) * 1099511628211ull;
            hash ^= hash >> 29;
        }
        if (i < name.size())
        {
            uint64_t block = 0;
            std::memcpy(&block, name.data() + i, name.size() - i);
            hash = (hash ^ (block | (kCaseBits >> (8 * (8 - (name.size() - i)))))) * 1099511628211ull;
            hash ^= hash >> 29;
        }
        return static_cast<std::size_t>(hash);
    }
};
struct NameEqual
{
    bool operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }
};
// Views of names: the host's are static, a script's point into the script checked.
using NameSet = std::unordered_set<std::string_view, NameHash, NameEqual>;

// The host's names the generated scripts use: types, constants, routines.
const NameSet& HostNames()
{
    static const NameSet kNames = []
    {
        static constexpr const char* kList[] = {
#define KESTRIN_HOST_NAME(name) #name,
#include "KestrinHostNames.def"
        };
        NameSet names;
        for (const char* name : kList)
            names.insert(name);
        return names;
    }();
    return kNames;
}

constexpr std::size_t kLongestKeyword = 9;
static_assert(std::all_of(kKeywords.begin(), kKeywords.end(),
                          [](std::string_view keyword) { return keyword.size() <= kLongestKeyword; }));

// The keywords by their first letter: a bit for each keyword's place in kKeywords.
static_assert(kKeywords.size() <= 32);
constexpr std::array<uint32_t, 26> kKeywordsByLetter = []
{
    std::array<uint32_t, 26> letters{};
    for (std::size_t k = 0; k < kKeywords.size(); ++k)
        letters[static_cast<std::size_t>(kKeywords[k][0] - 'A')] |= 1u << k;
    return letters;
}();

// The keyword's upper-case spelling, or an empty view for a name. Most names
// of a generated script are longer than any keyword, or start with a letter none starts with.
std::string_view Keyword(std::string_view word)
{
    if (word.size() > kLongestKeyword) return {};
    const char first = UpperASCII(word[0]);
    if (first < 'A' || first > 'Z') return {};
    for (uint32_t candidates = kKeywordsByLetter[static_cast<std::size_t>(first - 'A')]; candidates != 0;
         candidates &= candidates - 1)
    {
        const std::string_view keyword = kKeywords[static_cast<std::size_t>(std::countr_zero(candidates))];
        if (keyword.size() == word.size() && SameName(keyword, word)) return keyword;
    }
    return {};
}

// Hands out one token at a time, so a long script is never held as a list of them.
class Lexer
{
public:
    explicit Lexer(std::string_view text) : fText(text) {}

    // The next token; the end of the script again and again after the last one.
    Token Next()
    {
        try
        {
            return Read();
        }
        catch (const SyntaxError&)
        {
            fFailed = true;
            throw;
        }
    }
    // A token could not be read: what follows the error is no token stream.
    bool Failed() const { return fFailed; }

private:
    Token Read()
    {
        SkipBlanks();
        Token token;
        token.line = fLine;
        token.column = fColumn;
        if (fPos >= fText.size()) return token;
        const std::size_t start = fPos;
        const char c = fText[fPos];
        if (Is(c, kLetter))
        {
            std::size_t end = fPos;
            while (end < fText.size() && Is(fText[end], kLetter | kDigit))
                ++end;
            token.text = fText.substr(fPos, end - fPos);
            fColumn += static_cast<int>(end - fPos); // a name holds no line break
            fPos = end;
            const std::string_view keyword = Keyword(token.text);
            token.kind = keyword.empty() ? Tok::Ident : Tok::Keyword;
            if (!keyword.empty()) token.text = keyword;
        }
        else if (Is(c, kDigit))
        {
            token.kind = Tok::Number;
            while (Is(Peek(0), kDigit))
                Take();
            // "1..2" is a range, not a real number.
            if (Peek(0) == '.' && Is(Peek(1), kDigit))
            {
                Take();
                while (Is(Peek(0), kDigit))
                    Take();
            }
            if (Peek(0) == 'e' || Peek(0) == 'E')
            {
                Take();
                if (Peek(0) == '+' || Peek(0) == '-') Take();
                if (!Is(Peek(0), kDigit)) throw SyntaxError{fLine, fColumn, "digits expected in exponent"};
                while (Is(Peek(0), kDigit))
                    Take();
            }
            token.text = fText.substr(start, fPos - start);
        }
        else if (c == '\'')
        {
            // From quote to quote, a doubled one going on; a string holds no line break.
            // Each piece is scanned as a whole rather than character by character.
            token.kind = Tok::String;
            const char* const text = fText.data();
            const std::size_t size = fText.size();
            std::size_t at = fPos + 1;
            for (;;)
            {
                const void* quote = std::memchr(text + at, '\'', size - at);
                const std::size_t stop =
                    quote == nullptr ? size
                                     : static_cast<std::size_t>(static_cast<const char*>(quote) - text);
                if (quote == nullptr || std::memchr(text + at, '\n', stop - at) != nullptr ||
                    std::memchr(text + at, '\r', stop - at) != nullptr)
                    throw SyntaxError{token.line, token.column, "unterminated string"};
                at = stop + 1;
                if (at >= size || text[at] != '\'') break;
                ++at;
            }
            fColumn += static_cast<int>(at - fPos);
            fPos = at;
            token.text = fText.substr(start + 1, fPos - start - 2);
        }
        else
        {
            token.kind = Tok::Symbol;
            const char second = Peek(1);
            if ((second == '=' && (c == ':' || c == '<' || c == '>')) || (c == '<' && second == '>') ||
                (c == '.' && second == '.'))
            {
                const std::string_view two = fText.substr(fPos, 2);
                token.text = two;
                Take();
                Take();
            }
            else if (Is(c, kSymbol))
            {
                token.text = fText.substr(fPos, 1);
                Take();
            }
            else
                throw SyntaxError{fLine, fColumn, std::string("unexpected character '") + c + "'"};
        }
        return token;
    }

    char Peek(std::size_t ahead) const { return fPos + ahead < fText.size() ? fText[fPos + ahead] : '\0'; }
    char Take()
    {
        const char c = fText[fPos++];
        if (c == '\n')
        {
            ++fLine;
            fColumn = 1;
        }
        else
            ++fColumn;
        return c;
    }
    // Moves to `to`, counting the lines and columns passed.
    void SkipTo(std::size_t to)
    {
        const std::string_view passed = fText.substr(fPos, to - fPos);
        const std::size_t lastBreak = passed.rfind('\n');
        if (lastBreak == std::string_view::npos)
            fColumn += static_cast<int>(passed.size());
        else
        {
            const char* at = passed.data();
            const char* const end = at + passed.size();
            while ((at = static_cast<const char*>(
                        std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr)
            {
                ++fLine;
                ++at;
            }
            fColumn = static_cast<int>(passed.size() - lastBreak);
        }
        fPos = to;
    }
    void SkipBlanks()
    {
        while (fPos < fText.size())
        {
            const char c = fText[fPos];
            if (c == ' ' || c == '\t')
            {
                // A run of indentation or alignment, in one step.
                std::size_t end = fPos + 1;
                while (end < fText.size() && (fText[end] == ' ' || fText[end] == '\t'))
                    ++end;
                fColumn += static_cast<int>(end - fPos);
                fPos = end;
            }
            else if (Is(c, kBlank))
                Take();
            else if (c == '{')
            {
                // A comment can hold a whole layout: it is stepped over at once.
                const std::size_t end = fText.find('}', fPos);
                if (end == std::string_view::npos) throw SyntaxError{fLine, fColumn, "unterminated comment"};
                SkipTo(end + 1);
            }
            else
                return;
        }
    }

    std::string_view fText;
    std::size_t fPos = 0;
    int fLine = 1;
    int fColumn = 1;
    bool fFailed = false;
};

// A token as an error message shows it: a string with its quotes undoubled.
std::string Shown(const Token& token)
{
    if (token.kind != Tok::String) return std::string(token.text);
    std::string text;
    for (std::size_t i = 0; i < token.text.size(); ++i)
    {
        text += token.text[i];
        if (token.text[i] == '\'') ++i;
    }
    return text;
}

// The deepest nesting of statements, expressions, types and routines checked:
// far beyond any script the generators write, far below what would exhaust the stack.
constexpr int kMaxNesting = 200;

class Parser
{
public:
    // `names`: the uses of names are kept for CheckNames.
    Parser(Lexer& lexer, bool names) : fLexer(lexer), fNames(names), fCurrent(lexer.Next()) {}

    // A constant declared twice or a declaration hiding a host name, then the
    // first use of a name neither declared in the script nor the host's.
    void CheckNames() const
    {
        if (fHiding.kind != Tok::End) throw SyntaxError{fHiding.line, fHiding.column, fHidingMessage};
        for (const Token& use : fUses)
            if (fKnown.count(use.text) == 0)
                throw SyntaxError{use.line, use.column, "unknown name '" + std::string(use.text) + "'"};
    }

    void Script()
    {
        Declarations();
        StatementList();
        if (Is(Tok::Symbol, ".")) Next(); // a closing point is allowed
        if (Current().kind != Tok::End) Fail("end of script expected");
    }

private:
    // One level deeper for the scope of a rule that may recurse.
    class Nesting
    {
    public:
        explicit Nesting(Parser& parser) : fParser(parser)
        {
            if (++fParser.fDepth > kMaxNesting)
                fParser.Fail("nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        ~Nesting() { --fParser.fDepth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& fParser;
    };

    const Token& Current() const { return fCurrent; }
    // The script's end stays the current token.
    void Next()
    {
        if (fCurrent.kind == Tok::End) return;
        fCurrent = fAhead ? *fAhead : fLexer.Next();
        fAhead.reset();
    }
    const Token& Following()
    {
        if (!fAhead) fAhead = fCurrent.kind == Tok::End ? fCurrent : fLexer.Next();
        return *fAhead;
    }
    bool Is(Tok kind, std::string_view text) const
    {
        return Current().kind == kind && Current().text == text;
    }
    bool IsKey(std::string_view word) const { return Is(Tok::Keyword, word); }
    bool IsSym(std::string_view symbol) const { return Is(Tok::Symbol, symbol); }
    [[noreturn]] void Fail(const std::string& message) const
    {
        const Token& t = Current();
        const std::string found = t.kind == Tok::End ? "end of script" : "'" + Shown(t) + "'";
        throw SyntaxError{t.line, t.column, message + ", found " + found};
    }
    void ExpectKey(const char* word)
    {
        if (!IsKey(word)) Fail(std::string(word) + " expected");
        Next();
    }
    void ExpectSym(const char* symbol)
    {
        if (!IsSym(symbol)) Fail(std::string("'") + symbol + "' expected");
        Next();
    }
    void Identifier()
    {
        if (Current().kind != Tok::Ident) Fail("identifier expected");
        Next();
    }
    void Declare(bool constant = false, bool routine = false)
    {
        if (Current().kind == Tok::Ident)
        {
            const std::string_view name = Current().text;
            // A routine may stand in for the host's (the texts function does); data may not.
            if (!routine && HostNames().count(name) != 0)
                NoteHiding("'" + std::string(name) + "' hides the host's name");
            if (constant && !fConstants.insert(name).second)
                NoteHiding("constant '" + std::string(name) + "' declared twice");
            fKnown.insert(name);
        }
        Identifier();
    }
    void NoteHiding(const std::string& message)
    {
        if (fHiding.kind != Tok::End) return;
        fHiding = Current();
        fHidingMessage = message;
    }
    // A name declared by now, or the host's, stays known: only the others are
    // kept, in order, for CheckNames to look up again at the end.
    void Use()
    {
        if (fNames && Current().kind == Tok::Ident && fKnown.count(Current().text) == 0)
            fUses.push_back(Current());
        Identifier();
    }

    void Declarations()
    {
        for (;;)
        {
            if (IsKey("CONST"))
            {
                Next();
                do
                {
                    Declare(true);
                    ExpectSym("=");
                    Expression();
                    ExpectSym(";");
                } while (Current().kind == Tok::Ident);
            }
            else if (IsKey("VAR"))
            {
                Next();
                do
                {
                    IdentifierList();
                    ExpectSym(":");
                    Type();
                    ExpectSym(";");
                } while (Current().kind == Tok::Ident);
            }
            else if (IsKey("PROCEDURE") || IsKey("FUNCTION"))
                Routine();
            else
                return;
        }
    }

    void IdentifierList()
    {
        Declare();
        while (IsSym(","))
        {
            Next();
            Declare();
        }
    }

    void Type()
    {
        const Nesting nesting(*this);
        if (IsKey("ARRAY"))
        {
            Next();
            ExpectSym("[");
            for (;;)
            {
                Expression();
                ExpectSym("..");
                Expression();
                if (!IsSym(",")) break;
                Next();
            }
            ExpectSym("]");
            ExpectKey("OF");
            Type();
        }
        else if (IsKey("DYNARRAY"))
        {
            Next();
            ExpectSym("[");
            while (IsSym(","))
                Next();
            ExpectSym("]");
            ExpectKey("OF");
            Type();
        }
        else
            Use();
    }

    void Routine()
    {
        const Nesting nesting(*this);
        const bool function = IsKey("FUNCTION");
        Next();
        Declare(false, true);
        if (IsSym("("))
        {
            Next();
            for (;;)
            {
                if (IsKey("VAR")) Next();
                IdentifierList();
                ExpectSym(":");
                Type();
                if (!IsSym(";")) break;
                Next();
            }
            ExpectSym(")");
        }
        if (function)
        {
            ExpectSym(":");
            Type();
        }
        ExpectSym(";");
        Declarations();
        Compound();
        ExpectSym(";");
    }

    void Compound()
    {
        ExpectKey("BEGIN");
        StatementList();
        ExpectKey("END");
    }

    void StatementList()
    {
        Statement();
        while (IsSym(";"))
        {
            Next();
            Statement();
        }
    }

    void Statement()
    {
        const Nesting nesting(*this);
        if (IsKey("BEGIN"))
            Compound();
        else if (IsKey("IF"))
        {
            // An ELSE IF chain is one level however long: a self-contained script
            // chooses among its texts with a branch for each.
            for (;;)
            {
                Next();
                Expression();
                ExpectKey("THEN");
                Statement();
                if (!IsKey("ELSE")) break;
                Next();
                if (!IsKey("IF"))
                {
                    Statement();
                    break;
                }
            }
        }
        else if (IsKey("CASE"))
            Case();
        else if (IsKey("FOR"))
        {
            Next();
            Use();
            ExpectSym(":=");
            Expression();
            if (IsKey("TO") || IsKey("DOWNTO"))
                Next();
            else
                Fail("TO or DOWNTO expected");
            Expression();
            ExpectKey("DO");
            Statement();
        }
        else if (IsKey("WHILE"))
        {
            Next();
            Expression();
            ExpectKey("DO");
            Statement();
        }
        else if (IsKey("REPEAT"))
        {
            Next();
            StatementList();
            ExpectKey("UNTIL");
            Expression();
        }
        else if (Current().kind == Tok::Ident)
        {
            Designator();
            if (IsSym(":="))
            {
                Next();
                Expression();
            }
            else if (IsSym("("))
                Arguments();
        }
        else if (!(IsSym(";") || IsKey("END") || IsKey("UNTIL") || IsKey("ELSE") || IsKey("OTHERWISE") ||
                   Current().kind == Tok::End || IsSym(".")))
            Fail("statement expected");
    }

    void Case()
    {
        Next();
        Expression();
        ExpectKey("OF");
        while (!IsKey("END") && !IsKey("OTHERWISE") && !IsKey("ELSE"))
        {
            for (;;)
            {
                Expression();
                if (IsSym(".."))
                {
                    Next();
                    Expression();
                }
                if (!IsSym(",")) break;
                Next();
            }
            ExpectSym(":");
            Statement();
            if (!IsSym(";")) break;
            Next();
        }
        if (IsKey("OTHERWISE") || IsKey("ELSE"))
        {
            Next();
            StatementList();
        }
        ExpectKey("END");
    }

    void Designator()
    {
        Use();
        for (;;)
        {
            if (IsSym("["))
            {
                Next();
                Expression();
                while (IsSym(","))
                {
                    Next();
                    Expression();
                }
                ExpectSym("]");
            }
            else if (IsSym(".") && Following().kind == Tok::Ident)
            {
                Next();
                Identifier();
            }
            else if (IsSym("^"))
                Next();
            else
                return;
        }
    }

    void Arguments()
    {
        ExpectSym("(");
        if (!IsSym(")"))
        {
            Expression();
            while (IsSym(","))
            {
                Next();
                Expression();
            }
        }
        ExpectSym(")");
    }

    void Expression()
    {
        const Nesting nesting(*this);
        Simple();
        static constexpr std::array kRelations = {"="sv, "<>"sv, "<"sv, ">"sv, "<="sv, ">="sv};
        // Every relation starts with one of three characters.
        if (Current().kind == Tok::Symbol &&
            (Current().text[0] == '=' || Current().text[0] == '<' || Current().text[0] == '>') &&
            std::find(kRelations.begin(), kRelations.end(), Current().text) != kRelations.end())
        {
            Next();
            Simple();
        }
    }

    void Simple()
    {
        if (IsSym("+") || IsSym("-")) Next();
        Term();
        while (IsSym("+") || IsSym("-") || IsKey("OR"))
        {
            Next();
            Term();
        }
    }

    void Term()
    {
        Factor();
        while (IsSym("*") || IsSym("/") || IsKey("DIV") || IsKey("MOD") || IsKey("AND"))
        {
            Next();
            Factor();
        }
    }

    void Factor()
    {
        const Nesting nesting(*this);
        if (Current().kind == Tok::Number || Current().kind == Tok::String)
            Next();
        else if (Current().kind == Tok::Ident)
        {
            Designator();
            if (IsSym("(")) Arguments();
        }
        else if (IsSym("("))
        {
            Next();
            Expression();
            ExpectSym(")");
        }
        else if (IsKey("NOT"))
        {
            Next();
            Factor();
        }
        else
            Fail("expression expected");
    }

    Lexer& fLexer;
    const bool fNames;
    Token fCurrent;
    std::optional<Token> fAhead; // the token after the current one, once asked for
    // The host's names and those declared by now: a use of any other is kept
    // (it is not the host's), and at the end it must have been declared.
    NameSet fKnown = HostNames();
    NameSet fConstants;
    std::vector<Token> fUses;
    Token fHiding; // kind End: no declaration hides a host name or repeats a constant
    std::string fHidingMessage;
    int fDepth = 0;
};
} // namespace

bool IsHostName(std::string_view name)
{
    return HostNames().count(name) != 0;
}

CheckResult Check(std::string_view script, bool checkNames)
{
    Lexer lexer(script);
    try
    {
        Parser parser(lexer, checkNames);
        parser.Script();
        if (checkNames) parser.CheckNames();
        return {};
    }
    catch (const SyntaxError& error)
    {
        // A character that makes no token anywhere in the script is its first
        // error, even after a place the grammar refuses: the rest is read to find one.
        if (lexer.Failed()) return {false, error.line, error.column, error.message};
        try
        {
            while (lexer.Next().kind != Tok::End)
            {
            }
        }
        catch (const SyntaxError& lexical)
        {
            return {false, lexical.line, lexical.column, lexical.message};
        }
        return {false, error.line, error.column, error.message};
    }
}
} // namespace StandIn::Kestrin
