// An exporter over a fresh stand-in host whose filing root is a folder of the
// test's own, with the module's resources.
#pragma once

#include "FunctionReference/Export/CKXExport.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Tools/XMLNodeRef.h"
#include "Support/ModuleHost.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

class ExportTest : public ModuleHostTest
{
protected:
    // The folder joins the temp directory, the process id and the running test's name, so separate
    // processes and separate tests get folders of their own; pid 4242 running "Foo" gives
    // <tmp>/qx-export-4242-Foo.
    ExportTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("qx-export-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // A folder left by an earlier run with the same pid and test name is cleared, so each test
        // starts empty.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host.Filing().SetRoot(folder);
        Enter();
    }
    // Removes the folder and everything in it when each test ends.
    ~ExportTest() override { std::filesystem::remove_all(folder); }

    // The query is expected to return 0; the identifier is only set to the path under the folder,
    // so the file need not exist yet.
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> File(const std::string& name)
    {
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        EXPECT_EQ(file.Query(Quadrix::Filing::IID_FileIdentifier), 0);
        file->SetFullPath((folder / name).c_str());
        return file;
    }
    using FolderRef = std::unique_ptr<Quadrix::Filing::IFolderIdentifier, QXFC::Tools::QXUnknownReleaser>;
    // The returned pointer owns the reference from GetFolder and releases it through
    // QXUnknownReleaser; if GetFolder leaves raw null, it is empty.
    FolderRef FolderOf(const std::string& name)
    {
        Quadrix::Filing::IFolderIdentifier* raw = nullptr;
        File(name)->GetFolder(&raw);
        return FolderRef(raw);
    }
    void WriteBytes(const std::string& name, const std::string& bytes)
    {
        // Creates parent folders first, so nested names such as "Help/Pages/x.html" can be
        // written; an existing file is replaced by exactly these bytes.
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // Read in binary, so "\r\n" survives; a missing file yields an empty string.
    std::string Bytes(const std::string& name)
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Splits on '\n' only; since the stream is binary, a '\r' before it stays at the end of the
    // line.
    std::vector<std::string> Lines(const std::string& name)
    {
        std::vector<std::string> lines;
        std::ifstream in(folder / name, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder;
};
