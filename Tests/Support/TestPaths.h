// Where the tests find the source tree. Asked at run time from one small object,
// so that the folder a clone sits in is no part of any other test object: the
// compiler cache then serves a clone in another folder.
#pragma once

#include <string>

namespace TestPaths
{
// The source tree's root, without a trailing slash.
const std::string& SourceDir();
} // namespace TestPaths
