// Runs the real tool of a generated language (g++, pyflakes, xmllint...) over
// many generated files at once: one process per table of cases, not per case.
// When the one run refuses, each file is run alone to name the cases at fault.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace ToolBatch
{
// The sanitizer build sets QX_SKIP_TOOL_CHECKS: the tools would check the same
// texts the plain build checks, and they find no fault of ours in memory.
inline bool Skipped()
{
    const char* skip = std::getenv("QX_SKIP_TOOL_CHECKS");
    return skip != nullptr && *skip != '\0' && *skip != '0';
}

class Batch
{
public:
    // `command`: the tool with its options; the files' paths follow it.
    explicit Batch(std::string command) : fCommand(std::move(command))
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        fFolder = std::filesystem::temp_directory_path() /
                  ("qx-batch-" + std::to_string(::getpid()) + "-" + std::to_string(++Serial()) + "-" +
                   (test != nullptr ? test->name() : "none"));
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
    }
    ~Batch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // One case: `files` by name (a name may hold folders), written into a
    // folder of the case's own; the tool is given `main`. `label` names the case in a failure.
    void Add(const std::string& label, const std::map<std::string, std::string>& files,
             const std::string& main)
    {
        const auto folder = fFolder / std::to_string(fCases.size());
        std::filesystem::create_directories(folder);
        for (const auto& [name, text] : files)
        {
            std::filesystem::create_directories((folder / name).parent_path());
            std::ofstream(folder / name, std::ios::binary) << text;
        }
        fCases.push_back({label, folder / main, files.at(main)});
    }
    // One case of a single file named `name`.
    void Add(const std::string& label, const std::string& name, const std::string& text)
    {
        Add(label, {{name, text}}, name);
    }

    // Runs the tool over every case; a failure for each case it refuses, with
    // the tool's messages and the file. True when it accepted all.
    bool Check()
    {
        if (fCases.empty() || Skipped()) return true;
        std::string paths;
        for (const auto& c : fCases)
            paths += " '" + c.path.string() + "'";
        std::string messages;
        if (Run(paths, messages)) return true;
        bool named = false;
        for (const auto& c : fCases)
        {
            std::string own;
            if (Run(" '" + c.path.string() + "'", own)) continue;
            named = true;
            ADD_FAILURE() << fCommand << " refuses " << c.label << ":\n" << own << "\n" << c.text;
        }
        // Only together refused (a clash of names between cases, say): the batch is at fault.
        if (!named) ADD_FAILURE() << fCommand << " refuses the cases together:\n" << messages;
        return false;
    }

private:
    struct Case
    {
        std::string label;
        std::filesystem::path path;
        std::string text;
    };

    bool Run(const std::string& paths, std::string& messages) const
    {
        const auto out = fFolder / "messages.txt";
        // Python leaves its compiled files beside the scripts unless told otherwise.
        const std::string line = "cd '" + fFolder.string() + "' && PYTHONPYCACHEPREFIX='" +
                                 (fFolder / "pycache").string() + "' " + fCommand + paths + " >'" +
                                 out.string() + "' 2>&1";
        const bool ok = std::system(line.c_str()) == 0;
        std::ifstream in(out, std::ios::binary);
        messages.assign(std::istreambuf_iterator<char>(in), {});
        return ok;
    }
    static int& Serial()
    {
        static int serial = 0;
        return serial;
    }

    std::string fCommand;
    std::filesystem::path fFolder;
    std::vector<Case> fCases;
};
} // namespace ToolBatch
