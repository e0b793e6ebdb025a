#include "KestrinChecker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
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

struct Token
{
    Tok kind = Tok::End;
    std::string text; // keywords upper-cased
    int line = 1;
    int column = 1;
};

struct SyntaxError
{
    int line;
    int column;
    std::string message;
};

// Views, so a look-up compares lengths before letters: every identifier of a
// script is looked up here.
using namespace std::string_view_literals;
constexpr std::array<std::string_view, 27> kKeywords = {
    "AND",       "ARRAY",  "BEGIN",    "CASE", "CONST", "DIV", "DO",    "DOWNTO",   "ELSE",
    "END",       "FOR",    "FUNCTION", "IF",   "MOD",   "NOT", "OF",    "OR",       "OTHERWISE",
    "PROCEDURE", "REPEAT", "THEN",     "TO",   "UNTIL", "VAR", "WHILE", "DYNARRAY", "TYPE"};

std::string Upper(std::string_view text)
{
    std::string upper(text);
    for (char& u : upper)
        u = static_cast<char>(std::toupper(static_cast<unsigned char>(u)));
    return upper;
}

// The host's names the generated scripts use: types, constants, routines.
const std::set<std::string>& HostNames()
{
    static const std::set<std::string> kNames = []
    {
        static constexpr const char* kList[] = {
#define KESTRIN_HOST_NAME(name) #name,
#include "KestrinHostNames.def"
        };
        std::set<std::string> names;
        for (const char* name : kList)
            names.insert(Upper(name));
        return names;
    }();
    return kNames;
}

bool IsKeyword(std::string_view upper)
{
    return std::find(kKeywords.begin(), kKeywords.end(), upper) != kKeywords.end();
}

class Lexer
{
public:
    explicit Lexer(std::string_view text) : fText(text) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        for (;;)
        {
            SkipBlanks();
            Token token;
            token.line = fLine;
            token.column = fColumn;
            if (fPos >= fText.size())
            {
                tokens.push_back(token);
                return tokens;
            }
            const char c = fText[fPos];
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
            {
                std::size_t end = fPos;
                while (end < fText.size() &&
                       (std::isalnum(static_cast<unsigned char>(fText[end])) || fText[end] == '_'))
                    ++end;
                token.text = fText.substr(fPos, end - fPos);
                SkipTo(end);
                std::string upper = token.text;
                for (char& u : upper)
                    u = static_cast<char>(std::toupper(static_cast<unsigned char>(u)));
                token.kind = IsKeyword(upper) ? Tok::Keyword : Tok::Ident;
                if (token.kind == Tok::Keyword) token.text = upper;
            }
            else if (std::isdigit(static_cast<unsigned char>(c)))
            {
                token.kind = Tok::Number;
                while (fPos < fText.size() && std::isdigit(static_cast<unsigned char>(fText[fPos])))
                    token.text += Take();
                // "1..2" is a range, not a real number.
                if (Peek(0) == '.' && std::isdigit(static_cast<unsigned char>(Peek(1))))
                {
                    token.text += Take();
                    while (std::isdigit(static_cast<unsigned char>(Peek(0))))
                        token.text += Take();
                }
                if (Peek(0) == 'e' || Peek(0) == 'E')
                {
                    token.text += Take();
                    if (Peek(0) == '+' || Peek(0) == '-') token.text += Take();
                    if (!std::isdigit(static_cast<unsigned char>(Peek(0))))
                        throw SyntaxError{fLine, fColumn, "digits expected in exponent"};
                    while (std::isdigit(static_cast<unsigned char>(Peek(0))))
                        token.text += Take();
                }
            }
            else if (c == '\'')
            {
                token.kind = Tok::String;
                Take();
                for (;;)
                {
                    if (fPos >= fText.size() || fText[fPos] == '\n' || fText[fPos] == '\r')
                        throw SyntaxError{token.line, token.column, "unterminated string"};
                    const char s = Take();
                    if (s != '\'')
                        token.text += s;
                    else if (Peek(0) == '\'')
                        token.text += Take();
                    else
                        break;
                }
            }
            else
            {
                token.kind = Tok::Symbol;
                static constexpr std::array kPairs = {":="sv, "<>"sv, "<="sv, ">="sv, ".."sv};
                const std::string_view two = fText.substr(fPos, 2);
                if (std::find(kPairs.begin(), kPairs.end(), two) != kPairs.end())
                {
                    token.text = two;
                    Take();
                    Take();
                }
                else if (std::string_view("+-*/=<>()[],;:.^@").find(c) != std::string_view::npos)
                    token.text = std::string(1, Take());
                else
                    throw SyntaxError{fLine, fColumn, std::string("unexpected character '") + c + "'"};
            }
            tokens.push_back(std::move(token));
        }
    }

private:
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
            fLine += static_cast<int>(std::count(passed.begin(), passed.end(), '\n'));
            fColumn = static_cast<int>(passed.size() - lastBreak);
        }
        fPos = to;
    }
    void SkipBlanks()
    {
        while (fPos < fText.size())
        {
            const char c = fText[fPos];
            if (std::isspace(static_cast<unsigned char>(c)))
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
};

// The deepest nesting of statements, expressions, types and routines checked:
// far beyond any script the generators write, far below what would exhaust the stack.
constexpr int kMaxNesting = 200;

class Parser
{
public:
    explicit Parser(std::vector<Token> tokens) : fTokens(std::move(tokens)) {}

    // A constant declared twice or a declaration hiding a host name, then the
    // first use of a name neither declared in the script nor the host's.
    void CheckNames() const
    {
        if (fHiding.kind != Tok::End) throw SyntaxError{fHiding.line, fHiding.column, fHidingMessage};
        for (const Token& use : fUses)
            if (fDeclared.count(Upper(use.text)) == 0 && HostNames().count(Upper(use.text)) == 0)
                throw SyntaxError{use.line, use.column, "unknown name '" + use.text + "'"};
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

    const Token& Current() const { return fTokens[fPos]; }
    void Next()
    {
        if (fPos + 1 < fTokens.size()) ++fPos;
    }
    bool Is(Tok kind, const char* text) const { return Current().kind == kind && Current().text == text; }
    bool IsKey(const char* word) const { return Is(Tok::Keyword, word); }
    bool IsSym(const char* symbol) const { return Is(Tok::Symbol, symbol); }
    [[noreturn]] void Fail(const std::string& message) const
    {
        const Token& t = Current();
        const std::string found = t.kind == Tok::End ? "end of script" : "'" + t.text + "'";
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
            const std::string upper = Upper(Current().text);
            // A routine may stand in for the host's (the texts function does); data may not.
            if (!routine && HostNames().count(upper) != 0)
                NoteHiding("'" + Current().text + "' hides the host's name");
            if (constant && !fConstants.insert(upper).second)
                NoteHiding("constant '" + Current().text + "' declared twice");
            fDeclared.insert(upper);
        }
        Identifier();
    }
    void NoteHiding(const std::string& message)
    {
        if (fHiding.kind != Tok::End) return;
        fHiding = Current();
        fHidingMessage = message;
    }
    void Use()
    {
        if (Current().kind == Tok::Ident) fUses.push_back(Current());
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
            else if (IsSym(".") && fTokens[fPos + 1].kind == Tok::Ident)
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
        if (Current().kind == Tok::Symbol &&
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

    std::vector<Token> fTokens;
    std::size_t fPos = 0;
    std::set<std::string> fDeclared;  // upper-case
    std::set<std::string> fConstants; // upper-case
    std::vector<Token> fUses;
    Token fHiding; // kind End: no declaration hides a host name or repeats a constant
    std::string fHidingMessage;
    int fDepth = 0;
};
} // namespace

bool IsHostName(std::string_view name)
{
    return HostNames().count(Upper(name)) != 0;
}

CheckResult Check(std::string_view script, bool checkNames)
{
    try
    {
        Parser parser(Lexer(script).Run());
        parser.Script();
        if (checkNames) parser.CheckNames();
        return {};
    }
    catch (const SyntaxError& error)
    {
        return {false, error.line, error.column, error.message};
    }
}
} // namespace StandIn::Kestrin
