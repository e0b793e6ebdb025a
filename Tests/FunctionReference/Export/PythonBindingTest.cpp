// The engine's Python binding: the templates' lines, the wrapper bodies, the
// help stubs and the driver's two files, checked by py_compile, pyflakes, an
// import with inspect.signature, and g++ against Python.h and the prelude.
#include "EngineFixture.h"

#include "FunctionReference/Data/CLocalesManager.h"
#include "FunctionReference/Export/CPyExporter.h"
#include "FunctionReference/Export/PythonNames.h"

#include "Support/ToolBatch.h"

#include <algorithm>

using namespace KXFR::Data;
namespace fs = std::filesystem;

namespace
{
// Copies the wrapper's lines into standard strings so they can be compared with string literals.
std::vector<std::string> LinesOf(const CStdFileWrapper& file)
{
    std::vector<std::string> lines;
    for (const TXString& line : file.GetLines())
        lines.push_back(line.GetCharPtr());
    return lines;
}

// True when `run` appears as consecutive lines of `lines`. An empty `run` holds in any non-empty
// `lines`, because `std::search` then returns the first position.
bool Holds(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

class PythonBindingTest : public EngineTest
{
public:
    // Builds one entry's C++ wrapper body on its own, without exporting the database.
    std::vector<std::string> Body(const CItemData& item)
    {
        CStdFileWrapper file;
        CPyExporter(item).Export(file);
        return LinesOf(file);
    }
    // Builds one entry's Python help stub. The description lines are passed in apart from the
    // entry.
    std::vector<std::string> Stub(const CItemData& item, std::vector<TXString> description = {})
    {
        CStdFileWrapper file;
        CPyExporter(item).ExportPy(file, description);
        return LinesOf(file);
    }
    // The engine and Python files of the tree, from one export.
    void ExportAll()
    {
        CKXExport exporter;
        exporter.ExportCode(provider, progress);
        messages = exporter.GetMessages();
        OpenExport open;
        CItemsProvider copy(provider);
        const auto files = open.Engine(copy);
        for (std::size_t k = 0; k < 2; ++k)
        {
            std::string text;
            for (const std::string& line : files[k])
                text += line + "\n";
            WriteBytes(kEngineFiles[k], text);
        }
    }
    std::map<std::string, std::string> PythonCase()
    {
        // These are the files one compile job gets. The parser header is a two-line stand-alone
        // header that only includes the execute definitions.
        return {{"Python.ProcCalls.cpp", Bytes(kPythonFiles[0])},
                {"Pascal.Execute.Defs.h", Bytes(kEngineFiles[0])},
                {"Pascal.ProcCalls.Defs.h", Bytes(kEngineFiles[1])},
                {"Parser.Execute.h", "#pragma once\n#include \"Pascal.Execute.Defs.h\"\n"}};
    }
    static std::string PythonCompiler()
    {
        const std::string source = TestPaths::SourceDir() + "/Tests/FunctionReference/Export";
        // Syntax-only C++20 with every warning an error, except unused variables. `python3-config
        // --includes` supplies the path to `Python.h`, and the two prelude folders supply the
        // engine's declarations.
        return "g++ -std=c++20 -fsyntax-only -Wall -Werror -Wno-unused-variable -Wno-unused-but-set-variable "
               "$(python3-config --includes) -I'" +
               source + "/PythonPrelude' -I'" + source + "/EnginePrelude' -I'" + TestPaths::SourceDir() +
               "/Platform'";
    }
    std::vector<TXString> messages;
};

TEST_F(PythonBindingTest, TemplateLines)
{
    // `output` holds the lines that define the parameter as an output (`DefineParameter(true)`).
    // `input` holds the lines that read it from the arguments (`DefineParameter(false)`). `after`
    // holds what `ProcessVarParamAfterCall` adds after the call.
    struct Case
    {
        const char* name;
        EPascalType type;
        EParamRefType ref;
        std::vector<std::string> output, input, after;
    };
    // For example, an `intVarMode` parameter is an output: it starts at `0`, is read with
    // `kx_py_AsShort`, and comes back through `PyLong_FromLong`. A distance read as input is also
    // scaled to world coordinates.
    const Case cases[] = {
        {"bool",
         boolInOutMode,
         kParamInputOutput,
         {"\tBoolean\t\tparam_1\t\t= false;"},
         {"\tBoolean\t\tparam_1\t\t= kx_py_AsBool( args, argIndex++, \"v\" );"},
         {"\tPy_INCREF( param_1 ? Py_True : Py_False );",
          "\tPyObject*\tparam_1_py_out\t= (param_1 ? Py_True : Py_False);"}},
        {"int",
         intVarMode,
         kParamOutput,
         {"\tshort\t\tparam_1\t\t= 0;"},
         {"\tshort\t\tparam_1\t\t= kx_py_AsShort( args, argIndex++, \"v\" );"},
         {"\tPyObject*\tparam_1_py_out\t= PyLong_FromLong(param_1);"}},
        {"distance",
         distanceMode,
         kParamInput,
         {"\tdouble\t\tparam_1\t\t= 0;"},
         {"\tdouble\t\tparam_1\t\t= kx_py_AsDouble( args, argIndex++, \"v\" );",
          "\tparam_1\t\t*= tdPort->tdDimFormat.WorldCoordsPerDrawingUnit();"},
         {"\tPyObject*\tparam_1_py_out\t= PyFloat_FromDouble( param_1 );"}},
        {"char",
         charMode,
         kParamInput,
         {"\tchar\tparam_1;"},
         {"\tchar\tparam_1;", "\tkx_py_AsChar( param_1, args, argIndex++, \"v\" ); "},
         {}},
        {"color",
         colorMode,
         kParamInput,
         {"\tColorRef\tparam_1\t= 0;"},
         {"\tColorRef\tparam_1\t= 0;", "\tkx_py_AsColorRef( param_1, args, argIndex, \"v\" ); argIndex++;"},
         {"\tPyObject*\tparam_1_py_out\t= PyLong_FromLong( (long) param_1 );"}},
        {"td point",
         tdPtMode,
         kParamInput,
         {"\tWorldPt\t\tparam_1;", "\tkx_py_Point_TranslateToQX( param_1, false );"},
         {"\tWorldPt\t\tparam_1;", "\tkx_py_AsPoint( param_1, args, argIndex, \"v\" ); argIndex++;",
          "\tkx_py_Point_TranslateToQX( param_1, false );"},
         {"\tPyObject*\tparam_1_py_out = PyTuple_New(2);",
          "\tPyTuple_SetItem( param_1_py_out, 0, PyFloat_FromDouble( param_1.x ) );",
          "\tPyTuple_SetItem( param_1_py_out, 1, PyFloat_FromDouble( param_1.y ) );"}},
        {"3-D point",
         d3PtVarMode,
         kParamOutput,
         {"\tWorldPt3\tparam_1;", "\tkx_py_Point_TranslateToQX( param_1, true );"},
         {"\tWorldPt3\tparam_1;", "\tkx_py_AsPoint3D( param_1, args, argIndex, \"v\" ); argIndex++;",
          "\tkx_py_Point_TranslateToQX( param_1, true );"},
         {"\tkx_py_Point_TranslateFromQX( param_1 , true );", "\tPyObject*\tparam_1_py_out = PyTuple_New(3);",
          "\tPyTuple_SetItem( param_1_py_out, 0, PyFloat_FromDouble( param_1.x ) );",
          "\tPyTuple_SetItem( param_1_py_out, 1, PyFloat_FromDouble( param_1.y ) );",
          "\tPyTuple_SetItem( param_1_py_out, 2, PyFloat_FromDouble( param_1.z ) );"}},
        {"array",
         arrayVarMode,
         kParamOutput,
         {"\tTPile\t\tparam_1_Pile;", "\tKXParamEntryArrayDef\tparam_1_vs;",
          "\tKXParamEntryArrayDef* param_1\t\t= & param_1_vs;\t\t// v",
          "\tparam_1_vs.values\t\t= & param_1_Pile;", "\t\tparam_1_vs.offset\t\t= 0;",
          "\t\tparam_1_vs.ad.startRow\t= 1;", "\t\tparam_1_vs.ad.endRow\t= 0;",
          "\t\tparam_1_vs.ad.startCol\t= 0;", "\t\tparam_1_vs.ad.endCol\t= 0;",
          "\t\tparam_1_vs.ad.mode\t\t= stringMode;", "\t\tparam_1_vs.ad.twodim\t= 0;"},
         {},
         {}},
        {"dynamic array",
         eCharDynarrayInOutMode,
         kParamInputOutput,
         {"\tDynarrayDesc\tparam_1_sourceDAD;", "\tKXParamEntry\tparam_1_vs;",
          "\tKXParamEntry*\tparam_1\t\t= & param_1_vs;", "\tTXString\tparam_1_str;",
          "\tparam_1_sourceDAD.PutText( param_1_str, param_1_str.GetLength() );",
          "\tparam_1_vs.mode = eCharDynarrayVarMode;", "\tparam_1_vs.dad  = & param_1_sourceDAD;"},
         {},
         {"\tPyObject*\tparam_1_py_out\t= kx_py_FromString( TXString( (const char*) "
          "param_1_sourceDAD.TextPtr(), (size_t) "
          "param_1_sourceDAD.TextSize() ) );"}},
        {"Pascal string",
         stringMode,
         kParamInput,
         {"\tPStr255\t\tparam_1;"},
         {"\tPStr255\t\tparam_1;", "\tkx_py_AsPStr255( param_1, args, argIndex++, \"v\" ); "},
         {}},
    };
    // Each `CItemData` needs a locales manager.
    CLocalesManager locales;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CItemData item(locales);
        item.AddParam({"v", c.type, ""});
        // The parameter at index 0 is named `param_1`, one higher than its position. A result made
        // from a type text is named `param_0`, as the second half below shows.
        const auto made = CPyExporter(item).Create(0);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRefType(), c.ref);
        EXPECT_EQ(std::string(made->GetParamName().GetCharPtr()), "param_1");
        CStdFileWrapper output, input, after;
        made->DefineParameter(true, output);
        EXPECT_EQ(LinesOf(output), c.output);
        // Cases with no input lines, the arrays here, are checked only as outputs.
        if (!c.input.empty())
        {
            made->DefineParameter(false, input);
            EXPECT_EQ(LinesOf(input), c.input);
        }
        // The char case expects empty after-call lines, so it is run to prove that nothing is
        // emitted.
        if (!c.after.empty() || c.type == charMode)
        {
            made->ProcessVarParamAfterCall(after);
            EXPECT_EQ(LinesOf(after), c.after);
        }
    }
    // The script name in the reading line is a C literal, in a comment one line.
    CItemData odd(locales);
    // This script name holds quotes, a backslash and a line break. In the reading line it must
    // appear as an escaped C literal, and in the trailing comment on a single line with the break
    // as a blank.
    odd.AddParam({"a \"b\"\\\nc", arrayMode, ""});
    CStdFileWrapper file;
    CPyExporter(odd).Create(0)->DefineParameter(false, file);
    EXPECT_EQ(LinesOf(file)[0],
              "\tPyObject*\tparam_1_py\t= PyTuple_GetItem( args, argIndex++ );\t// a \"b\"\\ c");
    EXPECT_EQ(
        LinesOf(file)[5],
        "\tif ( param_1_py == NULL )\tkx_py_ReportRuntimeError( eKXPYRuntimeError_ExpectedParameter, 0, "
        "\"a \\\"b\\\"\\\\\\nc\" );");

    // Results: named param_0, each kind's type and lines.
    struct Result
    {
        const char* type;
        std::string cType;
        std::vector<std::string> lines;
    };
    const Result results[] = {
        {"integer", "short", {"\tPyObject*\tpyReturnValue = PyLong_FromLong( funcRetValue );"}},
        {"POINT",
         "WorldPt",
         {"\tkx_py_Point_TranslateFromQX( funcRetValue, true );",
          "\tPyObject* pyReturnValue = PyTuple_New(2);",
          "\tPyTuple_SetItem( pyReturnValue, 0, PyFloat_FromDouble( funcRetValue.x ) );",
          "\tPyTuple_SetItem( pyReturnValue, 1, PyFloat_FromDouble( funcRetValue.y ) );"}},
        {"CHAR", "char", {"\tPyObject*\tpyReturnValue = kx_py_FromString( TXString( funcRetValue, 1 ) );"}},
        {"STRING",
         "PStr255",
         {"\tPyObject*\tpyReturnValue = kx_py_FromString( funcRetValue.operator ConstHXStringPtr() );"}},
    };
    CItemData none(locales);
    for (const Result& r : results)
    {
        // Creating from a result type text gives the result's C type and the lines that turn
        // `funcRetValue` into `pyReturnValue`.
        const auto made = CPyExporter(none).Create(TXString(r.type));
        ASSERT_NE(made, nullptr) << r.type;
        EXPECT_EQ(std::string(made->GetParamName().GetCharPtr()), "param_0");
        EXPECT_EQ(std::string(made->GetReturnType().GetCharPtr()), r.cType);
        CStdFileWrapper lines;
        made->ExportReturn(lines);
        EXPECT_EQ(LinesOf(lines), r.lines) << r.type;
    }
    // `RGBCOLOR` gets no result template, so `Create` returns null.
    EXPECT_EQ(CPyExporter(none).Create(TXString("RGBCOLOR")), nullptr);
}

TEST_F(PythonBindingTest, WrapperBodies)
{
    struct Case
    {
        const char* name;
        std::function<CItemData&(PythonBindingTest&)> entry;
        std::vector<std::string> run; // lines the body holds in a row
    };
    // For example, a special override `SaySpecial(x, y)` becomes a call to `kx_py_SaySpecial`,
    // keeping only the text before the parenthesis, and the alert routine calls `GetDialogAlrt`.
    const Case cases[] = {
        {"no parameters",
         [](PythonBindingTest& t) -> CItemData& { return t.Entry("Beep", kEntryProcedure); },
         {"\tMP_Beep(  );", "", "\tPy_INCREF(Py_None);", "\treturn Py_None;"}},
        {"function with one output",
         [](PythonBindingTest& t) -> CItemData& {
             return t.Entry("Get", kEntryFunction, "A", {{"o", intVarMode, ""}}, "REAL");
         },
         {"\tPyObject*\tpyResult = PyTuple_New( 2 );",
          "\tPyObject*\tpyReturnValue = PyFloat_FromDouble( funcRetValue );",
          "\tPyTuple_SetItem( pyResult, 0, pyReturnValue );",
          "\tPyObject*\tparam_1_py_out\t= PyLong_FromLong(param_1);",
          "\tPyTuple_SetItem( pyResult, 1, param_1_py_out );"}},
        {"procedure with two outputs",
         [](PythonBindingTest& t) -> CItemData& {
             return t.Entry("Two", kEntryProcedure, "A", {{"a", intVarMode, ""}, {"b", rVarMode, ""}});
         },
         {"\tPyObject*\tpyResult = PyTuple_New( 2 );",
          "\tPyObject*\tparam_1_py_out\t= PyLong_FromLong(param_1);",
          "\tPyTuple_SetItem( pyResult, 0, param_1_py_out );", "",
          "\tPyObject*\tparam_2_py_out\t= PyFloat_FromDouble( param_2 );",
          "\tPyTuple_SetItem( pyResult, 1, param_2_py_out );", "", "\treturn pyResult;"}},
        {"one in/out and one output",
         [](PythonBindingTest& t) -> CItemData& {
             return t.Entry("Both", kEntryProcedure, "A", {{"a", intInOutMode, ""}, {"b", rVarMode, ""}});
         },
         {"\tPy_ssize_t\targIndex\t= 0;", "\tshort\t\tparam_1\t\t= kx_py_AsShort( args, argIndex++, \"a\" );",
          "\tdouble\t\tparam_2\t\t= 0;", "", "\tMP_Both( param_1, param_2 );", "",
          "\tPyObject*\tpyResult = PyTuple_New( 2 );"}},
        {"criteria by ID name",
         [](PythonBindingTest& t) -> CItemData&
         {
             CItemData& item = t.Entry("Eval", kEntryFunction, "A",
                                       {{"c", criteriaMode, ""}, {"s", stringMode, ""}}, "REAL");
             item.SetImplementationDetails(kImplementationCriteria);
             item.SetIDName("funcEval");
             return item;
         },
         {"\tCPythonInquiryParserResultCallback\tinquiryParserResult;",
          "\tInquiryParser( funcEval /*procIndex*/, param_2, 0, 0, param_1, 0,0, &inquiryParserResult );", "",
          "\treturn inquiryParserResult.GetResult();"}},
        {"special cut at the parenthesis",
         [](PythonBindingTest& t) -> CItemData&
         {
             CItemData& item = t.Entry("Say", kEntryProcedure);
             item.SetImplementationDetails(kImplementationSpecial);
             item.SetSpecialOverride("SaySpecial(x, y)");
             return item;
         },
         {"\t// Special function", "\t//", "\t// SaySpecial(x, y)", "",
          "\treturn kx_py_SaySpecial( procSay, self, args );"}},
        {"alert",
         [](PythonBindingTest& t) -> CItemData&
         {
             CItemData& item = t.Entry("AlrtDialog", kEntryProcedure, "A", {{"s", stringMode, ""}});
             item.SetIDName("procAlrtDialog");
             return item;
         },
         {"\tGetDialogAlrt( message );", "", "\tPyObject*\tpyReturnValue;", "\tPy_INCREF(Py_None);",
          "\tpyReturnValue\t= Py_None;", "\treturn pyReturnValue;"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        provider.Clear();
        // Each case builds its entry in a freshly cleared database and looks for its lines in a
        // row anywhere in the body.
        const auto body = Body(c.entry(*this));
        EXPECT_TRUE(Holds(body, c.run)) << testing::PrintToString(body);
    }
    provider.Clear();
    CItemData& odd = Entry("Odd", kEntryProcedure);
    // An implementation detail cast from a bare number gives a body with no lines at all.
    odd.SetImplementationDetails(static_cast<EImplementationDetail>(3));
    EXPECT_TRUE(Body(odd).empty());
}

TEST_F(PythonBindingTest, HelpStubs)
{
    // Repeated names get numbered copies from one counter shared by all names: the `x` repeats
    // become `x1` and `x2`, and the second `y` becomes `y3`. The output-only `o` appears only in
    // the returned tuple, and a parameter text keeps only its first line.
    CItemData& same = Entry("Same", kEntryFunction, "Cat",
                            {{"x", intMode, "first\nsecond"},
                             {"x", realInOutMode, ""},
                             {"x", intMode, ""},
                             {"y", intMode, ""},
                             {"y", intMode, ""},
                             {"o", strVarMode, ""}},
                            "REAL");
    same.SetResultInfo("The sum.");
    // Description lines are trimmed, empty lines are dropped, and a backslash and a quote are
    // escaped for the triple-quoted docstring.
    EXPECT_EQ(Stub(same, {"  A line.  ", "", "B\\'"}),
              (std::vector<std::string>{
                  "def Same(",
                  "\t\tx , # INTEGER     - first",
                  "\t\tx1, # in/out REAL -      ",
                  "\t\tx2, # INTEGER     -      ",
                  "\t\ty , # INTEGER     -      ",
                  "\t\ty3  # INTEGER     -      ",
                  "\t\t):",
                  "\t'''",
                  "\t\tPython: (REAL, x, o) = kx.Same(x, x, x, y, y)",
                  "\t\tKestrin: FUNCTION Same(x:INTEGER; VAR x:REAL; x:INTEGER; y:INTEGER; y:INTEGER; VAR "
                  "o:STRING) : REAL;",
                  "\t\t",
                  "\t\tCategory: Cat",
                  "\t\tA line.",
                  "\t\tB\\\\\\'",
                  "\t'''",
                  "\tpass",
                  "\treturn ( 'REAL', # The sum.",
                  "\t         'x'   , ",
                  "\t         'o'    )",
                  "",
                  "",
              }));
    provider.Clear();
    CItemData& plain = Entry("Plain", kEntryFunction, "Cat", {{"class", intMode, ""}}, "BOOLEAN");
    plain.SetResultInfo("True\nwhen done.");
    const auto lines = Stub(plain);
    // The parameter named `class` appears as `clas`.
    EXPECT_EQ(lines[1], "\t\tclas  # INTEGER -  ");
    // A result text's line break becomes a blank in the return line's comment.
    EXPECT_EQ(lines[lines.size() - 3], "\treturn 'BOOLEAN' # True when done.");
    provider.Clear();
    const auto bare = Stub(Entry("Bare", kEntryProcedure, "Cat", {{"o", intVarMode, ""}}));
    // With only an output parameter, the `def` has no parameters and the stub returns that
    // parameter's name alone.
    EXPECT_EQ(bare[0], "def Bare():");
    EXPECT_EQ(bare[bare.size() - 3], "\treturn ( 'o' )");
}

// kx.py for hostile entries: py_compile, pyflakes, and the signatures.
TEST_F(PythonBindingTest, HelpModulesArePython)
{
    struct Case
    {
        const char* name;
        std::function<void(PythonBindingTest&)> fill;
        std::string signatures;
    };
    // `signatures` gives each routine's Python name and its parameter names as the check script is
    // expected to read them. For example, keywords get `_`, a blank is dropped from `end pt`, a
    // leading digit gets `_`, and the second `in` becomes `in_1`.
    const Case cases[] = {
        {"dynamic array result with an output",
         [](PythonBindingTest& t) {
             t.Entry("Text", kEntryFunction, "A", {{"o", eCharDynarrayVarMode, ""}}, "DYNARRAY[] of CHAR");
         },
         "Text:\n"},
        {"result with a line break",
         [](PythonBindingTest& t)
         { t.Entry("Res", kEntryFunction, "A", {}, "REAL").SetResultInfo("one\r\nimport os\nx"); },
         "Res:\n"},
        {"description with quotes and a backslash",
         [](PythonBindingTest& t)
         {
             CItemData& item = t.Entry("Doc", kEntryProcedure, "It's \\", {{"a", intMode, "a ''' b \\"}});
             item.SetDescription("Ends with ''' and \\[[BR]]'''\\");
         },
         "Doc: a\n"},
        {"an entry named None",
         [](PythonBindingTest& t)
         {
             CItemData& item = t.Entry("Thing", kEntryProcedure);
             item.SetName("None");
         },
         "None_:\n"},
        {"keywords and a blank as parameters",
         [](PythonBindingTest& t)
         {
             t.Entry("Keys", kEntryProcedure, "A",
                     {{"in", intMode, ""},
                      {"lambda", intMode, ""},
                      {"import", intMode, ""},
                      {"end pt", ePointMode, ""},
                      {"2nd", intMode, ""},
                      {"in", intMode, ""}});
         },
         "Keys: in_, lambda_, import_, endpt, _2nd, in_1\n"},
    };
    // Every case is queued into the three batches, and each batch runs its tool once after the
    // loop.
    ToolBatch::Batch compile("python3 -m py_compile");
    ToolBatch::Batch flakes("/usr/bin/python3 -m pyflakes");
    ToolBatch::Batch signatures("python3 '" + TestPaths::SourceDir() +
                                "/Tests/FunctionReference/Export/check_kx_signatures.py'");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        provider.Clear();
        c.fill(*this);
        ExportAll();
        const std::string kx = Bytes(kPythonFiles[1]);
        compile.Add(c.name, "kx.py", kx);
        flakes.Add(c.name, "kx.py", kx);
        // The signature check gets `kx.py` together with its expected signatures, with `kx.py` as
        // the file it loads.
        signatures.Add(c.name, {{"kx.py", kx}, {"signatures.txt", c.signatures}}, "kx.py");
    }
    EXPECT_TRUE(compile.Check());
    EXPECT_TRUE(flakes.Check());
    EXPECT_TRUE(signatures.Check());
}

TEST_F(PythonBindingTest, TheDriversFiles)
{
    // An empty database: both heads, the fixed rows, the sentinel and the end.
    ExportAll();
    std::vector<std::string> source;
    {
        std::ifstream in(folder / kPythonFiles[0]);
        for (std::string line; std::getline(in, line);)
            source.push_back(line);
    }
    EXPECT_TRUE(Holds(
        source, {"static PyMethodDef _KXMethods[] = {",
                 "\t{\"CallDynKXFunction\", kx_CallDynKXFunction, METH_VARARGS, \"Call a dynamic Kestrin "
                 "function.\"},"}));
    EXPECT_TRUE(
        Holds(source, {"\t{\"GetPtL3D\", kx_GetPt3D, METH_VARARGS, \"Activates tool to collect a user mouse "
                       "click in 3D after script execution.\"},"}));
    EXPECT_TRUE(Holds(source, {"\t// automatically generated functions",
                               "    {NULL, NULL, 0, NULL}        /* Sentinel */", "};"}));
    // Fixed rows start with a tab and `{"`, while generated rows start with four spaces (as the
    // `Quoted` row below shows), so only the 13 fixed rows are counted.
    EXPECT_EQ(std::count_if(source.begin(), source.end(),
                            [](const std::string& l) { return l.rfind("\t{\"", 0) == 0; }),
              13);
    EXPECT_NE(Bytes(kPythonFiles[1]).find("# This file contains definitions for functions inside kx module"),
              std::string::npos);

    // Entries of every kind, with the ones that get no wrapper.
    CItemData& quoted = Entry("Quoted", kEntryProcedure, "A", {{"h", handleMode, ""}});
    // In the method table the quotes and backslash must be escaped, `[[BR]]` must become a blank,
    // and the line break must become `\n`, with the definition added at the end.
    quoted.SetShortDescription("Say \"hi\" \\ now[[BR]]later\nend");
    Entry("FromExtension", kEntryProcedure, "A").SetProvidedByExtension(true);
    // Entries with these ID names are expected to get no generated wrapper but still get a stub in
    // `kx.py`.
    const char* handWritten[] = {"GetArrayDimensions", "procGetPt",      "procGetPtL",
                                 "procGetPt3D",        "procGetPtL3D",   "procTrackObject",
                                 "procTrackObjectN",   "procRunTempTool"};
    int n = 0;
    for (const char* idName : handWritten)
        Entry((std::string("Hand") + std::to_string(++n)).c_str(), kEntryProcedure).SetIDName(idName);
    // A parameter of `anyMode` has no Python template, so the entry gets no wrapper, still gets a
    // stub, and draws an error message.
    Entry("Any", kEntryProcedure, "A", {{"v", anyMode, ""}});
    ExportAll();
    const std::string text = Bytes(kPythonFiles[0]);
    EXPECT_NE(
        text.find(
            "    {\"Quoted\",  kx_Quoted, METH_VARARGS, \"Say \\\"hi\\\" \\\\ now later\\nend Definition: "
            "kx.Quoted(h)\"},"),
        std::string::npos)
        << text;
    for (const char* absent : {"kx_FromExtension", "kx_Hand1", "kx_Hand8", "kx_Any"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    const std::string kx = Bytes(kPythonFiles[1]);
    for (const char* stub : {"def FromExtension():", "def Hand1():", "def Hand8():", "def Any("})
        EXPECT_NE(kx.find(stub), std::string::npos) << stub;
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        TXString("ERROR (Any) -- Parameter v has no Python template")),
              messages.end());

    // The source compiles against Python.h with the engine files.
    provider.Clear();
    Entry("Quoted", kEntryProcedure, "A", {{"h", handleMode, ""}})
        .SetShortDescription("Say \"hi\" \\ [[BR]]x");
    for (EPascalType type : {angleMode,
                             arrayMode,
                             arrayVarMode,
                             boolInOutMode,
                             charMode,
                             colorMode,
                             d3PtVarMode,
                             distanceMode,
                             eCharDynarrayMode,
                             eCharDynarrayVarMode,
                             eCharDynarrayInOutMode,
                             globPtInOutMode,
                             handleVarMode,
                             intInOutMode,
                             lngVarMode,
                             realMode,
                             stringInOutMode,
                             strVarMode,
                             styleMode,
                             tdPtMode,
                             vecInOutMode})
        Entry(("T" + std::to_string(static_cast<int>(type))).c_str(), kEntryProcedure, "B",
              {{"p", type, ""}});
    // `n` is 8 after the hand-written loop above, so these entries are named `R9` to `R19`.
    for (const char* result : {"INTEGER", "REAL", "CHAR", "LONGINT", "STRING", "BOOLEAN", "HANDLE", "VECTOR",
                               "POINT", "POINT3D", "DYNARRAY[] of CHAR"})
        Entry((std::string("R") + std::to_string(++n)).c_str(), kEntryFunction, "C", {{"o", intVarMode, ""}},
              result);
    CItemData& criteria = Entry("Count", kEntryFunction, "D", {{"c", criteriaMode, ""}}, "LONGINT");
    criteria.SetImplementationDetails(kImplementationCriteria);
    CItemData& special = Entry("Say", kEntryProcedure, "D");
    special.SetImplementationDetails(kImplementationSpecial);
    special.SetSpecialOverride("SPECIALCASE(procSay);");
    Entry("AlrtDialog", kEntryProcedure, "D", {{"s", stringMode, ""}}).SetIDName("procAlrtDialog");
    ExportAll();
    // Only the warning of the line break in the help text.
    EXPECT_EQ(messages, std::vector<TXString>{"WARNING (Quoted) -- OnLine description contains CR."});
    ToolBatch::Batch cpp(PythonCompiler());
    cpp.Add("every kind", PythonCase(), "Python.ProcCalls.cpp");
    EXPECT_TRUE(cpp.Check());
    ToolBatch::Batch flakes("/usr/bin/python3 -m pyflakes");
    flakes.Add("every kind", "kx.py", Bytes(kPythonFiles[1]));
    EXPECT_TRUE(flakes.Check());
}

// Every Python file takes a routine's name from one map: a routine keeps its
// own name where Python can take it, and one renamed (a keyword, a name of the
// engine's own rows, a repeat) takes a name no routine, keyword or row has,
// whatever order the database is in.
TEST_F(PythonBindingTest, EachRoutineHasOnePythonNameNoOtherTakes)
{
    // A null `python` means the routine is not in the map, and its expected name is
    // `CPyExporter::PythonName` of its own name.
    struct Routine
    {
        const char* name;
        const char* python; // the name expected; none: not in the map (its own, made a Python name)
        const char* idName = nullptr;
        bool implemented = true;
        bool extension = false;
        bool lowLevel = false;
    };
    struct Case
    {
        const char* label;
        std::vector<Routine> routines;
    };
    // `None` alone becomes `None_`. If a routine already has `None_`, `None` takes `None__2`, and
    // `None__3` if that is taken too. An unimplemented routine claims no name, while a low-level
    // one does. `GetPt` with its engine ID name keeps its name.
    const Case cases[] = {
        {"a keyword alone", {{"None", "None_"}}},
        {"a keyword beside its suffixed name", {{"None", "None__2"}, {"None_", "None_"}}},
        {"the renaming's own names taken", {{"None", "None__3"}, {"None_", "None_"}, {"None__2", "None__2"}}},
        {"the engine's rows",
         {{"Concat", "Concat_2"},
          {"Poly", "Poly_3"},
          {"Poly_2", "Poly_2"},
          {"GetPt", "GetPt", "procGetPt"},
          {"GetPtL", "GetPtL", "procGetPtL", true, false, true}}},
        {"extensions", {{"lambda", "lambda_", nullptr, true, true}, {"Poly", "Poly_2", nullptr, true, true}}},
        {"no routine", {{"None", "None_"}, {"None_", nullptr, nullptr, false}}},
        {"a low-level routine", {{"None", "None__2"}, {"None_", "None_", nullptr, true, false, true}}},
        {"one name twice", {{"Twin", "Twin"}, {"Twin", "Twin_2"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        provider.Clear();
        std::vector<const CItemData*> made;
        for (const Routine& r : c.routines)
        {
            CItemData& item = Entry("Placeholder", kEntryFunction, "A", {}, "INTEGER");
            // Each routine is created under a placeholder name and then given its own name through
            // `SetCleanNameAndType`.
            item.SetCleanNameAndType(r.name, kEntryFunction);
            if (r.idName != nullptr) item.SetIDName(r.idName);
            item.SetImplemented(r.implemented);
            item.SetProvidedByExtension(r.extension);
            item.SetLowLevel(r.lowLevel);
            made.push_back(&item);
        }
        std::vector<const CItemData*> reversed(made.rbegin(), made.rend());
        // One map is built from the database order and one from the reverse order. Each routine
        // must get the same name from both.
        const CPythonNames names(made), backwards(reversed);
        for (std::size_t i = 0; i < made.size(); ++i)
        {
            const Routine& r = c.routines[i];
            const TXString expected =
                r.python != nullptr ? TXString(r.python) : CPyExporter::PythonName(r.name);
            EXPECT_EQ(names.Of(*made[i]), expected) << r.name;
            EXPECT_EQ(backwards.Of(*made[i]), expected) << r.name;
        }
    }
}

TEST_F(PythonBindingTest, TheSampleDatabasesPythonFiles)
{
    // The sample reference is copied into the test folder, and the database is loaded from the
    // copy.
    fs::copy_file(fs::path(TestPaths::SourceDir()) / "Examples/Reference/Kestrin Reference.xml",
                  folder / "sample.xml");
    provider.SetFileID(File("sample.xml"));
    ASSERT_TRUE(provider.Load(nullptr));
    ExportAll();
    ToolBatch::Batch compile("python3 -m py_compile");
    compile.Add("sample", "kx.py", Bytes(kPythonFiles[1]));
    EXPECT_TRUE(compile.Check());
    ToolBatch::Batch flakes("/usr/bin/python3 -m pyflakes");
    flakes.Add("sample", "kx.py", Bytes(kPythonFiles[1]));
    EXPECT_TRUE(flakes.Check());
    ToolBatch::Batch cpp(PythonCompiler());
    cpp.Add("sample", PythonCase(), "Python.ProcCalls.cpp");
    EXPECT_TRUE(cpp.Check());
}

TEST_F(PythonBindingTest, TheListingsOrder)
{
    Entry("NoOutputs", kEntryProcedure, "A", {{"a", intMode, ""}});
    Entry("Five", kEntryProcedure, "A",
          {{"a", intVarMode, ""},
           {"b", intVarMode, ""},
           {"c", intVarMode, ""},
           {"d", intInOutMode, ""},
           {"e", rVarMode, ""}});
    Entry("Extension", kEntryProcedure, "A", {{"a", intVarMode, ""}}).SetProvidedByExtension(true);
    Entry("Two", kEntryProcedure, "A", {{"a", intVarMode, ""}, {"b", intInOutMode, ""}});
    Entry("One", kEntryProcedure, "A", {{"a", intVarMode, ""}});
    CKXExport exporter;
    // `PrintFunctions` returns records without writing files. Only entries with output parameters
    // are listed: those with fewer outputs come first, and the extension's entry comes last even
    // with one output.
    const auto records = exporter.PrintFunctions(provider);
    std::vector<std::string> order;
    for (const auto& record : records)
        order.push_back(record.definition.GetCharPtr());
    EXPECT_EQ(order, (std::vector<std::string>{
                         "PROCEDURE One(VAR a:INTEGER);", "PROCEDURE Two(VAR a:INTEGER; VAR b:INTEGER);",
                         "PROCEDURE Five(VAR a:INTEGER; VAR b:INTEGER; VAR c:INTEGER; VAR d:INTEGER; "
                         "VAR e:REAL);",
                         "PROCEDURE Extension(VAR a:INTEGER);"}));
    // Listing the functions must not write the engine files.
    for (const char* name : kEngineFiles)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    CKXExport::SPrintFunctionDef a, b;
    a.paramCount = 3;
    b.paramCount = 1;
    // `b` has fewer parameters and stays before `a`, both before and after `a` is given an output.
    EXPECT_TRUE(b < a);
    a.outCount = 1;
    EXPECT_TRUE(b < a);
}
} // namespace
