// The header analyser over small headers: what it accepts, what it passes
// over, and each error at its line.
#include "SDKFixture.h"

#include <gtest/gtest.h>

namespace
{
using SDKFR::Data::CSDKDefinition;
using SDKFR::Data::CSDKFileAnalyser;

// Analyse, Dump, Write, File, folder and host all come from SDKFixture. A new fixture is built for
// each test, so alert counts start fresh.
class SDKFileAnalyserTest : public SDKFixture
{
};

TEST_F(SDKFileAnalyserTest, AcceptedHeadersGiveTheirClasses)
{
    // classes is the expected Dump text. Dump gives one line per class, such as "N::I : IQXUnknown
    // { long F(); }", listing namespaces, base and pure virtual functions.
    struct Case
    {
        const char* name;
        const char* header;
        const char* classes;
    };
    // The table shows what the dump keeps and drops. "(void)" becomes "()", and "public" and the
    // trailing "const = 0" are dropped. A default value keeps its literal text, but "(short) 0"
    // loses its blank. Comment markers inside string literals are not comments. A lone carriage
    // return ends a line just as a newline does.
    const Case cases[] = {
        {"no class", "#pragma once\nint x;\n", ""},
        {"forward declaration", "class IFoo;\n", ""},
        {"dynamic attribute with a base", "class DYNAMIC_ATTRIBUTE IFoo : public IBar\n{\n};\n",
         "IFoo : IBar { }\n"},
        {"namespaces", "namespace A\n{\nnamespace B\n{\nclass I\n{\n};\n}\n}\nclass J\n{\n};\n",
         "A::B::I { }\nJ { }\n"},
        {"keywords in any case",
         "NAMESPACE N\n{\nCLASS I : PUBLIC IQXUnknown\n{\nVIRTUAL long qxcom_calltype F() "
         "CONST = 0;\n};\n}\n",
         "N::I : IQXUnknown { long F(); }\n"},
        {"members that are not virtual",
         "class I\n{\npublic:\ntypedef long T;\nvoid Inline() { }\n"
         "struct S { virtual void QXCOM_CALLTYPE Nested() = 0; };\n"
         "virtual long QXCOM_CALLTYPE F(void) = 0;\n};\n",
         "I { long F(); }\n"},
        {"inline bodies at namespace level",
         "namespace N\n{\ninline long f() { return 0; }\nclass I\n{\n};\n}\n", "N::I { }\n"},
        {"literals with separators",
         "class I\n{\nvirtual void QXCOM_CALLTYPE F(const char* t = \"a, (b) = \\\"c\\\";\", "
         "char c = ',') = 0;\n};\n",
         "I { void F(const char* t = \"a, (b) = \\\"c\\\";\", char c = ','); }\n"},
        {"void alone, empty, void*",
         "class I\n{\nvirtual void QXCOM_CALLTYPE A(void) = 0;\nvirtual void QXCOM_CALLTYPE "
         "B() = 0;\nvirtual void QXCOM_CALLTYPE C(void* p) = 0;\n};\n",
         "I { void A(); void B(); void C(void* p); }\n"},
        {"array, cast default, empty string default",
         "class I\n{\nvirtual long QXCOM_CALLTYPE F(char buf[64], short s = (short) 0, const char* t = \"\") "
         "= 0;\n};\n",
         "I { long F(char buf[64], short s = (short)0, const char* t = \"\"); }\n"},
        {"qualifiers and pass modes",
         "class I\n{\nvirtual const TXString& QXCOM_CALLTYPE F(const unsigned long* a, "
         "IFoo** b, long & c) = 0;\n};\n",
         "I { const TXString& F(const unsigned long* a, IFoo** b, long& c); }\n"},
        {"comments",
         "// class Hidden\n/* class Hidden2\n{ */ class I /* x */\n{\n// virtual\nvirtual long "
         "QXCOM_CALLTYPE F(/*a*/) = 0; /* trailing\n*/\n};\n",
         "I { long F(); }\n"},
        {"using, static, enum and struct passed over",
         "using namespace std;\nstatic const long k = 3;\nenum E { a, b };\nstruct S\n{\nlong x;\n};\nclass "
         "I\n{\n};\n",
         "I { }\n"},
        {"tabs and old line ends", "class\tI\r{\rvirtual\tlong QXCOM_CALLTYPE F() = 0;\r};\r",
         "I { long F(); }\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSDKDefinition definition;
        std::string error;
        // On failure, Analyse fills error, and streaming it puts the analyser's message into the
        // failure output.
        EXPECT_TRUE(Analyse(c.header, definition, &error)) << error;
        EXPECT_EQ(Dump(definition), c.classes);
    }
    // No accepted header may raise an alert dialog; the host records every alert the analyser
    // shows.
    EXPECT_TRUE(host.Dialogs().Alerts().empty());
}

TEST_F(SDKFileAnalyserTest, EachErrorAtItsLine)
{
    struct Case
    {
        const char* header;
        const char* error;
        uint32_t line;
        // Classes the analyser finished before failing stay in the definition. For example, J
        // survives a missing ';' after the later class I.
        const char* kept; // the classes completed before the error
    };
    const Case cases[] = {
        {"namespace A\n(\n", "Expected '{'", 2, ""},
        {"class I : public B\n;\n", "Expected '{'", 2, ""},
        {"using std;\n", "Expected 'namespace'", 1, ""},
        {"enum E { a }\nlong x;\n", "Expected ';'", 2, ""},
        {"class I : private B\n{\n};\n", "Expected 'public'", 1, ""},
        {"class I\n{\nvirtual ~I() { }\n};\n", "Expected 'QXCOM_CALLTYPE'", 3, ""},
        {"class I\n{\nvirtual unsigned long QXCOM_CALLTYPE F() = 0;\n};\n", "Expected 'QXCOM_CALLTYPE'", 3,
         ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F\n;\n};\n", "Expected '('", 4, ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F(short s = (short 0) = 0;\n};\n", "Expected ')'", 3, ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F(long a b) = 0;\n};\n", "Expected function list close ')'",
         3, ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F() 0;\n};\n", "Expected '='", 3, ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F() = 1;\n};\n", "Expected '0'", 3, ""},
        {"class J\n{\n};\nclass I\n{\nvirtual long QXCOM_CALLTYPE F() = 0\n};\n", "Expected ';'", 7,
         "J { }\n"},
        // The end of the input inside a class body or while skipping: one more than the lines.
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F() = 0;\n", "Unexpected end of file", 4, ""},
        {"class I\n{\n", "Unexpected end of file", 3, ""},
        {"enum E\n{\na,\n", "Unexpected end of file", 4, ""},
        {"struct S\n", "Unexpected end of file", 2, ""},
        {"static long x\n", "Unexpected end of file", 2, ""},
        {"using namespace std\n", "Unexpected end of file", 2, ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F(long a", "Expected function list close ')'", 4, ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F(char b[99999999999]) = 0;\n};\n",
         "Array size out of range", 3, ""},
        // A second closing brace at the outermost level is no header the compiler takes.
        {"class I\n{\n};\n}\nclass J\n{\n};\n", "Unexpected '}'", 4, "I { }\n"},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F(char b[N]) = 0;\n};\n", "Array size not understood", 3,
         ""},
        {"class I\n{\nvirtual long QXCOM_CALLTYPE F(long const) = 0;\n};\n", "Parameter name not understood",
         3, ""},
        {"#if 1 +\n#endif\n", "Preprocessor condition not understood", 1, ""},
        {"#ifdef\n#endif\n", "Expected a macro name", 1, ""},
        {"#if 0\n#else\nclass I\n{\n};\n#elif 1\n#endif\n", "#elif after #else", 6, "I { }\n"},
        // A continued line is one: A is 1, so the class is read, and its end is missing.
        {"#define A \\\n  1\n#if A\nclass I\n#endif\n", "Expected '{'", 6, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        CSDKDefinition definition;
        std::string error;
        uint32_t line = 0;
        // The alert count is taken before each case, so each failure must add exactly one alert.
        const std::size_t alerts = host.Dialogs().Alerts().size();
        EXPECT_FALSE(Analyse(c.header, definition, &error, &line));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(Dump(definition), c.kept);
        ASSERT_EQ(host.Dialogs().Alerts().size(), alerts + 1);
        const auto& alert = host.Dialogs().Alerts().back();
        // The alert's text carries only the line. Its advice must contain both the error message
        // and the path of the header the fixture wrote into folder.
        EXPECT_EQ(alert.text, "CSDKFileAnalyser::Analyse failed! Line: " + std::to_string(c.line));
        EXPECT_NE(alert.advice.find(c.error), std::string::npos) << alert.advice;
        EXPECT_NE(alert.advice.find((folder / "header.h").string()), std::string::npos) << alert.advice;
    }
}

// Groups left out because they need a macro from outside the header are named,
// as are virtual functions outside the classes at namespace level; "#if 0",
// groups the header decides itself and types without virtual functions are not.
TEST_F(SDKFileAnalyserTest, WhatIsPassedOverIsNamed)
{
    struct Case
    {
        const char* header;
        const char* classes;
        const char* notes; // the lines named, joined by "|"
    };
    // A group that depends on a macro the header never defines is noted at its directive's line,
    // and the analyser reads the branch it takes. "#if 0", and an #ifdef nested inside it, are
    // never noted. A namespace-level struct or template with a virtual function is noted at its
    // first line. A struct nested in a class is noted at its virtual function's line, 5.
    const Case cases[] = {
        {"#if 0\nclass I\n{\n};\n#endif\n", "", ""},
        {"#ifndef GUARD_H\n#define GUARD_H\nclass I\n{\n};\n#endif\n", "I { }\n", ""},
        {"#ifdef QX_WIN\nclass W\n{\n};\n#else\nclass M\n{\n};\n#endif\n", "M { }\n", "1"},
        {"#define QX_WIN\n#ifdef QX_WIN\nclass W\n{\n};\n#else\nclass M\n{\n};\n#endif\n", "W { }\n", ""},
        {"#if defined(QX_A) || QX_B > 2\nclass A\n{\n};\n#elif 1\nclass B\n{\n};\n#endif\n", "B { }\n", "1"},
        {"#if 0\n#ifdef QX_WIN\n#else\nclass I\n{\n};\n#endif\n#endif\n", "", ""},
        {"struct S\n{\nvirtual void QXCOM_CALLTYPE F() = 0;\n};\nstruct P\n{\nint a;\n};\n", "", "1"},
        {"template <class T>\nclass TBox\n{\nvirtual T QXCOM_CALLTYPE Get() = 0;\n};\n", "", "1"},
        {"class I\n{\nstruct SInner\n{\nvirtual void QXCOM_CALLTYPE F() = 0;\n};\n};\n", "I { }\n", "5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        // The analyser is built directly here, so that GetNotes can be read after Analyse.
        Write("header.h", c.header);
        CSDKDefinition definition;
        CSDKFileAnalyser analyser(File("header.h"), definition);
        EXPECT_TRUE(analyser.Analyse()) << analyser.GetError().GetCharPtr();
        EXPECT_EQ(Dump(definition), c.classes);
        std::string lines;
        for (const TXString& note : analyser.GetNotes())
        {
            const std::string text = note.GetCharPtr();
            // Each note holds its line number from the sixth character up to the first colon.
            // Notes are joined with "|" to match the table.
            lines += (lines.empty() ? "" : "|") + text.substr(5, text.find(':') - 5);
        }
        EXPECT_EQ(lines, c.notes);
    }
}

TEST_F(SDKFileAnalyserTest, DeepNestingIsAnErrorNotAStackOverflow)
{
    std::string header;
    // 100000 opened namespaces and no closing brace at all. The depth limit must stop the analyser
    // before it recurses that far, and before it reaches the end of the input.
    for (int i = 0; i < 100000; ++i)
        header += "namespace n {\n";
    CSDKDefinition definition;
    std::string error;
    EXPECT_FALSE(Analyse(header, definition, &error));
    EXPECT_EQ(error, "Namespaces nested too deeply");
}

TEST_F(SDKFileAnalyserTest, AHeaderThatCannotBeOpenedIsNamed)
{
    CSDKDefinition definition;
    // Opening the file fails. Analyse returns false, and the one alert's advice names the missing
    // file.
    CSDKFileAnalyser analyser(File("missing.h"), definition);
    EXPECT_FALSE(analyser.Analyse());
    ASSERT_EQ(host.Dialogs().Alerts().size(), 1u);
    EXPECT_NE(host.Dialogs().Alerts()[0].advice.find("missing.h"), std::string::npos);
}

TEST_F(SDKFileAnalyserTest, AReadThatFailsIsAnErrorNotTheEndOfTheHeader)
{
    // A folder opens as a file, but every read of it fails (EISDIR), as a failing disk's would.
    std::filesystem::create_directories(folder / "folder.h");
    CSDKDefinition definition;
    CSDKFileAnalyser analyser(File("folder.h"), definition);
    EXPECT_FALSE(analyser.Analyse());
    const std::string error = analyser.GetError().GetCharPtr();
    // A failed read must be reported as an error and not taken as the end of an empty header.
    EXPECT_NE(error.find("could not be read"), std::string::npos) << error;
}

TEST(SDKTokenize, SeparatorsAndComments)
{
    struct Case
    {
        const char* line;
        const char* tokens; // joined by "|"
    };
    const Case cases[] = {
        {"virtual long QXCOM_CALLTYPE Get(short& x) = 0;",
         "virtual|long|QXCOM_CALLTYPE|Get|(|short|&|x|)|=|0|;"},
        {"a/*b*/c", "a|/*|b|*/|c"},
        {"f(\"x, y\" + 'z')", "f|(|\"x, y\"|+|'z'|)"},
        {"g(\"open", "g|(|\"open"},
        {"x;//c d", "x|;|//c|d"},
        {"  ", ""},
        {"p**q", "p|*|*|q"},
        {"long f(){return 0;}", "long|f|(|)|{|return|0|;|}"},
        {"Quadrix::Filing::IStdFile* ::g", "Quadrix::Filing::IStdFile|*|::g"},
        {"class I// c", "class|I|//|c"},
    };
    for (const Case& c : cases)
    {
        std::vector<TXString> tokens;
        // The tokens vector is new in each case, so joined holds only this line's tokens.
        CSDKFileAnalyser::Tokenize(c.line, tokens, CSDKFileAnalyser::kSeparators);
        std::string joined;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            joined += (i > 0 ? "|" : "") + std::string(tokens[i].GetCharPtr());
        EXPECT_EQ(joined, c.tokens) << c.line;
    }
}
} // namespace
