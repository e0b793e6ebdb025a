// Helpers of the generated-code tests: a host text file that keeps the lines
// written to it, and the real checkers of the generated languages.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Library/KXExporter/ScriptDialect.h"
#include "Quadrix/FilingInterfaces.h"
#include "Scripting/KestrinChecker.h"
#include "Support/ToolBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace ScriptChecks
{
// The dialect of a case table's Python column.
inline const DialogBuilder::Library::KXExporter::CScriptDialect& DialectOf(bool python)
{
    using DialogBuilder::Library::KXExporter::CScriptDialect;
    return python ? CScriptDialect::Python() : CScriptDialect::Kestrin();
}

// The records as an export's identifier map takes its controls: by address, in order.
inline std::vector<const DialogBuilder::Controls::CControlData*>
RecordsOf(const std::vector<DialogBuilder::Controls::CControlData>& records)
{
    std::vector<const DialogBuilder::Controls::CControlData*> controls;
    for (const auto& record : records)
        controls.push_back(&record);
    return controls;
}

// Collects the lines a writer sends to the host's text file.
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
    // UTF-16 lines are kept as bytes, anything past ASCII as '?'.
    int32_t WriteUTF16Line(const char16_t* line, std::size_t length) override
    {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += line[i] < 0x80 ? static_cast<char>(line[i]) : '?';
        wideLines.push_back(text);
        return 0;
    }
    int32_t Close() override { return 0; }
    int32_t GetLastProblem(IHostTextOut&) override { return 1; }

    uint32_t refs = 1;
    bool utf16 = false;
    std::vector<std::string> lines;
    std::vector<std::string> wideLines;
};

inline std::string Joined(const std::vector<std::string>& lines, const std::string& indent = "")
{
    std::string text;
    for (const auto& line : lines)
        text += indent + line + "\n";
    return text;
}

// Runs a real checker over a generated file; true when it accepts it. Each run
// has a folder of its own, so what a checker leaves beside the file
// (Python's __pycache__) never meets another test's.
inline bool ToolAccepts(const std::string& command, const std::string& suffix, const std::string& text)
{
    if (ToolBatch::Skipped()) return true;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qx-kxc-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    const auto path = folder / ("generated" + suffix);
    std::ofstream(path, std::ios::binary) << text;
    const bool ok = std::system((command + " '" + path.string() + "' >&2").c_str()) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok;
}

// Compiles, and finds no undefined or unused name.
inline bool PythonAccepts(const std::string& text)
{
    return ToolAccepts("python3 -m py_compile", ".py", text) && ToolAccepts("pyflakes3", ".py", text);
}

inline bool KestrinAccepts(const std::string& text)
{
    const auto result = StandIn::Kestrin::Check(text);
    EXPECT_TRUE(result.ok) << text << "\nline " << result.line << ", column " << result.column << ": "
                           << result.message;
    return result.ok;
}
} // namespace ScriptChecks
