// The stand-in script engine's checker of the Kestrin subset, and the engine
// that records every script and answers non-zero for a broken one.
#include "Scripting/KestrinChecker.h"
#include "Session/HostSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(KestrinCheckerTest, AcceptsTheSubsetTheGeneratorsWrite)
{
    const std::vector<std::string> valid = {
        "",
        "Test;",
        "PROCEDURE Test; BEGIN END; Test;",
        "{banner}\nPROCEDURE Test;\nCONST\n    kOK = 1;\n    kName                = 5;\n"
        "VAR\n    dialog : INTEGER;\n    _grpWidth_Labels    : INTEGER;\n    a, b : REAL;\n"
        "    arr : ARRAY [1..3, 1..2] OF STRING;\n"
        "  FUNCTION GetStr(index : INTEGER) : STRING;\n  BEGIN\n    GetStr := 'x';\n  END;\n"
        "  PROCEDURE Handler(VAR item : LONGINT; data : LONGINT);\n  BEGIN\n"
        "    CASE item OF\n      1: a := 1;\n      2, 3: BEGIN b := 2; END;\n      4..6: ;\n"
        "      OTHERWISE a := 0;\n    END;\n  END;\n"
        "BEGIN\n    dialog := CreateLayout( GetStr(1), TRUE, 'OK', 'Cancel' );\n"
        "    CreateSeparator( dialog, kName, 20 );\n"
        "    CreatePushButton( dialog, 12605\t{kAccept} , GetStr(kName) );\n"
        "    IF 1 < Len( 'It''s' ) THEN _grpWidth_Labels := Len( 'It''s' );\n"
        "    IF a <> b THEN a := -b * 2.5e3 ELSE b := (a + 1) DIV 2 MOD 3;\n"
        "    FOR i := 10 DOWNTO 1 DO WHILE NOT (a >= b) AND TRUE OR FALSE DO a := a + 1;\n"
        "    REPEAT a := a - 1; UNTIL a <= 0;\n"
        "    arr[1, 2] := '';\n"
        "    IF RunLayoutDialog( dialog, Handler ) = 1 THEN BEGIN END;\n"
        "END;\nRUN(Test);",
        "begin end; if x then y else z;", // keywords ignore case
        "PROCEDURE P; BEGIN r.field := 1; x := a . b; p^.n[1] := 2.5E-3 END;",
    };
    for (const auto& script : valid)
    {
        const auto result = StandIn::Kestrin::Check(script);
        EXPECT_TRUE(result.ok) << script << "\n-> line " << result.line << ", column " << result.column
                               << ": " << result.message;
    }
}

TEST(KestrinCheckerTest, RejectsBrokenScriptsAtTheirLine)
{
    struct Case
    {
        std::string script;
        int line;
        int column;
    };
    const std::vector<Case> broken = {
        {"PROCEDURE Test;\nBEGIN\n    a := 'open;\nEND;", 3, 10},             // unterminated string
        {"PROCEDURE Test;\nBEGIN\n    a := 'a'b';\nEND;", 3, 14},             // lone quote opens a string
        {"PROCEDURE Test;\nBEGIN\n    {never closed\nEND;", 3, 5},            // comment
        {"PROCEDURE Test;\nBEGIN\n    a := 1\n    b := 2;\nEND;", 4, 5},      // missing ';'
        {"PROCEDURE Test;\nBEGIN\n    IF a THEN\nEND", 4, 4},                 // END without ';' after routine
        {"PROCEDURE Test;\nBEGIN\n    Foo( a, );\nEND;", 3, 13},              // empty argument
        {"PROCEDURE Test;\nCONST\n    kA = ;\nBEGIN END;", 3, 10},            // constant without value
        {"PROCEDURE Test;\nVAR\n    d INTEGER;\nBEGIN END;", 3, 7},           // missing ':'
        {"PROCEDURE Test;\nBEGIN\n    FOR i := 1 UPTO 3 DO a;\nEND;", 3, 16}, // TO expected
        {"PROCEDURE Test;\nBEGIN\n    REPEAT a := 1;\nEND;", 4, 1},           // UNTIL expected
        {"PROCEDURE Test;\nBEGIN\n    CASE a OF 1 a := 2; END;\nEND;", 3, 17}, // ':' expected
        {"PROCEDURE Test;\nBEGIN\n    a := 1 # 2;\nEND;", 3, 12},              // stray character
        {"PROCEDURE Test;\nBEGIN\n    a := 1;\nEND;\nEND;", 5, 1},             // extra END
        {"PROCEDURE Test;\nBEGIN\n    a := (1 + 2;\nEND;", 3, 16},             // ')' expected
        {"PROCEDURE ;\nBEGIN END;", 1, 11},                                    // routine name
        // A string ends on its line, whatever quote follows on the next.
        {"PROCEDURE Test;\nBEGIN\n    a := 'open\r\n    b := 'x';\nEND;", 3, 10},
        {"PROCEDURE Test;\nBEGIN\n    a := 'open\n    b := 'x';\nEND;", 3, 10},
        {"PROCEDURE Test;\nBEGIN\n    a := 'open", 3, 10},
        {"PROCEDURE Test;\nBEGIN\n    a := 'open''", 3, 10},
        // Columns go on past strings with doubled quotes and runs of blanks and tabs.
        {"PROCEDURE Test;\nBEGIN\n\t a := 'It''s'  \t x;\nEND;", 3, 19},
        {"PROCEDURE Test;\nBEGIN\n\t a := '''' ''  # ;\nEND;", 3, 17},
        // A character that makes no token wins over an earlier grammar error.
        {"PROCEDURE Test;\nBEGIN\n    a := ;\n    b := 'open;\nEND;", 4, 10},
        {"PROCEDURE Test;\nBEGIN\n    a := ;\n    b := 1e;\nEND;", 4, 12},
    };
    for (const auto& c : broken)
    {
        const auto result = StandIn::Kestrin::Check(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, c.line) << c.script << "\n" << result.message;
        EXPECT_EQ(result.column, c.column) << c.script << "\n" << result.message;
    }
    // A string is shown as it reads, a keyword as Kestrin spells it.
    EXPECT_EQ(StandIn::Kestrin::Check("PROCEDURE P; BEGIN 'It''s' END;").message,
              "statement expected, found 'It's'");
    EXPECT_EQ(StandIn::Kestrin::Check("PROCEDURE P; BEGIN a := 1 end end;").message,
              "';' expected, found 'END'");
}

TEST(KestrinCheckerTest, EngineRecordsEveryScriptAndAnswersFailures)
{
    StandIn::HostSession host;
    auto* engine = new StandIn::ScriptEngine(host.Scripting());
    EXPECT_EQ(engine->RunScript("PROCEDURE Test; BEGIN END; Test;"), 0);
    EXPECT_NE(engine->RunScript("PROCEDURE Test;\nBEGIN\n  a := ;\nEND;"), 0);
    EXPECT_NE(engine->RunScript(nullptr), 0);
    const auto& runs = host.Scripting().Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "PROCEDURE Test; BEGIN END; Test;");
    EXPECT_EQ(runs[0].error, "");
    EXPECT_EQ(runs[1].result, 1);
    EXPECT_EQ(runs[1].error.rfind("line 3, column 8: ", 0), 0u) << runs[1].error;
    engine->Release();
}
// Nesting beyond any generated script is an error at its place, never a crash:
// parentheses, statements, NOT chains, array types and routines alike.
TEST(KestrinCheckerTest, NestingIsBoundedWithAClearError)
{
    const int deep = 50000;
    auto repeat = [](const std::string& text, int times)
    {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += text;
        return all;
    };
    const std::vector<std::string> scripts = {
        "PROCEDURE P; BEGIN x := " + std::string(deep, '(') + "1" + std::string(deep, ')') + "; END;",
        "PROCEDURE P; BEGIN " + repeat("BEGIN ", deep) + repeat("END ", deep) + " END;",
        "PROCEDURE P; BEGIN " + repeat("IF 1 THEN ", deep) + "x := 1 END;",
        "PROCEDURE P; BEGIN x := " + repeat("NOT ", deep) + "1; END;",
        "VAR a: " + repeat("ARRAY [1..2] OF ", deep) + "INTEGER; BEGIN END;",
        repeat("PROCEDURE P; ", deep) + "BEGIN END;",
    };
    for (const std::string& script : scripts)
    {
        const StandIn::Kestrin::CheckResult result = StandIn::Kestrin::Check(script);
        EXPECT_FALSE(result.ok) << script.substr(0, 40);
        EXPECT_NE(result.message.find("nested deeper than"), std::string::npos) << result.message;
        EXPECT_EQ(result.line, 1);
    }
    // Nesting as deep as people write stays fine, and so does a long ELSE IF chain,
    // which a self-contained script of many texts holds; its dangling ELSE still
    // belongs to the nearest IF.
    EXPECT_TRUE(StandIn::Kestrin::Check("PROCEDURE P; BEGIN x := " + std::string(30, '(') + "1" +
                                        std::string(30, ')') + "; END; BEGIN END;")
                    .ok);
    const StandIn::Kestrin::CheckResult chain = StandIn::Kestrin::Check(
        "PROCEDURE P; BEGIN IF x = 0 THEN y := 0 " + repeat("ELSE IF x = 1 THEN y := 1 ", 1000) +
        "ELSE IF x = 2 THEN IF z THEN y := 2 ELSE y := 3 ELSE y := 4; END; BEGIN END;");
    EXPECT_TRUE(chain.ok) << chain.message;
}
} // namespace

TEST(KestrinCheckerTest, TheNameCheckKnowsDeclaredAndHostNamesOnly)
{
    struct Case
    {
        const char* script;
        bool ok;
        int line;
    };
    const Case cases[] = {
        {"PROCEDURE P;\nCONST kA = 1;\nVAR d :INTEGER;\nBEGIN\n  d := CreateLayout('t', TRUE, 'a', 'b');\n"
         "  SetHelpText(d, kA, 'x');\nEND;\nRUN(P);",
         true, 0},
        {"PROCEDURE P;\nBEGIN\n  Undeclared(1);\nEND;\nRUN(P);", false, 3},
        {"PROCEDURE P;\nVAR d :INTEGER;\nBEGIN\n  d := kMissing;\nEND;\nRUN(p);", false, 4},
        {"FUNCTION F(ndx :INTEGER) :STRING;\nBEGIN\n  F := GetPlugInString(ndx);\nEND;\nRUN(createlayout);",
         true, 0},
        // A name may be used before its declaration, and in another case.
        {"PROCEDURE P;\nBEGIN\n  Later(1);\nEND;\nPROCEDURE LATER(n :INTEGER);\nBEGIN\nEND;\nRUN(p);", true,
         0},
        {"PROCEDURE P;\nBEGIN\n  Later(1);\nEND;\nPROCEDURE Other;\nBEGIN\nEND;\nRUN(p);", false, 3},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(StandIn::Kestrin::Check(c.script).ok) << c.script;
        const auto named = StandIn::Kestrin::Check(c.script, true);
        EXPECT_EQ(named.ok, c.ok) << c.script;
        EXPECT_EQ(named.line, c.line) << c.script;
    }
}
