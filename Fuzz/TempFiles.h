// A folder of the fuzz process's own (mkdtemp) for the readers that take a
// path: each input is written to a file in it, and the folder goes at exit.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace FuzzSupport
{
inline const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qx-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    // Registered once the path is made, so that it runs before the path is destroyed.
    static const int removal = std::atexit(
        []
        {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
    (void)removal;
    return folder;
}

// Writes the input to `name` in the folder; its path.
inline std::filesystem::path InputFile(const char* name, const uint8_t* data, size_t size)
{
    const auto path = Folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
} // namespace FuzzSupport
