// The analyser against libclang over the fixture headers and over a table of
// small headers: for a header g++ accepts, the analyser lists the classes,
// bases and pure virtual functions clang sees, with their types and names, or
// refuses it at the line the table names; a header g++ refuses is never
// reported as analysed.
#include "SDKFunctionReference/SDKFixture.h"
#include "Support/ToolBatch.h"

#include <clang-c/Index.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Copies a libclang string and disposes of it, so each CXString is released exactly once. A null C
// string becomes "".
std::string Text(CXString text)
{
    std::string copy = clang_getCString(text) != nullptr ? clang_getCString(text) : "";
    clang_disposeString(text);
    return copy;
}

// clang spells a pointer as "long *". Removing every space lets that match the analyser's "long*".
std::string NoBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// "NS::Class : Base { Result Name(Type name, ...); ... }" per class, types without blanks.
struct SClangLister
{
    // One text line per listed class, appended in visiting order.
    std::string out;
    // Names of the enclosing namespaces. One is pushed before a namespace's children are visited
    // and popped after, so later siblings get the right prefix.
    std::vector<std::string> path;

    // Cursors from included files are skipped, so the prelude and the platform headers add no
    // classes. Namespaces and linkage blocks are entered. A class is listed only if it is defined
    // here and is not a template specialization; forward declarations and "template <> class
    // TBox<int, int>" drop out. Struct cursors are a different kind and are never listed.
    static CXChildVisitResult Visit(CXCursor cursor, CXCursor, CXClientData data)
    {
        auto& self = *static_cast<SClangLister*>(data);
        if (!clang_Location_isFromMainFile(clang_getCursorLocation(cursor))) return CXChildVisit_Continue;
        const CXCursorKind kind = clang_getCursorKind(cursor);
        if (kind == CXCursor_Namespace)
        {
            self.path.push_back(Text(clang_getCursorSpelling(cursor)));
            clang_visitChildren(cursor, &Visit, data);
            self.path.pop_back();
        }
        else if (kind == CXCursor_LinkageSpec || kind == CXCursor_UnexposedDecl)
        {
            // A linkage block's declarations are the namespace's (older libclang leaves the block unexposed).
            clang_visitChildren(cursor, &Visit, data);
        }
        else if (kind == CXCursor_ClassDecl && clang_isCursorDefinition(cursor) &&
                 clang_Cursor_isNull(clang_getSpecializedCursorTemplate(cursor)))
        {
            for (const auto& name : self.path)
                self.out += name + "::";
            self.out += Text(clang_getCursorSpelling(cursor));
            std::string members;
            // The lambda captures nothing, so it converts to the plain function pointer libclang's
            // visitor needs. It looks only at direct children, so classes nested in a class are
            // never listed.
            clang_visitChildren(
                cursor,
                [](CXCursor member, CXCursor, CXClientData text)
                {
                    auto& line = *static_cast<std::string*>(text);
                    // The base is inserted at the front of members, so " : Base" comes before the
                    // functions, whatever order clang visits them in. The name is the
                    // declaration's own spelling, so a qualified base is listed without its
                    // namespaces.
                    if (clang_getCursorKind(member) == CXCursor_CXXBaseSpecifier)
                        line.insert(0, " : " + Text(clang_getCursorSpelling(
                                                   clang_getTypeDeclaration(clang_getCursorType(member)))));
                    // Only pure virtual methods are listed; inline members and non-pure virtual
                    // members are passed over.
                    if (clang_getCursorKind(member) != CXCursor_CXXMethod ||
                        !clang_CXXMethod_isPureVirtual(member))
                        return CXChildVisit_Continue;
                    line += " " + NoBlanks(Text(clang_getTypeSpelling(clang_getCursorResultType(member)))) +
                            " " + Text(clang_getCursorSpelling(member)) + "(";
                    for (int i = 0; i < clang_Cursor_getNumArguments(member); ++i)
                    {
                        const CXCursor argument = clang_Cursor_getArgument(member, static_cast<unsigned>(i));
                        std::string type =
                            NoBlanks(Text(clang_getTypeSpelling(clang_getCursorType(argument))));
                        // If clang spells a parameter as an array such as "char[64]", the bracket
                        // part becomes one '*'. This matches the analyser's listing, which adds
                        // '*' for an array size.
                        if (const auto bracket = type.find('['); bracket != std::string::npos)
                            type = type.substr(0, bracket) + "*";
                        line += (i > 0 ? ", " : "") + type + " " + Text(clang_getCursorSpelling(argument));
                    }
                    line += ");";
                    return CXChildVisit_Continue;
                },
                &members);
            self.out += members + " }\n";
        }
        return CXChildVisit_Continue;
    }
};

// The analyser's classes in the same form: arrays pass as pointers, as C++ passes them.
std::string AnalyserListing(const SDKFR::Data::CSDKDefinition& definition)
{
    // Builds the same text as SClangLister from the analyser's classes, with the same spacing and
    // blank removal, so the two strings can be compared whole.
    std::string text;
    for (uint32_t c = 0; c < definition.GetClassesCount(); ++c)
    {
        const auto& cls = definition.GetClass(c);
        for (const auto& name : cls.fNamespacePath)
            text += std::string(name.GetCharPtr()) + "::";
        text += cls.fName.GetCharPtr();
        // A base is compared by its own name: clang spells how it is declared, not how it is written.
        std::string base = cls.fBaseClass.GetCharPtr();
        // Keeps only what follows the last "::". For example, "Quadrix::Filing::IFileId" becomes
        // "IFileId", as clang's declaration spelling does.
        if (const auto colons = base.rfind("::"); colons != std::string::npos) base.erase(0, colons + 2);
        if (!base.empty()) text += " : " + base;
        for (const auto& function : cls.fFunctions)
        {
            text += " " + NoBlanks(definition.GetType(function.fReturnTypeID).ToString().GetCharPtr()) + " " +
                    function.fName.GetCharPtr() + "(";
            for (std::size_t j = 0; j < function.fParameters.size(); ++j)
            {
                const auto& p = function.fParameters[j];
                // A non-zero fArraySize appends '*' after the element type, so "char" with size 64
                // lists as "char*".
                text += (j > 0 ? ", " : "") +
                        NoBlanks(definition.GetType(p.fTypeID).ToString().GetCharPtr()) +
                        (p.fArraySize != 0 ? "*" : "") + " " + p.fName.GetCharPtr();
            }
            text += ");";
        }
        text += " }\n";
    }
    return text;
}

// What clang lists of `path`, and its error diagnostics.
std::string ClangListing(CXIndex index, const std::string& path, const std::vector<std::string>& options,
                         std::string& errors)
{
    // The header is always parsed as C++20. The caller's options come after these and point into
    // strings that must outlive the parse.
    std::vector<const char*> arguments = {"-x", "c++", "-std=c++20"};
    for (const auto& option : options)
        arguments.push_back(option.c_str());
    // Function bodies are skipped, since only declarations are listed.
    CXTranslationUnit unit =
        clang_parseTranslationUnit(index, path.c_str(), arguments.data(), static_cast<int>(arguments.size()),
                                   nullptr, 0, CXTranslationUnit_SkipFunctionBodies);
    // With no translation unit, the listing is empty and errors says why, so the caller's check
    // that errors is empty fails.
    if (unit == nullptr)
    {
        errors = "clang could not parse " + path;
        return {};
    }
    // Only diagnostics of error severity or worse are collected; warnings leave errors empty. Each
    // diagnostic is disposed of after it is read.
    for (unsigned i = 0; i < clang_getNumDiagnostics(unit); ++i)
    {
        CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
        if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error)
            errors +=
                Text(clang_formatDiagnostic(diagnostic, clang_defaultDiagnosticDisplayOptions())) + "\n";
        clang_disposeDiagnostic(diagnostic);
    }
    SClangLister lister;
    clang_visitChildren(clang_getTranslationUnitCursor(unit), &SClangLister::Visit, &lister);
    // Cursors belong to the unit, so it is disposed of only after the visit has finished building
    // the listing.
    clang_disposeTranslationUnit(unit);
    return lister.out;
}

class ClangCompareTest : public SDKFixture
{
protected:
    // One index per test, created here and disposed of in the destructor. Every unit parsed from
    // it is disposed of inside ClangListing first.
    ClangCompareTest() : index(clang_createIndex(0, 0)) {}
    ~ClangCompareTest() override { clang_disposeIndex(index); }

    CXIndex index;
    const std::filesystem::path fixtures = QX_SDK_FIXTURES;
    // The table's headers take what the SDK's headers take from the rest of the SDK.
    const std::vector<std::string> options = {std::string("-I") + QX_PLATFORM_DIR, "-I" + fixtures.string(),
                                              "-include", "SDKPrelude.h"};
    // Each option is single-quoted for the shell, keeping "-include" and its file as separate
    // words. -fsyntax-only checks the header without producing output.
    std::string GccCommand() const
    {
        std::string command = "g++ -std=c++20 -fsyntax-only";
        for (const auto& option : options)
            command += " '" + option + "'";
        return command;
    }
};

TEST_F(ClangCompareTest, TheAnalyserListsWhatClangSees)
{
    for (const char* name : {"ISampleInterfaces.h", "ISDKSample.h", "IOverloads.h"})
    {
        SCOPED_TRACE(name);
        std::string errors;
        // The fixture headers get only the platform include, not the prelude, and must parse
        // without errors.
        const std::string listing =
            ClangListing(index, (fixtures / name).string(), {std::string("-I") + QX_PLATFORM_DIR}, errors);
        EXPECT_EQ(errors, "");
        // Read in binary, so the analyser sees the file's exact bytes, line ends included.
        std::ifstream in(fixtures / name, std::ios::binary);
        SDKFR::Data::CSDKDefinition definition;
        std::string error;
        ASSERT_TRUE(Analyse(std::string(std::istreambuf_iterator<char>(in), {}), definition, &error))
            << error;
        // A non-empty listing keeps the comparison from passing when both sides find nothing.
        EXPECT_FALSE(listing.empty());
        EXPECT_EQ(AnalyserListing(definition), listing);
    }
}

// Headers the compiler takes: what the analyser lists is what clang sees, or
// the analyser refuses the header at the named line (0: it must accept it).
TEST_F(ClangCompareTest, AcceptedHeadersAreReadWholeOrRefusedAtTheirLine)
{
    struct Case
    {
        const char* name;
        const char* header;
        uint32_t refusedAt;
    };
    // Cases with refusedAt 0 must list exactly as clang does. The others must fail at the given
    // line.
    const Case cases[] = {
        {"a brace against its neighbour",
         "class IFirst : public IQXUnknown\n{\npublic:\n    virtual long QXCOM_CALLTYPE Count() = 0;\n"
         "    long Inline() const {return 0;}\n    void Pair() {if (true) {}}\n"
         "    virtual long QXCOM_CALLTYPE Later(short s) = 0;\n};\n"
         "inline long Free(){return 1;}\nstatic inline long Twice(long x){return x+x;}\n"
         "class ISecond\n{\n    virtual void QXCOM_CALLTYPE F() = 0;\n};\n",
         0},
        {"forward declarations of a struct and an enum",
         "struct SForward;\nenum class EKind : int;\nenum EPlain : short;\nclass IUser\n{\npublic:\n"
         "    virtual void QXCOM_CALLTYPE Take(SForward* p, EKind k) = 0;\n};\n"
         "struct SForward\n{\n    int a;\n};\nenum class EKind : int\n{\n    kA\n};\n"
         "class ILater\n{\n    virtual void QXCOM_CALLTYPE G() = 0;\n};\n",
         0},
        {"#if 0, #ifdef, #ifndef, #elif and the header's own macros",
         "#ifndef ICONDITIONS_H\n#define ICONDITIONS_H\n#define QX_LEVEL 2\n#if 0\n"
         "class IHidden\n{\n    virtual void QXCOM_CALLTYPE H() = 0;\n};\n#endif\n"
         "#ifdef QX_UNDEFINED_ELSEWHERE\nclass IOther\n{\n};\n#else\nclass IShown\n{\npublic:\n"
         "#if QX_LEVEL > 1 && !defined(QX_UNDEFINED_ELSEWHERE)\n    virtual void QXCOM_CALLTYPE Two() = 0;\n"
         "#elif QX_LEVEL == 1\n    virtual void QXCOM_CALLTYPE One() = 0;\n#else\n"
         "    virtual void QXCOM_CALLTYPE None() = 0;\n#endif\n"
         "#if defined QX_LEVEL\n    virtual void QXCOM_CALLTYPE Defined() = 0;\n#endif\n"
         "};\n#endif\n#undef QX_LEVEL\n#ifdef QX_LEVEL\nclass IGone\n{\n};\n#endif\n"
         "#endif // ICONDITIONS_H\n",
         0},
        {"qualified names",
         "namespace Quadrix\n{\nnamespace Filing\n{\nclass IFileId\n{\npublic:\n"
         "    virtual long QXCOM_CALLTYPE Size() = 0;\n};\n}\n}\n"
         "class IFirst\n{\n};\n"
         "class IUser : public Quadrix::Filing::IFileId\n{\npublic:\n"
         "    virtual Quadrix::Filing::IFileId* QXCOM_CALLTYPE Get(const Quadrix::Filing::IFileId& id, "
         "::Quadrix::Filing::IFileId** out) = 0;\n};\n",
         0},
        {"overloads and default arguments",
         "enum class EMode\n{\n    kA,\n    kB\n};\nconst long kLimit = 3;\n"
         "namespace Quadrix\n{\nclass IOver\n{\npublic:\n"
         "    virtual long QXCOM_CALLTYPE F() = 0;\n    virtual long QXCOM_CALLTYPE F(long a) = 0;\n"
         "    virtual long QXCOM_CALLTYPE F(const TXString& t, short s = -1) = 0;\n"
         "    virtual void QXCOM_CALLTYPE G(Boolean b = (Boolean)1, const char* t = \"a, (b) = {c};\", "
         "char c = '}', double d = 1.5, void* p = nullptr, long l = kLimit, EMode m = EMode::kB) = 0;\n"
         "};\n}\n",
         0},
        {"comments in every position",
         "// class ILine\n/* class IBlock { */ class /* a */ IComments /* b */ : /* c */ public /* d */ "
         "IQXUnknown // e\n{ /* f\n#if 0\n don't */ public: // g\n"
         "    /* h */ virtual /* i */ long /* j */ QXCOM_CALLTYPE /* k */ F /* l */ ( /* m */ long /* n */ a "
         "/* o */ , // p\n    short /* q\n    */ b /* r */ = /* s */ 2 ) /* t */ const /* u */ = /* v */ 0 "
         "/* w */ ; //* x\n    virtual void QXCOM_CALLTYPE G(const char* t = \"/* not a comment\") = 0;\n"
         "/**/ }; /*/ still a comment */\n",
         0},
        {"nested namespaces, inline, linkage blocks and aliases",
         "namespace A\n{\nnamespace B\n{\nclass I\n{\n};\n}\n}\nnamespace A::C\n{\nclass J\n{\n};\n}\n"
         "namespace A\n{\ninline namespace V1\n{\nclass K\n{\n};\n}\n}\n"
         "extern \"C++\"\n{\nclass L\n{\n};\n}\nnamespace AB = A::B;\nusing TCount = long;\n"
         "using std::size_t;\ntypedef struct\n{\n    int a;\n} SPlain;\n",
         0},
        {"builtin types of several words",
         "class IWords\n{\n    virtual long long QXCOM_CALLTYPE F(unsigned a, long int b, unsigned long int "
         "c, "
         "long long d, signed char e, short int f, const unsigned g, signed h, long double i) = 0;\n};\n",
         0},
        {"templates are passed over",
         "template <class T, class U = T>\nclass TBox\n{\n    virtual T QXCOM_CALLTYPE Get() = 0;\n};\n"
         "template <>\nclass TBox<int, int>\n{\n};\n"
         "class IAfter\n{\n    virtual long QXCOM_CALLTYPE Get() = 0;\n};\n",
         0},
        {"a struct with functions is no interface",
         "struct SCallbacks\n{\n    virtual void QXCOM_CALLTYPE Call() = 0;\n};\nclass I\n{\n};\n", 0},
        // What the analyser does not read, it refuses at its line.
        {"a virtual function with a body",
         "class I\n{\n    virtual long QXCOM_CALLTYPE F() { return 0; }\n};\n", 3},
        {"a macro of the header's own",
         "#define QX_VIRTUAL virtual\nclass I\n{\n    QX_VIRTUAL long QXCOM_CALLTYPE F() = 0;\n};\n", 4},
        {"a pure function without 'virtual'",
         "class IBase\n{\npublic:\n    virtual long QXCOM_CALLTYPE F() = 0;\n};\n"
         "class IDerived : public IBase\n{\npublic:\n    long QXCOM_CALLTYPE F() override = 0;\n};\n",
         9},
        {"a class defined in a typedef", "typedef class IHidden\n{\n} THidden;\n", 2},
        {"an anonymous namespace", "namespace\n{\nclass I\n{\n};\n}\n", 2},
        {"a condition on a macro's text", "#define QX_MODE (1 + 1)\n#if QX_MODE\n#endif\n", 2},
        {"an unsigned return type", "class I\n{\n    virtual unsigned long QXCOM_CALLTYPE F() = 0;\n};\n", 3},
        {"a private base", "class IBase\n{\n};\nclass I : IBase\n{\n};\n", 4},
    };
    // Every table header is added to one batch built on the g++ command, then checked together
    // before any case is analysed.
    ToolBatch::Batch gcc(GccCommand());
    for (const Case& c : cases)
        gcc.Add(c.name, "header.h", c.header);
    gcc.Check();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // clang reads the header from disk, while the analyser is given the same text in memory.
        Write("table.h", c.header);
        std::string errors;
        const std::string listing = ClangListing(index, (folder / "table.h").string(), options, errors);
        EXPECT_EQ(errors, "");
        SDKFR::Data::CSDKDefinition definition;
        std::string error;
        uint32_t line = 0;
        // line stays 0 unless Analyse reports a failing line.
        const bool analysed = Analyse(c.header, definition, &error, &line);
        if (c.refusedAt == 0)
        {
            EXPECT_TRUE(analysed) << error << " at line " << line;
            EXPECT_EQ(AnalyserListing(definition), listing);
        }
        else
        {
            // For a refusal, only the line and a non-empty message are checked, not the message's
            // text.
            EXPECT_FALSE(analysed);
            EXPECT_EQ(line, c.refusedAt) << error;
            EXPECT_FALSE(error.empty());
        }
    }
}

// Headers the compiler refuses are never reported as analysed; the refusal names its line.
TEST_F(ClangCompareTest, HeadersTheCompilerRefusesAreRefused)
{
    struct Case
    {
        const char* name;
        const char* header;
        const char* error;
        uint32_t line;
    };
    const Case cases[] = {
        {"an unterminated comment", "class I\n{\n};\n/* open\nclass J\n{\n};\n", "Unterminated comment", 4},
        {"a stray closing brace", "class I\n{\n};\n}\n", "Unexpected '}'", 4},
        {"a class without its semicolon", "class I\n{\n}\nclass J\n{\n};\n", "Expected ';'", 4},
        {"an unterminated #if", "#if 1\nclass I\n{\n};\n", "Unterminated #if", 1},
        {"#endif without #if", "class I\n{\n};\n#endif\n", "#endif without #if", 4},
        {"#else after #else", "#if 0\n#else\n#else\n#endif\n", "#else after #else", 3},
        {"a live #error", "#ifndef QX_NEVER\n#error not for this build\n#endif\n",
         "#error not for this build", 2},
        {"an unknown directive", "#frobnicate\n", "Unknown directive #frobnicate", 1},
        {"an unterminated literal", "const char* k = \"open;\nclass I\n{\n};\n", "Unterminated literal", 1},
        {"an unterminated namespace", "namespace N\n{\nclass I\n{\n};\n", "Unexpected end of file", 6},
        {"an enum followed by a declaration", "enum E { a }\nlong x;\n", "Expected ';'", 2},
        {"a pure specifier that is not 0", "class I\n{\n    virtual long QXCOM_CALLTYPE F() = 1;\n};\n",
         "Expected '0'", 3},
        {"a parameter type of 'const' alone",
         "class I\n{\n    virtual long QXCOM_CALLTYPE F(const) = 0;\n};\n", "Type not understood", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // When ToolBatch::Skipped() is true, the g++ check is left out and only the analyser's
        // refusal is tested.
        if (!ToolBatch::Skipped())
        {
            Write("refused.h", c.header);
            const std::string command =
                GccCommand() + " '" + (folder / "refused.h").string() + "' >/dev/null 2>&1";
            // std::system returns non-zero when g++ rejects the header. Its output is discarded so
            // that only the status matters.
            EXPECT_NE(std::system(command.c_str()), 0) << "g++ takes the header";
        }
        SDKFR::Data::CSDKDefinition definition;
        std::string error;
        uint32_t line = 0;
        // Unlike the accepted table, here both the exact message and the line must match.
        EXPECT_FALSE(Analyse(c.header, definition, &error, &line));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(line, c.line);
    }
}
} // namespace
