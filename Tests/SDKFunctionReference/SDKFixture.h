// A stand-in host whose filing root is a folder of the test's own, and a
// compact text of an analysed definition for the tests' tables.
#pragma once

#include "SDKFunctionReference/Data/CSDKDefinition.h"
#include "SDKFunctionReference/Data/CSDKFileAnalyser.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Support/ModuleHost.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Gives each test its own empty folder under the system temp directory, makes it the host's filing
// root, and removes it again when the test ends. Write and Read move raw bytes to and from paths
// under that folder. File wraps such a path in a file identifier. Analyse writes the text to
// header.h and runs the file analyser on it, handing back the outcome plus, when asked, the error
// text and line. Dump flattens an analysed definition into one text line per class, so a test can
// compare a whole analysis with a single string.
class SDKFixture : public ModuleHostTest
{
protected:
    // The process id and the current test's name go into the folder name, so concurrent processes
    // and different tests never share a folder.
    SDKFixture()
        : folder(std::filesystem::temp_directory_path() /
                 ("qx-sdk-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Clearing first means nothing left by an earlier run under the same name can leak into
        // this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host.Filing().SetRoot(folder);
        Enter();
        // Points the global gSDK at the host's SDK, after Enter, so the code under test reaches
        // the host through it.
        gSDK = &host.SDK();
    }
    ~SDKFixture() override { std::filesystem::remove_all(folder); }

    QXCOMPtr<Quadrix::Filing::IFileIdentifier> File(const std::string& name)
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        file->SetFullPath((folder / name).c_str());
        return file;
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        // Creates the parent folders, so nested names such as "h/IFoo.h" can be written.
        std::filesystem::create_directories((folder / name).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before any later Read or analysis.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name)
    {
        std::ifstream in(folder / name, std::ios::binary);
        // A missing file leaves the stream failed, and the iterator pair then yields an empty
        // string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Analyses `text` as a header of its own.
    bool Analyse(const std::string& text, SDKFR::Data::CSDKDefinition& definition,
                 std::string* error = nullptr, uint32_t* line = nullptr)
    {
        // Every call overwrites the same header.h, so only the latest text is analysed.
        Write("header.h", text);
        SDKFR::Data::CSDKFileAnalyser analyser(File("header.h"), definition);
        const bool ok = analyser.Analyse();
        if (error != nullptr) *error = analyser.GetError().GetCharPtr();
        if (line != nullptr) *line = analyser.GetErrorLine();
        return ok;
    }

    std::filesystem::path folder;
};

// "A::B::IFoo : IBar { long Get(short& x = 0, char buf[64]); }" per class, one line each.
inline std::string Dump(const SDKFR::Data::CSDKDefinition& definition)
{
    std::string text;
    for (uint32_t c = 0; c < definition.GetClassesCount(); ++c)
    {
        const auto& cls = definition.GetClass(c);
        // Each namespace is followed by "::", so a class outside any namespace prints its bare
        // name.
        for (const auto& name : cls.fNamespacePath)
            text += std::string(name.GetCharPtr()) + "::";
        text += cls.fName.GetCharPtr();
        if (!cls.fBaseClass.IsEmpty()) text += std::string(" : ") + cls.fBaseClass.GetCharPtr();
        text += " {";
        for (const auto& function : cls.fFunctions)
        {
            text += std::string(" ") + definition.GetType(function.fReturnTypeID).ToString().GetCharPtr() +
                    " " + function.fName.GetCharPtr() + "(";
            for (std::size_t j = 0; j < function.fParameters.size(); ++j)
            {
                const auto& p = function.fParameters[j];
                if (j > 0) text += ", ";
                text += definition.GetType(p.fTypeID).ToString().GetCharPtr();
                if (!p.fName.IsEmpty()) text += std::string(" ") + p.fName.GetCharPtr();
                // A size of 0 marks a parameter that is not an array.
                if (p.fArraySize != 0) text += "[" + std::to_string(p.fArraySize) + "]";
                if (!p.fDefaultValue.IsEmpty()) text += std::string(" = ") + p.fDefaultValue.GetCharPtr();
            }
            text += ");";
        }
        text += " }\n";
    }
    return text;
}
