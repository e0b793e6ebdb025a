// Reserved words of the languages the generators write. A name taken from the
// user's data is kept off them, or the generated file would not compile.
#pragma once

#include <string>
#include <string_view>

namespace QXFC::Tools
{
// C++ keywords and alternative tokens, the contextual "override" and "final",
// and the preprocessor's directive words. Compared exactly.
bool IsCppKeyword(std::string_view word);
// Python 3 keywords ("True", "None", "async"...). Compared exactly unless
// `ignoreCase`, for callers that reserve a name in every spelling.
bool IsPythonKeyword(std::string_view word, bool ignoreCase = false);
// Kestrin's reserved words; the language ignores case, and so does this.
bool IsKestrinKeyword(std::string_view word);
// C# reserved keywords (not the contextual ones, which serve as names). Compared exactly.
bool IsCSharpKeyword(std::string_view word);

// An ASCII letter or '_', then letters, digits or '_', and no C++ keyword.
bool IsCppIdentifier(std::string_view text);
// The name with every character but ASCII letters, digits and '_' made '_',
// and '_' before it when it is empty or starts with a digit.
std::string IdentifierOf(std::string_view name);
} // namespace QXFC::Tools
