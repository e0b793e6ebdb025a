// Golden files: what a generator must write, kept in a folder named golden/
// beside the test that reads it, each named after the file it stands for with
// ".golden" added (which keeps it out of the build's globs). Run the tests with
// QX_UPDATE_GOLDEN=1 to write every golden from what the code writes now.
#pragma once

#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Golden
{
inline bool Updating()
{
    const char* update = std::getenv("QX_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// `golden` is relative to the source tree, ".golden" included.
inline void Expect(const std::filesystem::path& golden, const std::string& actual)
{
    const std::filesystem::path path = std::filesystem::path(TestPaths::SourceDir()) / golden;
    if (Updating())
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path << " is missing; QX_UPDATE_GOLDEN=1 writes it";
    EXPECT_EQ(actual, std::string(std::istreambuf_iterator<char>(in), {}))
        << golden << " differs; QX_UPDATE_GOLDEN=1 rewrites it";
}
} // namespace Golden
