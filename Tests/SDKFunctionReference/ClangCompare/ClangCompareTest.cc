// The analyser against libclang over the fixture headers: both list the same
// classes, bases and pure virtual functions with their types and names.
#include "SDKFunctionReference/SDKFixture.h"

#include <clang-c/Index.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Text(CXString text)
{
    std::string copy = clang_getCString(text) != nullptr ? clang_getCString(text) : "";
    clang_disposeString(text);
    return copy;
}

std::string NoBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// "NS::Class : Base { Result Name(Type name, ...); ... }" per class, types without blanks.
struct SClangLister
{
    std::string out;
    std::vector<std::string> path;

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
        else if (kind == CXCursor_ClassDecl && clang_isCursorDefinition(cursor))
        {
            for (const auto& name : self.path)
                self.out += name + "::";
            self.out += Text(clang_getCursorSpelling(cursor));
            std::string members;
            clang_visitChildren(
                cursor,
                [](CXCursor member, CXCursor, CXClientData text)
                {
                    auto& line = *static_cast<std::string*>(text);
                    if (clang_getCursorKind(member) == CXCursor_CXXBaseSpecifier)
                        line.insert(0, " : " + Text(clang_getCursorSpelling(
                                                   clang_getTypeDeclaration(clang_getCursorType(member)))));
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
    std::string text;
    for (uint32_t c = 0; c < definition.GetClassesCount(); ++c)
    {
        const auto& cls = definition.GetClass(c);
        for (const auto& name : cls.fNamespacePath)
            text += std::string(name.GetCharPtr()) + "::";
        text += cls.fName.GetCharPtr();
        if (!cls.fBaseClass.IsEmpty()) text += std::string(" : ") + cls.fBaseClass.GetCharPtr();
        for (const auto& function : cls.fFunctions)
        {
            text += " " + NoBlanks(definition.GetType(function.fReturnTypeID).ToString().GetCharPtr()) + " " +
                    function.fName.GetCharPtr() + "(";
            for (std::size_t j = 0; j < function.fParameters.size(); ++j)
            {
                const auto& p = function.fParameters[j];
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

class ClangCompareTest : public SDKFixture
{
};

TEST_F(ClangCompareTest, TheAnalyserListsWhatClangSees)
{
    const std::filesystem::path fixtures = QX_SDK_FIXTURES;
    const std::string platform = std::string("-I") + QX_PLATFORM_DIR;
    const char* const arguments[] = {"-x", "c++", "-std=c++20", platform.c_str()};
    CXIndex index = clang_createIndex(0, 0);
    for (const char* name : {"ISampleInterfaces.h", "ISDKSample.h"})
    {
        SCOPED_TRACE(name);
        const std::string path = (fixtures / name).string();
        CXTranslationUnit unit = clang_parseTranslationUnit(index, path.c_str(), arguments, 4, nullptr, 0,
                                                            CXTranslationUnit_SkipFunctionBodies);
        ASSERT_NE(unit, nullptr);
        for (unsigned i = 0; i < clang_getNumDiagnostics(unit); ++i)
        {
            CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
            EXPECT_LT(clang_getDiagnosticSeverity(diagnostic), CXDiagnostic_Error)
                << Text(clang_formatDiagnostic(diagnostic, clang_defaultDiagnosticDisplayOptions()));
            clang_disposeDiagnostic(diagnostic);
        }
        SClangLister lister;
        clang_visitChildren(clang_getTranslationUnitCursor(unit), &SClangLister::Visit, &lister);
        clang_disposeTranslationUnit(unit);

        std::ifstream in(fixtures / name, std::ios::binary);
        SDKFR::Data::CSDKDefinition definition;
        std::string error;
        ASSERT_TRUE(Analyse(std::string(std::istreambuf_iterator<char>(in), {}), definition, &error))
            << error;
        EXPECT_FALSE(lister.out.empty());
        EXPECT_EQ(AnalyserListing(definition), lister.out);
    }
    clang_disposeIndex(index);
}
} // namespace
