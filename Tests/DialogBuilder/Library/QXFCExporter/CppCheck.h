// Compiles generated C++ with the real compiler against the framework's own
// headers, beside the test StdAfx.h and an empty PluginResource.h.
#pragma once

#include "Support/TestPaths.h"
#include "Support/ToolBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace QXFCTest
{
// The compiler and its options for generated C++: our headers, the test StdAfx.h.
// A generated source finds its own header beside it.
inline std::string CompileCommand()
{
    const std::string& source = TestPaths::SourceDir();
    return "g++ -std=c++20 -fsyntax-only -Wall -Wsuggest-override -Werror -I'" + source +
           "/Tests/DialogBuilder/Library/QXFCExporter' -I'" + source + "/Source' -I'" + source + "/Platform'";
}

// `files`: name and text of each file; `main` the one compiled. The compiler's
// messages land in `messages`.
inline bool CompilesCleanly(const std::map<std::string, std::string>& files, const std::string& main,
                            std::string& messages)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qx-cpp-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (ToolBatch::Skipped()) return true;
    std::filesystem::create_directories(folder);
    for (const auto& [name, text] : files)
        std::ofstream(folder / name, std::ios::binary) << text;
    const std::string command = CompileCommand() + " -I'" + folder.string() + "' '" +
                                (folder / main).string() + "' > '" + (folder / "messages.txt").string() +
                                "' 2>&1";
    const bool ok = std::system(command.c_str()) == 0;
    std::ifstream in(folder / "messages.txt");
    messages.assign(std::istreambuf_iterator<char>(in), {});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok;
}
} // namespace QXFCTest
