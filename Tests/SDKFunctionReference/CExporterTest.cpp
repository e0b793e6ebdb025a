// The .NET proxy exporter: its type, name and C++ builders, the C# it writes
// (compiled with mcs, all cases in one run) and its companion files.
#include "SDKFixture.h"
#include "Support/TestPaths.h"
#include "Support/ToolBatch.h"

#include "SDKFunctionReference/Export/CExporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

namespace
{
using SDKFR::Data::CSDKDefinition;
using SDKFR::Data::SSDKTypeDef;
using SDKFR::DotNetExporter::CExporter;

// Gives the TEST_F cases below SDKFixture's folder and its Write, Read, File and Analyse helpers
// under this suite name.
class SDKExporterTest : public SDKFixture
{
};

// Ends every line with a newline, the last included, so the result can be compared with a written
// file. An empty list gives an empty string.
std::string Joined(const std::vector<TXString>& lines)
{
    std::string text;
    for (const TXString& line : lines)
        text += std::string(line.GetCharPtr()) + "\n";
    return text;
}

// The least dispatcher the generated methods need: doCall accepts any arguments and returns null,
// enough for the C# to compile.
const char* const kNullDispatcher =
    "public static class QuadrixProxy\n{\n"
    "\tpublic static object doCall(int id, int index, params object[] args) { return null; }\n}\n";

// Stubs of what the proxy's wrapper supplies: the dispatcher and every C# type
// the type table names that C# itself lacks.
std::string ProxyStubs(const std::string& dispatcher = kNullDispatcher)
{
    // C# built-in types need no stub. Redeclaring one as a struct would not compile.
    static const std::set<std::string> builtin = {"void",  "bool", "int",    "uint",   "short", "ushort",
                                                  "sbyte", "byte", "string", "double", "object"};
    std::set<std::string> types;
// Expands once per SDK_CS_TYPE entry in the type table. The set drops repeats where several C++
// types share a C# name.
#define SDK_CS_TYPE(name, condition, csName)                                                                 \
    if (!builtin.count(csName)) types.insert(csName);
#include "SDKFunctionReference/Export/CSharpTypes.def"
    // The dispatcher comes first, then one empty struct per remaining C# type, in sorted order.
    std::string stubs = dispatcher;
    for (const std::string& type : types)
        stubs += "public struct " + type + " { }\n";
    return stubs;
}

// Each spelling goes through GetTypeID so that qualifiers are parsed. "const unsigned int&" loses
// const and reference and maps to uint. Pointers to void or unsigned char, and the unknown IFoo,
// become object.
TEST(SDKExporterBuilders, CSTypes)
{
    struct Case
    {
        const char* type;
        const char* cs;
    };
    const Case cases[] = {
        {"void", "void"},
        {"void*", "object"},
        {"void&", "object"},
        {"long", "int"},
        {"unsigned long", "uint"},
        {"LONG&", "int"},
        {"const unsigned int&", "uint"},
        {"unsigned short", "ushort"},
        {"short", "short"},
        {"char", "sbyte"},
        {"unsigned char", "byte"},
        {"unsigned char*", "object"},
        {"Byte", "byte"},
        {"SInt32", "int"},
        {"size_t", "uint"},
        {"const TXString&", "string"},
        {"HXCStrPtr", "string"},
        {"CBWorldCoord_param", "double"},
        {"Handle", "HXHandle"},
        {"Vector2", "WorldPt"},
        {"vector", "WorldPt3"},
        {"FolderSpecifier", "EFolderSpecifier"},
        {"EFolderSpecifier", "EFolderSpecifier"},
        {"const WorldRect&", "WorldRect"},
        {"EDefaultToolType", "EDefaultToolType"},
        {"IFoo", "object"},
        {"IFoo*", "object"},
    };
    for (const Case& c : cases)
    {
        // A fresh definition per case, so types interned by one case do not carry into the next.
        CSDKDefinition definition;
        EXPECT_STREQ(CExporter::BuildCSType(definition.GetType(definition.GetTypeID(c.type))).GetCharPtr(),
                     c.cs)
            << c.type;
    }
}

// C# keywords become "@"-escaped or renamed ("object" to theObj, "in" to inValue). Dots, quotes
// and backslashes become underscores, and a leading digit gets an underscore in front.
TEST(SDKExporterBuilders, CSNamesAndParameters)
{
    struct Case
    {
        const char* name;
        const char* cs;
    };
    const Case cases[] = {
        {"object", "theObj"},  {"LOCK", "lockValue"}, {"in", "inValue"},  {"Out", "outValue"},
        {"params", "@params"}, {"string", "@string"}, {"value", "value"}, {"a.b", "a_b"},
        {"9lives", "_9lives"}, {"x\"y\\z", "x_y_z"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CExporter::BuildCSName(c.name).GetCharPtr(), c.cs) << c.name;

    // An empty name becomes "Undefined" plus a number. The second call's number must be one more
    // than the first's, so the counter persists between calls.
    const TXString first = CExporter::BuildCSName("");
    const TXString second = CExporter::BuildCSName("");
    ASSERT_EQ(first.Mid(0, 9), "Undefined");
    EXPECT_EQ(second.Mid(9, 20).atoi(), first.Mid(9, 20).atoi() + 1);

    CSDKDefinition definition;
    // A non-const reference or a pointer becomes "ref". A const reference and a plain value pass
    // as they are.
    const auto parameter = [&](const char* type)
    {
        return std::string(
            CExporter::BuildCSParameter(definition.GetType(definition.GetTypeID(type)), "p").GetCharPtr());
    };
    EXPECT_EQ(parameter("unsigned char*"), "ref object p");
    EXPECT_EQ(parameter("long&"), "ref int p");
    EXPECT_EQ(parameter("const TXString&"), "string p");
    EXPECT_EQ(parameter("long"), "int p");

    // An array parameter takes an array, never by "ref".
    struct ArrayCase
    {
        const char* type;
        uint32_t size;
        const char* cs;
    };
    // With a size, the parameter becomes an array of the element's C# type, and a reference or
    // pointer no longer adds "ref": "long&" with size 2 gives int[].
    const ArrayCase arrays[] = {
        {"WorldPt3", 8, "WorldPt3[] p"}, {"char", 64, "sbyte[] p"},  {"const unsigned char", 4, "byte[] p"},
        {"long&", 2, "int[] p"},         {"IFoo*", 3, "object[] p"},
    };
    for (const ArrayCase& c : arrays)
        EXPECT_STREQ(
            CExporter::BuildCSParameter(definition.GetType(definition.GetTypeID(c.type)), "p", c.size)
                .GetCharPtr(),
            c.cs)
            << c.type;
}

// The C++ name is the base name, then _ByRef, _ByPointer or _ByValue, then any qualifiers. "::"
// and template brackets become underscores, so "QXCOMPtr<IFoo>&" gives QXCOMPtr_IFoo__ByRef.
// Unsigned defaults are cast, and interfaces default to 0.
TEST(SDKExporterBuilders, CppTypeNamesAndDefaultReturns)
{
    struct Case
    {
        const char* type;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"const unsigned long&", "long_ByRef_const_unsigned", "(unsigned int)fLong"},
        {"bool*", "bool_ByPointer", "fBool"},
        {"short", "short_ByValue", "fShort"},
        {"unsigned char", "char_ByValue_unsigned", "(unsigned char)fChar"},
        {"Byte", "Byte_ByValue", "(unsigned char)fChar"},
        {"InternalName", "InternalName_ByValue", "fString"},
        {"WorldPt3&", "WorldPt3_ByRef", "fWorldPt3"},
        {"IFoo", "IFoo_ByValue", "0"},
        {"Quadrix::IFoo*", "Quadrix_IFoo_ByPointer", "0"},
        {"QXCOMPtr<IFoo>&", "QXCOMPtr_IFoo__ByRef", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CSDKDefinition definition;
        const SSDKTypeDef& type = definition.GetType(definition.GetTypeID(c.type));
        EXPECT_STREQ(CExporter::BuildCPPTypeName(type).GetCharPtr(), c.name);
        EXPECT_STREQ(CExporter::BuildCPPDefaultReturnValue(type).GetCharPtr(), c.value);
    }
    // A name with a blank and a star, as no spelled type interns it.
    SSDKTypeDef spaced;
    // Set directly, since no type spelling interns a name with a blank and a star. The star
    // becomes _Ptr.
    spaced.fName = "char *";
    EXPECT_STREQ(CExporter::BuildCPPTypeName(spaced).GetCharPtr(), "char_Ptr_ByValue");
}

// A case with expected text is matched in full. Every case, matched or not, must then compile in
// one mcs run over all of them.
TEST_F(SDKExporterTest, MethodsCompileAndForwardTheirParameters)
{
    struct Case
    {
        const char* name;
        const char* header;
        const char* expected; // the C# lines, or empty to check only that they compile
    };
    std::ifstream fixture(TestPaths::SourceDir() + "/Tests/SDKFunctionReference/Fixtures/IOverloads.h");
    const std::string overloads(std::istreambuf_iterator<char>(fixture), {});
    // Names as long as C# takes, a type longer than any formatting buffer.
    const std::string method(512, 'M'), name(511, 'n'), type(12000, 'T');
    const std::string longHeader = "class I\n{\nvirtual long QXCOM_CALLTYPE " + method + "(long& " + name +
                                   ", " + type + "& " + name + "x, " + type + " v) = 0;\n};\n";
    const std::string longLines = "\t\tpublic int\t" + method + "(ref int " + name + ", ref object " + name +
                                  "x, object v)\n\t\t{\n\t\t\tobject prm_obj_0 = " + name +
                                  ";\n\t\t\tobject prm_obj_1 = " + name +
                                  "x;\n\t\t\tint theResultValue = (int)QuadrixProxy.doCall( fInterfaceID, 0, "
                                  "prm_obj_0, prm_obj_1, v );\n\t\t\t" +
                                  name + " = (int) prm_obj_0;\n\t\t\t" + name +
                                  "x = (object) prm_obj_1;\n\t\t\treturn theResultValue;\n\t\t}\n\n";
    // In the expected text, each ref argument is copied into prm_obj_N, with N the parameter's
    // position, then passed to doCall and copied back with a cast. Array arguments pass as
    // (object) after null and length checks.
    const Case cases[] = {
        {"the overloads fixture", overloads.c_str(), nullptr},
        {"index 3 with a reference and a const reference",
         "class I\n{\nvirtual void QXCOM_CALLTYPE A() = 0;\nvirtual void QXCOM_CALLTYPE B() = 0;\nvirtual "
         "void "
         "QXCOM_CALLTYPE C() = 0;\nvirtual long QXCOM_CALLTYPE D(long& a, const TXString& b) = 0;\n};\n",
         nullptr},
        {"void pointer returns object",
         "class I\n{\nvirtual void* QXCOM_CALLTYPE P(unsigned char* p) = 0;\n};\n",
         "\t\tpublic object\tP(ref object p)\n\t\t{\n\t\t\tobject prm_obj_0 = p;\n"
         "\t\t\tobject theResultValue = (object)QuadrixProxy.doCall( fInterfaceID, 0, prm_obj_0 );\n"
         "\t\t\tp = (object) prm_obj_0;\n\t\t\treturn theResultValue;\n\t\t}\n\n"},
        {"void by value returns nothing", "class I\n{\nvirtual void QXCOM_CALLTYPE V(long x) = 0;\n};\n",
         "\t\tpublic void\tV(int x)\n\t\t{\n\t\t\tQuadrixProxy.doCall( fInterfaceID, 0, x );\n\t\t}\n\n"},
        {"hostile names",
         "class I\n{\nvirtual long QXCOM_CALLTYPE Lock(long object, short LOCK, char in, bool "
         "out, long params, TXString string, long, long, long a.b, long a_b, long "
         "theResultValue, long prm_obj_1) = 0;\n"
         "virtual void QXCOM_CALLTYPE fInterfaceID(long& a, long& a) = 0;\n"
         "virtual void QXCOM_CALLTYPE class() = 0;\n};\n",
         nullptr},
        {"overloads C# cannot tell apart",
         "class I\n{\nvirtual void QXCOM_CALLTYPE F(long a) = 0;\nvirtual void "
         "QXCOM_CALLTYPE F(int a) = 0;\nvirtual void QXCOM_CALLTYPE F(short a) = 0;\n};\n",
         nullptr},
        {"array parameters",
         "class I\n{\nvirtual void QXCOM_CALLTYPE Corners(WorldPt3 corners[8], char buffer[64], long& n) = "
         "0;\n};\n",
         "\t\tpublic void\tCorners(WorldPt3[] corners, sbyte[] buffer, ref int n)\n\t\t{\n"
         "\t\t\tif (corners == null) throw new global::System.ArgumentNullException(\"corners\");\n"
         "\t\t\tif (corners.LongLength < 8) throw new global::System.ArgumentException(\"The array holds "
         "fewer "
         "than 8 elements.\", \"corners\");\n"
         "\t\t\tif (buffer == null) throw new global::System.ArgumentNullException(\"buffer\");\n"
         "\t\t\tif (buffer.LongLength < 64) throw new global::System.ArgumentException(\"The array holds "
         "fewer "
         "than 64 elements.\", \"buffer\");\n"
         "\t\t\tobject prm_obj_2 = n;\n"
         "\t\t\tQuadrixProxy.doCall( fInterfaceID, 0, (object) corners, (object) buffer, prm_obj_2 );\n"
         "\t\t\tn = (int) prm_obj_2;\n\t\t}\n\n"},
        {"hostile array parameters",
         "class I\n{\nvirtual long QXCOM_CALLTYPE System(TXString System[2], long params[4294967295]) = 0;\n"
         "virtual void QXCOM_CALLTYPE nameof(IFoo* only[3]) = 0;\n"
         "virtual void QXCOM_CALLTYPE F(char a[1]) = 0;\nvirtual void QXCOM_CALLTYPE F(char a) = 0;\n"
         "virtual void QXCOM_CALLTYPE F(char b[2]) = 0;\n};\n",
         nullptr},
        {"names of 512 characters and a type of 12,000", longHeader.c_str(), longLines.c_str()},
        {"every mapped type",
         "class I\n{\nvirtual WorldPt QXCOM_CALLTYPE F(Vector3& v, const Handle h, TransformMatrix& "
         "m, EWallBound b, MeshErrorType e, size_t s, double_param d) = 0;\n};\n",
         nullptr},
    };
    // One library build of stubs.cs plus every added case file. Warnings count as errors.
    ToolBatch::Batch mcs("mcs -target:library -warnaserror+ -out:proxies.dll '" +
                         (folder / "stubs.cs").string() + "'");
    // The stubs must exist before any case file is compiled against them.
    Write("stubs.cs", ProxyStubs());
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSDKDefinition definition;
        std::string error;
        ASSERT_TRUE(Analyse(c.header, definition, &error)) << error;
        const std::string lines = Joined(CExporter(definition, definition.GetClass(0)).BuildCSLines());
        if (c.expected != nullptr)
        {
            EXPECT_EQ(lines, c.expected);
        }
        // A namespace per case keeps the identically named Wrapper classes apart.
        const std::string ns = "Case" + std::to_string(index++);
        mcs.Add(c.name, ns + ".cs",
                "namespace " + ns + "\n{\n\tpublic class Wrapper\n\t{\n\t\tint fInterfaceID = 0;\n" + lines +
                    "\t\tpublic int Id() { return fInterfaceID; }\n\t}\n}\n");
    }
    // Where mono's compiler is not installed, the lines above were still checked.
    if (std::system("command -v mcs >/dev/null 2>&1") == 0)
        mcs.Check();
    else
        GTEST_SKIP() << "mcs is not installed: the C# is not compiled";
}

// The sample header's two methods with array parameters, run with mono against
// a dispatcher that notes what it is handed: the host gets the caller's own
// array, and an array shorter than the header's is refused before the call.
TEST_F(SDKExporterTest, ArrayParametersReachTheHostWhole)
{
    // Needs both the compiler and the runtime, and honours ToolBatch's own skip.
    if (ToolBatch::Skipped() ||
        std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1"))
        GTEST_SKIP() << "mcs or mono is not installed: the proxy is not run";
    std::ifstream fixture(TestPaths::SourceDir() +
                          "/Tests/SDKFunctionReference/Fixtures/ISampleInterfaces.h");
    // The fixture must hold two classes with IShape second, since index 1 is exported below.
    CSDKDefinition sample, names;
    ASSERT_TRUE(Analyse(std::string(std::istreambuf_iterator<char>(fixture), {}), sample));
    ASSERT_EQ(sample.GetClassesCount(), 2u);
    ASSERT_EQ(sample.GetClass(1).fName, "IShape");
    // An array of objects alone could spread over the dispatcher's params.
    ASSERT_TRUE(Analyse("class INames\n{\nvirtual void QXCOM_CALLTYPE SetNames(TXString names[2]) = 0;\n};\n",
                        names));

    struct Case
    {
        const char* array; // the caller's argument, "a" in the call
        const char* call;
        const char* handed; // what the dispatcher was handed, or the exception
    };
    // The number before the colon is the method index doCall received. Lengths of 8 and 9 pass; 7
    // and 0 are refused before the call, naming the parameter. "the caller's" means the very array
    // object reached the dispatcher.
    const Case cases[] = {
        {"new WorldPt3[8]", "shape.GetCorners(a, 3)", "1: WorldPt3[] of 8, the caller's; UInt32;"},
        {"new WorldPt3[9]", "shape.GetCorners(a, 3)", "1: WorldPt3[] of 9, the caller's; UInt32;"},
        {"new WorldPt3[7]", "shape.GetCorners(a, 3)", "ArgumentException corners"},
        {"(WorldPt3[]) null", "shape.GetCorners(a, 3)", "ArgumentNullException corners"},
        {"new sbyte[64]", "shape.GetLabel(a, 2.5)", "3: SByte[] of 64, the caller's; Double;"},
        {"new sbyte[63]", "shape.GetLabel(a, 2.5)", "ArgumentException buffer"},
        {"new sbyte[0]", "shape.GetLabel(a, 2.5)", "ArgumentException buffer"},
        {"new string[] { \"x\", \"y\" }", "names.SetNames(a)", "0: String[] of 2, the caller's;"},
    };
    // Both proxies go in one program, each class exported from its own definition at its index.
    std::string main;
    for (const auto& [proxy, definition, index] :
         {std::make_tuple("IShapeProxy", &sample, 1u), std::make_tuple("INamesProxy", &names, 0u)})
        main += std::string("public class ") + proxy + "\n{\n\tint fInterfaceID = 0;\n" +
                Joined(CExporter(*definition, definition->GetClass(index)).BuildCSLines()) +
                "\tpublic int Id() { return fInterfaceID; }\n}\n";
    // Run makes the call and prints what the dispatcher saw. On a refusal it prints the exception
    // type and parameter name; ArgumentNullException is caught too, since it derives from
    // ArgumentException.
    main += "public static class Program\n{\n"
            "\tstatic void Run<T>(T mine, System.Action<T> call)\n\t{\n"
            "\t\ttry { call(mine); System.Console.WriteLine(QuadrixProxy.Describe(mine)); }\n"
            "\t\tcatch (System.ArgumentException e) { System.Console.WriteLine(e.GetType().Name + "
            "\" \" + e.ParamName); }\n\t}\n"
            "\tpublic static void Main()\n\t{\n\t\tvar shape = new IShapeProxy();\n"
            "\t\tvar names = new INamesProxy();\n";
    std::string expected;
    for (const Case& c : cases)
    {
        main += std::string("\t\tRun(") + c.array + ", a => " + c.call + ");\n";
        expected += std::string(c.handed) + "\n";
    }
    main += "\t}\n}\n";
    // This dispatcher keeps the last index and argument array in statics for Describe.
    // ReferenceEquals tells the caller's array from a copy.
    Write("stubs.cs", ProxyStubs("public static class QuadrixProxy\n{\n"
                                 "\tstatic int index;\n\tstatic object[] handed;\n"
                                 "\tpublic static object doCall(int id, int i, params object[] args)\n"
                                 "\t{\n\t\tindex = i;\n\t\thanded = args;\n\t\treturn null;\n\t}\n"
                                 "\tpublic static string Describe(object mine)\n\t{\n"
                                 "\t\tstring text = index + \":\";\n"
                                 "\t\tforeach (object arg in handed)\n\t\t{\n"
                                 "\t\t\ttext += \" \" + (arg == null ? \"null\" : arg.GetType().Name);\n"
                                 "\t\t\tSystem.Array array = arg as System.Array;\n"
                                 "\t\t\tif (array != null) text += \" of \" + array.Length + "
                                 "(object.ReferenceEquals(arg, mine) ? \", the caller's\" : \", a copy\");\n"
                                 "\t\t\ttext += \";\";\n\t\t}\n\t\treturn text;\n\t}\n}\n"));
    Write("main.cs", main);
    // Each command runs inside the fixture folder, so the bare file names resolve there.
    const std::string in = "cd '" + folder.string() + "' && ";
    // On failure, show the compiler's output and the generated program.
    ASSERT_EQ(std::system((in + "mcs -warnaserror+ -out:proxy.exe stubs.cs main.cs >mcs.txt 2>&1").c_str()),
              0)
        << Read("mcs.txt") << main;
    ASSERT_EQ(std::system((in + "mono proxy.exe >handed.txt 2>&1").c_str()), 0) << Read("handed.txt");
    EXPECT_EQ(Read("handed.txt"), expected);
}

// A name C# cannot take refuses the export before anything is written; the
// lines still hold every name whole.
TEST_F(SDKExporterTest, NamesTooLongForCSharpAreRefused)
{
    // 12,000 characters exceed C#'s 512. Two parameters of 512 characters collide, and the second
    // is renamed two characters longer, to 514.
    const std::string huge(12000, 'n'), longest(512, 'a');
    struct Case
    {
        const char* name;
        std::string header;
        std::vector<std::string> lines; // some of the C# lines
        std::string told;
    };
    const Case cases[] = {
        {"a function name of 12,000 characters",
         "class IFoo\n{\nvirtual void QXCOM_CALLTYPE " + huge + "(long& a) = 0;\n};\n",
         {"\t\tpublic void\t" + huge + "(ref int a)"},
         "IFoo::" + huge.substr(0, 40) +
             "... (12000 characters): the function would get a C# name of 12000 characters; C# takes names "
             "of at most 512"},
        {"a parameter name of 12,000 characters",
         "class IFoo\n{\nvirtual void QXCOM_CALLTYPE F(long b, long& " + huge + ") = 0;\n};\n",
         {"\t\t\tobject prm_obj_1 = " + huge + ";", "\t\t\t" + huge + " = (int) prm_obj_1;"},
         "IFoo::F: parameter 2 (" + huge.substr(0, 40) +
             "... (12000 characters)) would get a C# name of 12000"},
        {"a name of 512 characters numbered past C#'s limit",
         "class IFoo\n{\nvirtual void QXCOM_CALLTYPE F(long& " + longest + ", long " + longest +
             ") = 0;\n};\n",
         {"\t\t\tobject prm_obj_0 = " + longest + ";"},
         "parameter 2 (" + longest.substr(0, 40) + "... (512 characters)) would get a C# name of 514"},
    };
    // BuildCSLines still emits every name whole. Export must refuse and report a message that
    // names the target path and the offending name.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSDKDefinition definition;
        std::string error;
        ASSERT_TRUE(Analyse(c.header, definition, &error)) << error;
        CExporter exporter(definition, definition.GetClass(0));
        // A leading newline lets even the first line be matched as "\n" + line + "\n".
        const std::string lines = "\n" + Joined(exporter.BuildCSLines());
        for (const std::string& line : c.lines)
            EXPECT_NE(lines.find("\n" + line + "\n"), std::string::npos) << line.substr(0, 80);
        TXString failed;
        EXPECT_FALSE(exporter.Export(File("out/IFoo.cs"), failed));
        const std::string told = failed.GetCharPtr();
        EXPECT_NE(told.find((folder / "out/IFoo.cs").string() + " could not be written: "), std::string::npos)
            << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        // The output folder must not exist, showing that nothing, not even the directory, was
        // created.
        EXPECT_FALSE(std::filesystem::exists(folder / "out"));
    }
}

// D is the fourth method, so its doCall gets index 3.
TEST_F(SDKExporterTest, TheIndexThreeExample)
{
    CSDKDefinition definition;
    ASSERT_TRUE(
        Analyse("class I\n{\nvirtual void QXCOM_CALLTYPE A() = 0;\nvirtual void QXCOM_CALLTYPE B() = 0;\n"
                "virtual void QXCOM_CALLTYPE C() = 0;\nvirtual long QXCOM_CALLTYPE D(long& a, const "
                "TXString& b) = 0;\n};\n",
                definition));
    // A, B and C produce five lines each, so D's lines start at index 15. D's eighth line follows
    // the seven checked below.
    const auto lines = CExporter(definition, definition.GetClass(0)).BuildCSLines();
    // Three functions of five lines each, then D's eight.
    ASSERT_EQ(lines.size(), 5 * 3 + 8u);
    const std::vector<std::string> expected = {
        "\t\tpublic int\tD(ref int a, string b)",
        "\t\t{",
        "\t\t\tobject prm_obj_0 = a;",
        "\t\t\tint theResultValue = (int)QuadrixProxy.doCall( fInterfaceID, 3, prm_obj_0, b );",
        "\t\t\ta = (int) prm_obj_0;",
        "\t\t\treturn theResultValue;",
        "\t\t}"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_STREQ(lines[15 + i].GetCharPtr(), expected[i].c_str());
}

// From class IFoo, Export writes IFoo.cs and the companions IFooProxy.h, IFooProxy.cpp and
// IFooProxy_Def.cpp beside it.
TEST_F(SDKExporterTest, ExportWritesTheCSharpFileAndItsCompanions)
{
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("class IFoo\n{\nvirtual long QXCOM_CALLTYPE F(long& a) = 0;\n};\n", definition));
    CExporter exporter(definition, definition.GetClass(0));
    TXString failed;
    std::filesystem::create_directories(folder / "out");
    ASSERT_TRUE(exporter.Export(File("out/IFoo.cs"), failed)) << failed.GetCharPtr();
    // The C# file holds exactly the joined lines, and _Def.cpp is empty. The .cpp and .h hold only
    // two separator lines.
    EXPECT_EQ(Read("out/IFoo.cs"), Joined(exporter.BuildCSLines()));
    EXPECT_EQ(Read("out/IFooProxy_Def.cpp"), "");
    const std::string separators =
        "// << ------------------------------------------------------------------------------------ >\n"
        "// << ------------------------------------------------------------------------------------ >\n";
    EXPECT_EQ(Read("out/IFooProxy.cpp"), separators);
    EXPECT_EQ(Read("out/IFooProxy.h"), separators);

    // The companions compile as they stand.
    ToolBatch::Batch gxx("g++ -std=c++20 -fsyntax-only -x c++");
    gxx.Add("Proxy.cpp", "IFooProxy.cpp", Read("out/IFooProxy.cpp"));
    gxx.Add("Proxy.h", "IFooProxy.h", Read("out/IFooProxy.h"));
    gxx.Check();
}

// An empty interface suffices, because the failure comes from the path and not from the content.
TEST_F(SDKExporterTest, AnUnwritableFileIsNamedAndNothingIsWritten)
{
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("class IFoo\n{\n};\n", definition));
    // The C# file's name is taken by a folder.
    std::filesystem::create_directories(folder / "out" / "IFoo.cs");
    CExporter exporter(definition, definition.GetClass(0));
    TXString failed;
    EXPECT_FALSE(exporter.Export(File("out/IFoo.cs"), failed));
    // The message must name the file that could not be written, and the companions must not be
    // written either.
    EXPECT_NE(std::string(failed.GetCharPtr()).find("IFoo.cs"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "IFooProxy.h"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "IFooProxy_Def.cpp"));
}
} // namespace
