// Helpers of the generated-code suites: a text file that keeps the lines a
// writer sends, and the real checkers of each target language.
#pragma once

#include "Quadrix/FilingInterfaces.h"
#include "Scripting/KestrinChecker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace GeneratedCode
{
// Collects the 8-bit and UTF-16 lines (kept as bytes when they are ASCII).
class LineSink final : public Quadrix::Filing::IStdFile
{
public:
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    int32_t SetOption(int32_t) override { return 0; }
    int32_t OpenRead(Quadrix::Filing::IFileIdentifier*, bool) override { return 1; }
    int32_t OpenNewWrite(Quadrix::Filing::IFileIdentifier*) override { return 0; }
    int32_t ReadLine(IHostTextOut&) override { return 1; }
    int32_t WriteLine(const char* line) override
    {
        lines.emplace_back(line);
        return 0;
    }
    int32_t PrepareUTF16Writing() override
    {
        utf16 = true;
        return 0;
    }
    int32_t WriteUTF16Line(const char16_t* line, std::size_t length) override
    {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += line[i] < 0x80 ? static_cast<char>(line[i]) : '?';
        wideLines.push_back(text);
        return 0;
    }
    int32_t Close() override { return 0; }

    uint32_t refs = 1;
    bool utf16 = false;
    std::vector<std::string> lines;
    std::vector<std::string> wideLines;
};

inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// Runs a checker over a generated file in a folder of the test's own; true when it accepts it.
inline bool Accepted(const std::string& command, const std::string& suffix, const std::string& text)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qx-gen-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    const auto path = folder / ("generated" + suffix);
    std::ofstream(path, std::ios::binary) << text;
    const bool ok = std::system((command + " '" + path.string() + "' >/dev/null 2>&1").c_str()) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok;
}

// Compiles, then looks for undefined names and other slips (the system's
// Python carries pyflakes).
inline bool PythonAccepts(const std::string& text)
{
    return Accepted("python3 -m py_compile", ".py", text) && Accepted("/usr/bin/python3 -m pyflakes", ".py", text);
}

inline bool KestrinAccepts(const std::string& text)
{
    const auto result = StandIn::Kestrin::Check(text);
    EXPECT_TRUE(result.ok) << text << "\nline " << result.line << ", column " << result.column << ": "
                           << result.message;
    return result.ok;
}
} // namespace GeneratedCode
