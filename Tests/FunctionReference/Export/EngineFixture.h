// An exporter over a stand-in host whose application folder lies inside a
// source tree of the test's own, with databases built entry by entry, golden
// files and the engine prelude the generated C++ is compiled against.
#pragma once

#include "ExportFixture.h"
#include "Support/Golden.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemsProvider.h"
#include "FunctionReference/Export/CKXExport.h"

#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Tools/ScriptClock.h"
#include "Support/TestPaths.h"

#include <cstdlib>
#include <map>

// The exporter with its generators' files in reach.
class OpenExport : public KXFR::Data::CKXExport
{
public:
    using CKXExport::m_codeWrappers;
    using CKXExport::m_ikxWrappers;
    using CKXExport::m_pythonWrappers;

    // The six engine files as the generator writes them, before any error line.
    std::vector<std::vector<std::string>> Engine(KXFR::Data::CItemsProvider& provider)
    {
        DoCodeExport(provider, nullptr);
        std::vector<std::vector<std::string>> files;
        for (auto& wrapper : m_codeWrappers)
        {
            files.emplace_back();
            for (const TXString& line : wrapper.GetLines())
                files.back().push_back(line.GetCharPtr());
        }
        return files;
    }
    // The three interface files as the generator writes them.
    std::vector<std::vector<std::string>> Interface(KXFR::Data::CItemsProvider& provider)
    {
        DoIKXExport(provider, nullptr);
        std::vector<std::vector<std::string>> files;
        for (auto& wrapper : m_ikxWrappers)
        {
            files.emplace_back();
            for (const TXString& line : wrapper.GetLines())
                files.back().push_back(line.GetCharPtr());
        }
        return files;
    }
};

class EngineTest : public ExportTest
{
public: // reached from the cases' set-up functions
    EngineTest() : clock(1331111100, Local())
    {
        gSDK = &host.SDK();
        EXPECT_TRUE(host.Filing().SetApplicationFolder("Tree/App/Build/Release"));
        for (const char* sub :
             {"Source/CoreKestrin/Source", "Source/Core/MacResources", "Source/SDKLib/Include",
              "Source/Include/Interfaces/Quadrix", "Source/Core/Source/Interfaces/Quadrix"})
            std::filesystem::create_directories(folder / "Tree" / sub);
        EXPECT_EQ(progress.Query(Quadrix::UI::IID_ProgressDialog), 0);
    }
    ~EngineTest() override { gSDK = nullptr; }

    static std::tm Local()
    {
        std::tm local{};
        local.tm_year = 112;
        local.tm_mon = 2;
        local.tm_mday = 7;
        local.tm_hour = 9;
        local.tm_min = 5;
        return local;
    }

    // An implemented entry of the database, named as the editor names it.
    KXFR::Data::CItemData& Entry(const char* name, KXFR::Data::EEntryType type,
                                 const char* category = "Drawing",
                                 std::vector<KXFR::Data::SItemParam> params = {}, const char* returnType = "")
    {
        const std::size_t index = provider.AddItem(name);
        KXFR::Data::CItemData& item = provider.GetItemData(index);
        item.SetNameAndType(name, type);
        item.SetImplemented(true);
        item.SetCategory(category);
        item.SetVersion("1200");
        item.SetReturnType(returnType);
        item.SetShortDescription(TXString("About ") + name + ".");
        for (const auto& param : params)
            item.AddParam(param);
        return item;
    }

    // The generated files of the tree, by the names the engine includes them by.
    static constexpr const char* kEngineFiles[] = {
        "Tree/Source/CoreKestrin/Source/Pascal.Execute.Defs.h",
        "Tree/Source/CoreKestrin/Source/Pascal.ProcCalls.Defs.h",
        "Tree/Source/CoreKestrin/Source/Pascal.ProcCallsInit.Defs.cpp",
        "Tree/Source/CoreKestrin/Source/Pascal.ProcCallsSwitch.Defs.cpp",
        "Tree/Source/Core/MacResources/PascalStrings.r",
        "Tree/Source/Core/MacResources/PascalIndex.r",
    };
    static constexpr const char* kPythonFiles[] = {
        "Tree/Source/CoreKestrin/Source/Python.ProcCalls.cpp",
        "Tree/Source/SDKLib/Include/kx.py",
    };
    static constexpr const char* kInterfaceFiles[] = {
        "Tree/Source/Include/Interfaces/Quadrix/IKestrin.h",
        "Tree/Source/Core/Source/Interfaces/Quadrix/KestrinImpl.h",
        "Tree/Source/Core/Source/Interfaces/Quadrix/KestrinImpl.cpp",
    };
    static std::string BaseName(const std::string& path)
    {
        return std::filesystem::path(path).filename().string();
    }

    // Compares with the golden file of that name in golden/.
    static void ExpectGolden(const std::string& golden, const std::string& text)
    {
        Golden::Expect("Tests/FunctionReference/Export/golden/" + golden + ".golden", text);
    }

    // The files a compile check of the engine sources needs, beside the generated ones.
    std::map<std::string, std::string> EngineCase()
    {
        std::map<std::string, std::string> files;
        for (const char* name : kEngineFiles)
            files[BaseName(name)] = Bytes(name);
        files["check.cpp"] =
            "#include \"EnginePrelude.h\"\n"
            "#include \"Pascal.Execute.Defs.h\"\n"
            "#include \"Pascal.ProcCalls.Defs.h\"\n"
            "#include \"Pascal.ProcCallsInit.Defs.cpp\"\n"
            "void Dispatch(short procID)\n{\n#include \"Pascal.ProcCallsSwitch.Defs.cpp\"\n}\n"
            "void Load() { LoadSymbols(); }\n";
        return files;
    }
    std::map<std::string, std::string> InterfaceCase()
    {
        std::map<std::string, std::string> files;
        files["Interfaces/Quadrix/IKestrin.h"] = Bytes(kInterfaceFiles[0]);
        files["KestrinImpl.h"] = Bytes(kInterfaceFiles[1]);
        files["KestrinImpl.cpp"] = Bytes(kInterfaceFiles[2]);
        files["Pascal.Execute.Defs.h"] = Bytes(kEngineFiles[0]);
        files["Pascal.ProcCalls.Defs.h"] = Bytes(kEngineFiles[1]);
        files["Parser.Execute.h"] = "#pragma once\n#include \"Pascal.Execute.Defs.h\"\n";
        return files;
    }
    // g++ over C++ sources against our headers and the engine prelude.
    static std::string Compiler()
    {
        const std::string source = TestPaths::SourceDir();
        return "g++ -std=c++20 -fsyntax-only -Wall -Werror -I'" + source +
               "/Tests/FunctionReference/Export/EnginePrelude' -I'" + source + "/Platform' -I'" + source +
               "/Source'";
    }

    QXCOMPtr<Quadrix::UI::IProgressDialog> progress;
    KXFR::Data::CItemsProvider provider;
    QXFC::Tools::CScriptClock::CFixed clock;
};
