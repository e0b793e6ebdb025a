#include "CSDKFileAnalyser.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Tools/TXStringExt.h"

#include <cstring>
#include <limits>

namespace SDKFR::Data
{
using QXFC::Tools::TXStringExt;

namespace
{
// Nesting deeper than this is no interface header: refused before the stack is.
constexpr std::size_t kMaxNamespaceDepth = 256;

bool Is(const TXString& token, const char* word)
{
    return token.CompareNoCase(word) == 0;
}

bool StartsWith(const TXString& token, const char* start)
{
    return token.GetLength() >= 2 && token[0] == start[0] && token[1] == start[1];
}

[[noreturn]] void Fail(const char* text)
{
    throw TXString(text);
}

void Expect(const TXString& token, const char* word, const char* error)
{
    if (!Is(token, word)) Fail(error);
}

// The decimal number at the start of `text`; no digits give 0.
uint32_t ArraySize(const TXString& text)
{
    uint64_t size = 0;
    for (uint32_t i = 0; i < text.GetLength() && TXStringExt::IsDigit(text[i]); ++i)
    {
        size = size * 10 + static_cast<uint64_t>(text[i] - '0');
        if (size > std::numeric_limits<uint32_t>::max()) Fail("Array size out of range");
    }
    return static_cast<uint32_t>(size);
}
} // namespace

CSDKFileAnalyser::CSDKFileAnalyser(Quadrix::Filing::IFileIdentifier* file, CSDKDefinition& definition)
    : fDefinition(definition)
{
    fFile = file;
    fStdFile.Query(Quadrix::Filing::IID_StdFile);
}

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

bool CSDKFileAnalyser::Analyse()
{
    fError.Clear();
    fErrorLine = 0;
    if (!fStdFile || !fFile || fStdFile->OpenRead(fFile, false) != 0)
    {
        fError = "The header file could not be opened.";
        QXFC::SDK().AlertCritical(fError, FilePath());
        return false;
    }
    fLineNumber = 0;
    fTokenIndex = 0;
    fLineTokens.clear();
    fAtEnd = false;
    try
    {
        Analyse_Namespace({});
    }
    catch (const TXString& error)
    {
        fError = error;
        fErrorLine = fLineNumber;
        TXString message;
        message.Format("CSDKFileAnalyser::Analyse failed! Line: %u", fLineNumber);
        TXString advice(error);
        advice << " (" << FilePath() << ")";
        QXFC::SDK().AlertCritical(message, advice);
        return false;
    }
    return true;
}

void CSDKFileAnalyser::Tokenize(const TXString& line, std::vector<TXString>& tokens, const char* separators)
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
        else if ((c == '/' && next == '*') || (c == '*' && next == '/'))
        {
            flush();
            tokens.push_back(c == '/' ? TXString("/*") : TXString("*/"));
            ++i;
        }
        else if (c != '\0' && std::strchr(separators, c) != nullptr)
        {
            flush();
            if (!TXStringExt::IsSpace(c)) tokens.push_back(TXString(c));
        }
        else
        {
            word << c;
        }
    }
    flush();
}

TXString CSDKFileAnalyser::GetNextTokenNative()
{
    while (fTokenIndex >= fLineTokens.size())
    {
        // The end stays the end: later reads count no further lines.
        if (fAtEnd) return TXString();
        ++fLineNumber;
        TXString line;
        TXStringOut out(line);
        if (!fStdFile || fStdFile->ReadLine(out) != 0)
        {
            fAtEnd = true;
            return TXString();
        }
        line.TrimLeft();
        line.TrimRight();
        // Tabs, and stray carriage returns of old line ends, separate as blanks do.
        for (uint32_t i = 0; i < line.GetLength(); ++i)
            if (line[i] == '\t' || line[i] == '\r' || line[i] == '\n' || line[i] == '\f' || line[i] == '\v')
                line.SetAt(i, ' ');
        Tokenize(line, fLineTokens, kSeparators);
        fTokenIndex = 0;
    }
    return fLineTokens[fTokenIndex++];
}

TXString CSDKFileAnalyser::GetNextToken()
{
    for (;;)
    {
        TXString token = GetNextTokenNative();
        if (StartsWith(token, "//"))
        {
            fTokenIndex = static_cast<uint32_t>(fLineTokens.size());
            continue;
        }
        if (StartsWith(token, "/*"))
        {
            // An unclosed comment runs to the end of the input.
            do
                token = GetNextTokenNative();
            while (!token.IsEmpty() && !Is(token, "*/"));
            continue;
        }
        return token;
    }
}

void CSDKFileAnalyser::SkipPast(const char* end)
{
    for (;;)
    {
        const TXString token = GetNextToken();
        if (token.IsEmpty()) Fail("Unexpected end of file");
        if (Is(token, end)) return;
    }
}

void CSDKFileAnalyser::Analyse_Namespace(const std::vector<TXString>& path)
{
    if (path.size() > kMaxNamespaceDepth) Fail("Namespaces nested too deeply");
    // Braces of inline bodies at this level pass in pairs: only an unmatched "}" ends it.
    uint32_t depth = 0;
    TXString token = GetNextToken();
    while (!token.IsEmpty() && !(depth == 0 && Is(token, "}")))
    {
        if (Is(token, "{"))
            ++depth;
        else if (Is(token, "}"))
            --depth;
        else if (Is(token, "namespace"))
        {
            std::vector<TXString> inner(path);
            inner.push_back(GetNextToken());
            Expect(GetNextToken(), "{", "Expected '{'");
            Analyse_Namespace(inner);
        }
        else if (Is(token, "using"))
        {
            Expect(GetNextToken(), "namespace", "Expected 'namespace'");
            GetNextToken();
            SkipPast(";");
        }
        else if (Is(token, "class"))
        {
            Analyse_Class(path);
        }
        else if (Is(token, "static"))
        {
            SkipPast(";");
        }
        else if (Is(token, "enum") || Is(token, "struct"))
        {
            SkipPast("}");
            Expect(GetNextToken(), ";", "Expected ';'");
        }
        token = GetNextToken();
    }
}

void CSDKFileAnalyser::Analyse_Class(const std::vector<TXString>& path)
{
    SSDKClassDef classDef;
    classDef.fNamespacePath = path;
    classDef.fName = GetNextToken();
    if (Is(classDef.fName, "DYNAMIC_ATTRIBUTE")) classDef.fName = GetNextToken();
    TXString token = GetNextToken();
    if (Is(token, ";")) return;
    if (Is(token, ":"))
    {
        Expect(GetNextToken(), "public", "Expected 'public'");
        classDef.fBaseClass = GetNextToken();
        token = GetNextToken();
    }
    Expect(token, "{", "Expected '{'");
    // Braces of inline bodies and nested types inside the class are passed over
    // in pairs, so their "}" does not close the class early.
    uint32_t depth = 0;
    for (;;)
    {
        token = GetNextToken();
        if (token.IsEmpty()) Fail("Unexpected end of file");
        if (Is(token, "{"))
        {
            ++depth;
        }
        else if (Is(token, "}"))
        {
            if (depth > 0)
            {
                --depth;
                continue;
            }
            fDefinition.AddClass(classDef);
            return;
        }
        else if (depth == 0 && Is(token, "virtual"))
        {
            AnalyseFunction(classDef);
        }
    }
}

// The type's words from `token` on, then each "*" or "&" after them; `token`
// is left on the first token past the type.
TXString CSDKFileAnalyser::TypeText(TXString& token, bool takeUnsigned)
{
    TXString text;
    if (Is(token, "const"))
    {
        text << "const ";
        token = GetNextToken();
    }
    if (takeUnsigned && Is(token, "unsigned"))
    {
        text << "unsigned ";
        token = GetNextToken();
    }
    text << token;
    token = GetNextToken();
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
    TXString token = GetNextToken();
    const TXString returnType = TypeText(token, false);
    Expect(token, "QXCOM_CALLTYPE", "Expected 'QXCOM_CALLTYPE'");
    function.fName = GetNextToken();
    function.fReturnTypeID = fDefinition.GetTypeID(returnType);
    Expect(GetNextToken(), "(", "Expected '('");

    token = GetNextToken();
    while (!Is(token, ")"))
    {
        SSDKParameterDef parameter;
        parameter.fTypeID = fDefinition.GetTypeID(TypeText(token, true));
        if (!Is(token, ",") && !Is(token, ")"))
        {
            parameter.fName = token;
            const int32_t bracket = token.Find('[');
            if (bracket >= 0)
            {
                parameter.fArraySize =
                    ArraySize(token.Mid(static_cast<uint32_t>(bracket) + 1, token.GetLength()));
                parameter.fName = token.Mid(0, static_cast<uint32_t>(bracket));
            }
            token = GetNextToken();
            if (Is(token, "="))
            {
                parameter.fDefaultValue = GetNextToken();
                if (Is(parameter.fDefaultValue, "("))
                {
                    parameter.fDefaultValue << GetNextToken();
                    token = GetNextToken();
                    Expect(token, ")", "Expected ')'");
                    parameter.fDefaultValue << token << GetNextToken();
                }
                token = GetNextToken();
            }
        }
        function.fParameters.push_back(parameter);
        if (!Is(token, ",") && !Is(token, ")")) Fail("Expected function list close ')'");
        if (Is(token, ",")) token = GetNextToken();
    }
    if (function.fParameters.size() == 1)
    {
        const SSDKTypeDef& only = fDefinition.GetType(function.fParameters[0].fTypeID);
        if (Is(only.fName, "void") && only.fPassMode == kPassByValue) function.fParameters.clear();
    }

    token = GetNextToken();
    if (Is(token, "const")) token = GetNextToken();
    Expect(token, "=", "Expected '='");
    Expect(GetNextToken(), "0", "Expected '0'");
    Expect(GetNextToken(), ";", "Expected ';'");
    classDef.fFunctions.push_back(function);
}
} // namespace SDKFR::Data
