/*
 * Turns the tokens of one header into class and function records in a CSDKDefinition. Analyse
 * opens the file, builds a CSDKHeaderReader over it and starts Analyse_Namespace at the top level.
 * That recursive descent hands each "class" it meets to Analyse_Class, which hands each
 * member-level "virtual" to AnalyseFunction; other constructs are skipped by SkipBlock, SkipPast
 * or SkipDeclaration. Every step pulls tokens through GetNextToken, which walks fLineTokens with
 * fTokenIndex and asks the reader for a new line when they run out. Refusals are thrown and caught
 * once in Analyse, so the first one ends the whole read.
 */
#include "CSDKFileAnalyser.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Tools/TXStringExt.h"
#include "Framework/UI/AlertText.h"

#include <cstring>
#include <limits>

namespace SDKFR::Data
{
using QXFC::Tools::TXStringExt;

namespace
{
// Nesting deeper than this is no interface header: refused before the stack is.
constexpr std::size_t kMaxNamespaceDepth = 256;

// CompareNoCase ignores case, so "Virtual" or "CLASS" match here as well; IsKeyword compares
// exactly instead.
bool Is(const TXString& token, const char* word)
{
    return token.CompareNoCase(word) == 0;
}

// Words the language keeps for itself: never a type's or a parameter's name.
bool IsKeyword(const TXString& token)
{
    // Compared case-sensitively with ==, so "Class" is not a keyword here and can pass as an
    // identifier.
    static const char* const kKeywords[] = {
        "const",    "volatile", "struct",    "class",   "union",    "enum",      "typename", "unsigned",
        "signed",   "virtual",  "static",    "inline",  "extern",   "typedef",   "template", "operator",
        "friend",   "using",    "namespace", "public",  "private",  "protected", "explicit", "constexpr",
        "noexcept", "register", "mutable",   "auto",    "decltype", "sizeof",    "return",   "new",
        "delete",   "this",     "throw",     "nullptr", "true",     "false"};
    for (const char* keyword : kKeywords)
        if (token == keyword) return true;
    return false;
}

// A single unqualified name: not empty, not starting with a digit, every character a name
// character, and not a keyword. "IFoo" passes; "2x", "a::b" and "const" do not.
bool IsIdentifier(const TXString& token)
{
    if (token.IsEmpty() || TXStringExt::IsDigit(token[0])) return false;
    for (uint32_t i = 0; i < token.GetLength(); ++i)
        if (!CSDKHeaderReader::IsNameChar(token[i])) return false;
    return !IsKeyword(token);
}

// A name, qualified or not, with template arguments that pair up: "Quadrix::IFoo", "QXCOMPtr<IFoo>".
bool IsTypeName(const TXString& token)
{
    if (token.IsEmpty() || IsKeyword(token)) return false;
    // angles counts '<' minus '>' during the scan. It may never drop below zero and must end at
    // zero, so "A<B<C>>" passes while "A>B<" and "A<B" fail.
    int angles = 0;
    for (uint32_t i = 0; i < token.GetLength(); ++i)
    {
        const char c = token[i];
        if (c == '<') ++angles;
        if (c == '>' && --angles < 0) return false;
        if (!CSDKHeaderReader::IsNameChar(c) && c != ':' && c != '<' && c != '>') return false;
    }
    // A leading '<' or digit is refused only after the scan, because the loop lets both characters
    // through.
    return angles == 0 && !TXStringExt::IsDigit(token[0]) && token[0] != '<';
}

// The parts of "A::B::C"; empty when one is no identifier.
std::vector<TXString> NameParts(const TXString& token)
{
    std::vector<TXString> parts;
    uint32_t start = 0;
    // Each pass finds the next "::" from start. For "A::B" the first Find returns 1, giving "A",
    // and start becomes 3. No further "::" follows, so "B" runs to the end. A leading, trailing or
    // doubled "::" yields an empty part, which IsIdentifier refuses, so the whole result is empty.
    for (;;)
    {
        const int32_t colons = token.Find(start, "::");
        const uint32_t end = colons < 0 ? token.GetLength() : static_cast<uint32_t>(colons);
        const TXString part = token.Mid(start, end - start);
        if (!IsIdentifier(part)) return {};
        parts.push_back(part);
        if (colons < 0) return parts;
        start = end + 2;
    }
}

bool IsLiteral(const TXString& token)
{
    return !token.IsEmpty() && token[0] == '"';
}

// The decimal number of "[64]"; anything else in the brackets is refused.
uint32_t ArraySize(const TXString& brackets)
{
    // The text needs at least "[", one character and "]"; "[]" is refused here.
    if (brackets.GetLength() < 3 || brackets[0] != '[' || brackets[brackets.GetLength() - 1] != ']')
        throw TXString("Array size not understood");
    uint64_t size = 0;
    for (uint32_t i = 1; i + 1 < brackets.GetLength(); ++i)
    {
        if (!TXStringExt::IsDigit(brackets[i])) throw TXString("Array size not understood");
        // Digits accumulate in 64 bits and are checked after each one, so "[4294967296]" is
        // refused as out of range before anything can overflow.
        size = size * 10 + static_cast<uint64_t>(brackets[i] - '0');
        if (size > std::numeric_limits<uint32_t>::max()) throw TXString("Array size out of range");
    }
    // A zero size such as "[0]" or "[00]" is refused as well.
    if (size == 0) throw TXString("Array size not understood");
    return static_cast<uint32_t>(size);
}
} // namespace

// Only stores the file and queries the standard-file object. Nothing is opened until Analyse,
// which reports the file as unopenable when either pointer is empty.
CSDKFileAnalyser::CSDKFileAnalyser(Quadrix::Filing::IFileIdentifier* file, CSDKDefinition& definition)
    : fDefinition(definition)
{
    fFile = file;
    fStdFile.Query(Quadrix::Filing::IID_StdFile);
}

CSDKFileAnalyser::~CSDKFileAnalyser() = default;

// Empty when there is no file; it only feeds the alert texts.
TXString CSDKFileAnalyser::FilePath() const
{
    TXString path;
    if (fFile)
    {
        TXStringOut out(path);
        fFile->GetFileFullPath(out);
    }
    return path;
}

uint32_t CSDKFileAnalyser::Line() const
{
    // Returns 0 before Analyse has built a reader, so Fail can still be called then.
    return fReader ? fReader->GetLineNumber() : 0;
}

void CSDKFileAnalyser::Fail(const TXString& text) const
{
    // Declared [[noreturn]]. Callers rely on control never coming back, for example Analyse_Class
    // after its name check.
    throw SSDKHeaderError{text, Line()};
}

std::vector<TXString> CSDKFileAnalyser::GetNotes() const
{
    // The reader's notes on skipped conditional groups come first, then the analyser's own notes
    // on passed-over virtual functions.
    std::vector<TXString> notes = fReader ? fReader->GetNotes() : std::vector<TXString>();
    notes.insert(notes.end(), fNotes.begin(), fNotes.end());
    return notes;
}

bool CSDKFileAnalyser::Analyse()
{
    // Every per-run field is reset here and below, and the reader is built anew, so one analyser
    // can run Analyse more than once.
    fError.Clear();
    fErrorLine = 0;
    // An open failure returns before any reader exists, so fErrorLine stays 0.
    if (!fStdFile || !fFile || fStdFile->OpenRead(fFile, false) != 0)
    {
        fError = "The header file could not be opened.";
        QXFC::SDK().AlertCritical(fError, QXFC::QXUI::CAlertText::WithPath(TXString(), FilePath()));
        return false;
    }
    fReader = std::make_unique<CSDKHeaderReader>(fStdFile);
    fTokenIndex = 0;
    fLineTokens.clear();
    fNesting = 0;
    fNotes.clear();
    try
    {
        // ArraySize throws a bare TXString. This inner catch turns it into an SSDKHeaderError
        // carrying the current line, so the outer catch handles a single kind of error.
        try
        {
            Analyse_Namespace({});
        }
        catch (const TXString& text)
        {
            Fail(text);
        }
    }
    catch (const SSDKHeaderError& error)
    {
        // Kept for GetError and GetErrorLine after the alert has been shown.
        fError = error.fText;
        fErrorLine = error.fLine;
        TXString message;
        message.Format("CSDKFileAnalyser::Analyse failed! Line: %u", fErrorLine);
        // The error first, cut at a word's end when long, then the file.
        const TXString advice = QXFC::QXUI::CAlertText::WithPath(
            QXFC::QXUI::CAlertText::CutAtWord(fError, QXFC::QXUI::kAlertTextCharacters / 2) + " (",
            FilePath(), ")");
        QXFC::SDK().AlertCritical(message, advice);
        return false;
    }
    return true;
}

TXString CSDKFileAnalyser::GetNextToken()
{
    // A while rather than an if, because the reader can return a line without tokens (a directive,
    // a comment-only line, a line in a dead group). Such lines are read past until one has tokens
    // or the input ends.
    while (fTokenIndex >= fLineTokens.size())
    {
        // An empty token signals end of input to every caller. Tokenize never produces an empty
        // token, so the signal cannot be confused with a real token.
        if (!fReader || !fReader->NextLine(fLineTokens)) return TXString();
        fTokenIndex = 0;
    }
    // The reference stays valid until the return copies it, since only NextLine changes
    // fLineTokens. Below, QXCOM_CALLTYPE and DYNAMIC_ATTRIBUTE are let through even if the header
    // defines them, because AnalyseFunction and Analyse_Class expect them as plain words.
    const TXString& token = fLineTokens[fTokenIndex++];
    // The header's own macros would change what the compiler reads; they are not expanded here.
    if (fReader->IsMacro(token) && !Is(token, "QXCOM_CALLTYPE") && !Is(token, "DYNAMIC_ATTRIBUTE"))
        Fail(TXString("The header's macro ") + token + " is used; macros are not expanded");
    return token;
}

void CSDKFileAnalyser::SkipPast(const char* end)
{
    for (;;)
    {
        // Matches without case and at any brace depth; SkipPast(";") stops at the first ";" it
        // meets.
        const TXString token = GetNextToken();
        if (token.IsEmpty()) Fail("Unexpected end of file");
        if (Is(token, end)) return;
    }
}

bool CSDKFileAnalyser::SkipBlock()
{
    // Starts at depth 1 for the '{' the caller already read. For "{ a { b } c }" depth goes 1, 2,
    // 1, 0 and the loop ends at the last '}'. A "virtual" at any depth sets the result.
    std::size_t depth = 1;
    bool virtualFunctions = false;
    while (depth > 0)
    {
        const TXString token = GetNextToken();
        if (token.IsEmpty()) Fail("Unexpected end of file");
        if (token == "{") ++depth;
        if (token == "}") --depth;
        if (Is(token, "virtual")) virtualFunctions = true;
    }
    return virtualFunctions;
}

void CSDKFileAnalyser::NotePassedOver(uint32_t line, const TXString& what)
{
    TXString note;
    note.Format(
        "Line %u: the virtual functions of %s are passed over; only classes at namespace level are read "
        "as interfaces.",
        line, what.GetCharPtr());
    fNotes.push_back(note);
}

void CSDKFileAnalyser::SkipDeclaration(bool endsAtBlock, bool classesAllowed, const char* what)
{
    // Taken before reading on, so a note points at where the declaration began, not at where its
    // body ended.
    const uint32_t line = Line();
    bool classKey = false;
    for (;;)
    {
        const TXString token = GetNextToken();
        if (token.IsEmpty()) Fail("Unexpected end of file");
        if (token == ";") return;
        // classKey stays set once seen, so for "static class X {...}" the refusal applies unless
        // classesAllowed is true.
        if (Is(token, "class")) classKey = true;
        if (token == "}") Fail("Unexpected '}'");
        if (token == "{")
        {
            // A class defined here is one the compiler lists; it is not read as an interface.
            if (classKey && !classesAllowed) Fail("A class defined inside a declaration is not read");
            // The header comment of the definition is not checked here; any "virtual" inside the
            // body records one note for `what`.
            if (SkipBlock()) NotePassedOver(line, what);
            // With endsAtBlock, a body ends the declaration (a static function, a template).
            // Otherwise, as in "typedef struct {...} T;", the loop goes on to the ";".
            if (endsAtBlock) return;
        }
    }
}

void CSDKFileAnalyser::Analyse_Namespace(const std::vector<TXString>& path, bool braced)
{
    // Counts linkage blocks too and is lowered only on a normal return; after a Fail the count
    // stays high until Analyse resets it.
    if (++fNesting > kMaxNamespaceDepth) Fail("Namespaces nested too deeply");
    TXString token = GetNextToken();
    for (;;)
    {
        TXString next; // a token read ahead that the loop is to take next
        if (token.IsEmpty())
        {
            // At the top level, end of input is the normal end; inside braces it means a "}" is
            // missing.
            if (braced) Fail("Unexpected end of file");
            break;
        }
        if (token == "}")
        {
            if (!braced) Fail("Unexpected '}'");
            break;
        }
        if (token == "{")
        {
            // The result of SkipBlock is dropped here, so virtual functions in such a block are
            // not noted.
            SkipBlock(); // a function's body, an initialiser
        }
        else if (Is(token, "namespace"))
        {
            const TXString name = GetNextToken();
            if (name == "{") Fail("An anonymous namespace is not read");
            // A nested name enters every level at once: path {X} with "A::B" gives the inner path
            // {X, A, B}.
            const std::vector<TXString> parts = NameParts(name);
            if (parts.empty()) Fail("Expected a namespace name");
            const TXString after = GetNextToken();
            // The form "namespace N = A::B;" is an alias.
            if (after == "=")
            {
                SkipPast(";"); // an alias declares nothing
            }
            else
            {
                if (!Is(after, "{")) Fail("Expected '{'");
                std::vector<TXString> inner(path);
                inner.insert(inner.end(), parts.begin(), parts.end());
                Analyse_Namespace(inner, true);
            }
        }
        else if (Is(token, "using"))
        {
            const TXString what = GetNextToken();
            if (Is(what, "namespace"))
            {
                // Reads and drops the namespace name; a using-directive adds no classes.
                GetNextToken();
                SkipPast(";");
            }
            else
            {
                // "using T = ...;" and "using N::name;" declare no class.
                const TXString after = GetNextToken();
                // Accepts "using T = ...;" (after is "=") and "using A::b;" (a qualified name
                // directly followed by ";"). "using b;" and "using A::b, c;" are refused.
                if (after != "=" && (what.Find(0, "::") < 0 || after != ";")) Fail("Expected 'namespace'");
                // An alias is skipped to its ";"; a using-declaration has already reached its ";".
                if (after != ";") SkipPast(";");
            }
        }
        else if (Is(token, "class"))
        {
            // Only classes reached here, at namespace or linkage-block level, become records.
            // "class" inside other constructs is skipped or refused.
            Analyse_Class(path);
        }
        else if (Is(token, "extern"))
        {
            // For extern "C" { ... } the block is read as part of this namespace, and next is
            // cleared so nothing is handed back. For "extern int x;" or extern "C" void f(); the
            // token already read is handed back through next.
            next = GetNextToken();
            if (IsLiteral(next))
            {
                // A linkage block's declarations belong to the namespace around it.
                next = GetNextToken();
                if (next == "{")
                {
                    Analyse_Namespace(path, true);
                    next.Clear();
                }
            }
        }
        else if (Is(token, "static"))
        {
            // endsAtBlock is true because "static int f() {...}" ends at its body with no ";".
            SkipDeclaration(true, false, "a static declaration");
        }
        else if (Is(token, "typedef"))
        {
            // endsAtBlock is false because a typedef's body is followed by its names and a ";".
            SkipDeclaration(false, false, "a typedef");
        }
        else if (Is(token, "template"))
        {
            // A template is no interface: its head, then its declaration, are passed over.
            next = GetNextToken();
            // The head is consumed token by token until the '<' and '>' counted across its tokens
            // balance. For "<", "class", "T", ">" the count returns to 0 on ">". If the first
            // token has no '<', the loop stops at once.
            int angles = 0;
            while (!next.IsEmpty() && next.Find('<') >= 0)
            {
                for (uint32_t i = 0; i < next.GetLength(); ++i)
                    angles += next[i] == '<' ? 1 : next[i] == '>' ? -1 : 0;
                if (angles <= 0) break;
                do
                {
                    next = GetNextToken();
                    for (uint32_t i = 0; i < next.GetLength(); ++i)
                        angles += next[i] == '<' ? 1 : next[i] == '>' ? -1 : 0;
                } while (!next.IsEmpty() && angles > 0);
                break;
            }
            if (next.IsEmpty()) Fail("Unexpected end of file");
            // Clearing next drops the token that closed the head, so SkipDeclaration starts with
            // the token after it.
            next.Clear();
            // classesAllowed is true, so a class template's body is passed over whole, with its
            // virtual functions noted, instead of being refused.
            SkipDeclaration(true, true, "a template");
        }
        else if (Is(token, "enum") || Is(token, "struct") || Is(token, "union"))
        {
            // The line of the keyword, used for a note if the body declares virtual functions.
            const uint32_t line = Line();
            TXString what(token);
            // A declaration ("struct X;", "enum class E : int;") ends at its ";",
            // a definition at its closing brace and the ";" after it.
            for (;;)
            {
                const TXString part = GetNextToken();
                if (part.IsEmpty()) Fail("Unexpected end of file");
                if (part == ";") break;
                if (part == "}") Fail("Unexpected '}'");
                // Only the first word after the keyword is collected, since what no longer equals
                // token afterwards. "enum class E : int" gives "enum class", and "struct S {"
                // gives "struct S".
                if (what == token && part != "{") what << " " << part;
                if (part == "{")
                {
                    if (SkipBlock()) NotePassedOver(line, what);
                    // A definition must end with "};". A variable declared after the brace, as in
                    // "struct S {...} s;", is refused.
                    if (GetNextToken() != ";") Fail("Expected ';'");
                    break;
                }
            }
        }
        // Any other token, such as the words of a plain declaration or a function prototype, is
        // dropped here and reading goes on. A token kept in next is used instead of reading a new
        // one.
        token = next.IsEmpty() ? GetNextToken() : next;
    }
    --fNesting;
}

void CSDKFileAnalyser::Analyse_Class(const std::vector<TXString>& path)
{
    // The record is built locally and added only at the end, so a class that fails part-way leaves
    // nothing in fDefinition.
    SSDKClassDef classDef;
    classDef.fNamespacePath = path;
    classDef.fName = GetNextToken();
    if (Is(classDef.fName, "DYNAMIC_ATTRIBUTE")) classDef.fName = GetNextToken();
    // The name is checked only against keywords and single separator characters, so most other
    // words are taken as class names.
    if (IsKeyword(classDef.fName) ||
        (classDef.fName.GetLength() == 1 && std::strchr(kSeparators, classDef.fName[0]) != nullptr))
        Fail("Expected a class name");
    TXString token = GetNextToken();
    // "class X;" is a forward declaration and adds nothing.
    if (Is(token, ";")) return;
    if (Is(token, ":"))
    {
        // Exactly one public base is taken. A second base leaves "," where '{' is expected, and a
        // non-public base fails here.
        if (!Is(GetNextToken(), "public")) Fail("Expected 'public'");
        classDef.fBaseClass = GetNextToken();
        if (!IsTypeName(classDef.fBaseClass)) Fail("Expected a base class name");
        token = GetNextToken();
    }
    if (!Is(token, "{")) Fail("Expected '{'");
    // Braces of inline bodies and nested types inside the class pair up, so
    // their "}" does not close the class early.
    std::size_t depth = 0;
    // The nested-type note is made only once per class, at the first "virtual" found inside a
    // nested body.
    bool nestedVirtual = false;
    TXString previous, beforePrevious;
    for (;;)
    {
        token = GetNextToken();
        if (token.IsEmpty()) Fail("Unexpected end of file");
        if (token == "{")
        {
            ++depth;
        }
        else if (token == "}")
        {
            if (depth == 0) break;
            --depth;
        }
        else if (depth > 0 && Is(token, "virtual") && !nestedVirtual)
        {
            nestedVirtual = true;
            NotePassedOver(Line(), TXString("a type nested in ") + classDef.fName);
        }
        else if (depth == 0 && Is(token, "virtual"))
        {
            // Each "virtual" at member level starts a function, and AnalyseFunction reads through
            // its ";". Clearing token stops "virtual" from becoming previous.
            AnalyseFunction(classDef);
            token.Clear();
        }
        else if (depth == 0 && token == "=" &&
                 (previous == ")" || Is(previous, "override") || Is(previous, "final") ||
                  (Is(previous, "const") && beforePrevious == ")")))
        {
            // "= 0" on a function that overrides without saying "virtual" is pure all the same.
            token = GetNextToken();
            // This check runs after an '=' that follows ")", "override", "final" or ") const". For
            // "void f() override = 0;" the "0" is refused. "= default" and "= delete" are let
            // through.
            if (token == "0") Fail("A pure virtual function without 'virtual' is not read");
        }
        // previous and beforePrevious hold the two tokens before the current one for the '=' test
        // above.
        beforePrevious = previous;
        previous = token;
    }
    // Without its ";" the compiler reads on into the next declaration.
    if (GetNextToken() != ";") Fail("Expected ';'");
    // Reached only after the class's "};", so only fully read classes are added.
    fDefinition.AddClass(classDef);
}

// The type's words from `token` on, then each "*" or "&" after them; `token`
// is left on the first token past the type. Builtin types of several words
// are spelled as the compiler spells them: "unsigned" alone is "unsigned
// int", "long int" is "long". Only a parameter's type may start with "unsigned".
TXString CSDKFileAnalyser::TypeText(TXString& token, bool parameter, bool& valid)
{
    // These integer words may follow "unsigned" or "signed" without an implied "int".
    const auto isIntegerWord = [](const TXString& word)
    { return word == "char" || word == "short" || word == "int" || word == "long"; };
    TXString text;
    // A leading "const" is kept with one space, so "const", "char", "*" gives "const char*".
    if (Is(token, "const"))
    {
        text << "const ";
        token = GetNextToken();
    }
    bool implicitInt = false;
    // Only parameters may start with "unsigned" or "signed". For a return type those words reach
    // IsTypeName as keywords and make valid false. Traces: "unsigned" plus a name gives "unsigned
    // int"; "signed char" stays "signed char"; "signed int" gives "int"; "unsigned long long"
    // gives "unsigned long long".
    if (parameter && (token == "unsigned" || token == "signed"))
    {
        const bool isUnsigned = token == "unsigned";
        token = GetNextToken();
        if (isUnsigned) text << "unsigned ";
        if (!isIntegerWord(token))
            implicitInt = true;
        else if (!isUnsigned && token == "char")
            text << "signed ";
    }
    // In the implicit case token already holds the word after "unsigned", normally the parameter
    // name, and is left for the caller. valid keeps the caller's value.
    if (implicitInt)
    {
        text << "int";
    }
    else
    {
        valid = IsTypeName(token);
        const TXString word = token;
        text << word;
        token = GetNextToken();
        // An "int" after "short" or "long" is consumed silently, and one further "long" or
        // "double" is added. "long int" gives "long", "long long int" gives "long long", and
        // "short int" gives "short".
        if (word == "short" || word == "long")
        {
            bool longLong = false;
            for (;;)
            {
                if (token == "int")
                {
                }
                else if (word == "long" && token == "long" && !longLong)
                {
                    text << " long";
                    longLong = true;
                }
                else if (word == "long" && token == "double" && !longLong)
                {
                    text << " double";
                    longLong = true;
                }
                else
                {
                    break;
                }
                token = GetNextToken();
            }
        }
    }
    // Each "*" or "&" token is appended with no space, so "Foo", "*", "*" gives "Foo**".
    while (Is(token, "*") || Is(token, "&"))
    {
        text << token;
        token = GetNextToken();
    }
    return text;
}

void CSDKFileAnalyser::AnalyseFunction(SSDKClassDef& classDef)
{
    SSDKFunctionDef function;
    // token is passed by reference into TypeText, which leaves it on the word after the type. For
    // "virtual Foo* QXCOM_CALLTYPE Get(", that word must be QXCOM_CALLTYPE.
    TXString token = GetNextToken();
    bool validReturn = true;
    const TXString returnType = TypeText(token, false, validReturn);
    if (!Is(token, "QXCOM_CALLTYPE")) Fail("Expected 'QXCOM_CALLTYPE'");
    if (!validReturn) Fail("Type not understood");
    function.fName = GetNextToken();
    // GetTypeID receives the spelled type text, such as "const char*" or "unsigned int".
    function.fReturnTypeID = fDefinition.GetTypeID(returnType);
    if (!Is(GetNextToken(), "(")) Fail("Expected '('");

    token = GetNextToken();
    // Each pass reads one parameter: its type, then an optional name with an optional "[N]", then
    // an optional "= value", then a "," or the ")". A parameter without a name, as in "(int,
    // Foo*)", is kept with an empty name.
    while (!Is(token, ")"))
    {
        SSDKParameterDef parameter;
        bool valid = true;
        parameter.fTypeID = fDefinition.GetTypeID(TypeText(token, true, valid));
        if (!valid) Fail("Type not understood");
        if (!Is(token, ",") && !Is(token, ")"))
        {
            parameter.fName = token;
            // "data[16]" splits into the name "data" and an array size of 16. ArraySize throws on
            // anything other than a positive decimal number.
            const int32_t bracket = token.Find('[');
            if (bracket >= 0)
            {
                parameter.fName = token.Mid(0, static_cast<uint32_t>(bracket));
                parameter.fArraySize = ArraySize(token.Mid(
                    static_cast<uint32_t>(bracket), token.GetLength() - static_cast<uint32_t>(bracket)));
            }
            // "long const" is a type without a name, not a parameter named "const".
            if (IsKeyword(parameter.fName)) Fail("Parameter name not understood");
            token = GetNextToken();
            if (Is(token, "="))
            {
                // A default value is one token, or "(" token ")" token joined together: "(",
                // "Foo", ")", "0" gives "(Foo)0". Tokens that end or open a construct are refused
                // as values.
                parameter.fDefaultValue = GetNextToken();
                const TXString& value = parameter.fDefaultValue;
                if (value.IsEmpty() || value == "," || value == ")" || value == "{" || value == "}" ||
                    value == ";" || value == "=")
                    Fail("Default value not understood");
                if (Is(parameter.fDefaultValue, "("))
                {
                    parameter.fDefaultValue << GetNextToken();
                    token = GetNextToken();
                    if (!Is(token, ")")) Fail("Expected ')'");
                    parameter.fDefaultValue << token << GetNextToken();
                }
                token = GetNextToken();
            }
        }
        function.fParameters.push_back(parameter);
        if (!Is(token, ",") && !Is(token, ")")) Fail("Expected function list close ')'");
        if (Is(token, ",")) token = GetNextToken();
    }
    // A lone parameter whose type is named "void" and passed by value stands for an empty list, so
    // "(void)" records no parameters.
    if (function.fParameters.size() == 1)
    {
        const SSDKTypeDef& only = fDefinition.GetType(function.fParameters[0].fTypeID);
        if (Is(only.fName, "void") && only.fPassMode == kPassByValue) function.fParameters.clear();
    }

    token = GetNextToken();
    // An optional "const" may follow ")". The function must then end in "= 0;", so only pure
    // virtual functions are accepted.
    if (Is(token, "const")) token = GetNextToken();
    if (!Is(token, "=")) Fail("Expected '='");
    if (!Is(GetNextToken(), "0")) Fail("Expected '0'");
    if (!Is(GetNextToken(), ";")) Fail("Expected ';'");
    // Appended only once the whole declaration has been read.
    classDef.fFunctions.push_back(function);
}
} // namespace SDKFR::Data
