// The .NET proxy exporter: its type, name and C++ builders, the C# it writes
// (compiled with mcs, all cases in one run) and its companion files.
#include "SDKFixture.h"
#include "Support/TestPaths.h"
#include "Support/ToolBatch.h"

#include "SDKFunctionReference/Export/CExporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace
{
using SDKFR::Data::CSDKDefinition;
using SDKFR::Data::SSDKTypeDef;
using SDKFR::DotNetExporter::CExporter;

class SDKExporterTest : public SDKFixture
{
};

std::string Joined(const std::vector<TXString>& lines)
{
    std::string text;
    for (const TXString& line : lines)
        text += std::string(line.GetCharPtr()) + "\n";
    return text;
}

// Stubs of what the proxy's wrapper supplies: the dispatcher and every C# type
// the type table names that C# itself lacks.
std::string ProxyStubs()
{
    static const std::set<std::string> builtin = {"void",  "bool", "int",    "uint",   "short", "ushort",
                                                  "sbyte", "byte", "string", "double", "object"};
    std::set<std::string> types;
#define SDK_CS_TYPE(name, condition, csName)                                                                 \
    if (!builtin.count(csName)) types.insert(csName);
#include "SDKFunctionReference/Export/CSharpTypes.def"
    std::string stubs =
        "public static class QuadrixProxy\n{\n"
        "\tpublic static object doCall(int id, int index, params object[] args) { return null; }\n}\n";
    for (const std::string& type : types)
        stubs += "public struct " + type + " { }\n";
    return stubs;
}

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
        CSDKDefinition definition;
        EXPECT_STREQ(CExporter::BuildCSType(definition.GetType(definition.GetTypeID(c.type))).GetCharPtr(),
                     c.cs)
            << c.type;
    }
}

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

    const TXString first = CExporter::BuildCSName("");
    const TXString second = CExporter::BuildCSName("");
    ASSERT_EQ(first.Mid(0, 9), "Undefined");
    EXPECT_EQ(second.Mid(9, 20).atoi(), first.Mid(9, 20).atoi() + 1);

    CSDKDefinition definition;
    const auto parameter = [&](const char* type)
    {
        return std::string(
            CExporter::BuildCSParameter(definition.GetType(definition.GetTypeID(type)), "p").GetCharPtr());
    };
    EXPECT_EQ(parameter("unsigned char*"), "ref object p");
    EXPECT_EQ(parameter("long&"), "ref int p");
    EXPECT_EQ(parameter("const TXString&"), "string p");
    EXPECT_EQ(parameter("long"), "int p");
}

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
    spaced.fName = "char *";
    EXPECT_STREQ(CExporter::BuildCPPTypeName(spaced).GetCharPtr(), "char_Ptr_ByValue");
}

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
        {"every mapped type",
         "class I\n{\nvirtual WorldPt QXCOM_CALLTYPE F(Vector3& v, const Handle h, TransformMatrix& "
         "m, EWallBound b, MeshErrorType e, size_t s, double_param d) = 0;\n};\n",
         nullptr},
    };
    ToolBatch::Batch mcs("mcs -target:library -warnaserror+ -out:proxies.dll '" +
                         (folder / "stubs.cs").string() + "'");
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

TEST_F(SDKExporterTest, TheIndexThreeExample)
{
    CSDKDefinition definition;
    ASSERT_TRUE(
        Analyse("class I\n{\nvirtual void QXCOM_CALLTYPE A() = 0;\nvirtual void QXCOM_CALLTYPE B() = 0;\n"
                "virtual void QXCOM_CALLTYPE C() = 0;\nvirtual long QXCOM_CALLTYPE D(long& a, const "
                "TXString& b) = 0;\n};\n",
                definition));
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

TEST_F(SDKExporterTest, ExportWritesTheCSharpFileAndItsCompanions)
{
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("class IFoo\n{\nvirtual long QXCOM_CALLTYPE F(long& a) = 0;\n};\n", definition));
    CExporter exporter(definition, definition.GetClass(0));
    TXString failed;
    std::filesystem::create_directories(folder / "out");
    ASSERT_TRUE(exporter.Export(File("out/IFoo.cs"), failed)) << failed.GetCharPtr();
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

TEST_F(SDKExporterTest, AnUnwritableFileIsNamedAndNothingIsWritten)
{
    CSDKDefinition definition;
    ASSERT_TRUE(Analyse("class IFoo\n{\n};\n", definition));
    // The C# file's name is taken by a folder.
    std::filesystem::create_directories(folder / "out" / "IFoo.cs");
    CExporter exporter(definition, definition.GetClass(0));
    TXString failed;
    EXPECT_FALSE(exporter.Export(File("out/IFoo.cs"), failed));
    EXPECT_NE(std::string(failed.GetCharPtr()).find("IFoo.cs"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "IFooProxy.h"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "IFooProxy_Def.cpp"));
}
} // namespace
