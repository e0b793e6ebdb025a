/*
 * Keeps the source root given at build time in one static string.
 */
#include "TestPaths.h"

namespace TestPaths
{
const std::string& SourceDir()
{
    static const std::string kDir = QX_SOURCE_DIR;
    return kDir;
}
} // namespace TestPaths
