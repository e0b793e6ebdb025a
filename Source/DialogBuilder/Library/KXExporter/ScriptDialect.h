// What differs between the two script languages the exporters write (Kestrin
// and Python for the host's "kx" module): literals, comments, keywords, the call
// form, the file type and the skeleton of a whole script. The writers ask the
// dialect they are given instead of taking a flag; the few places where the two
// languages differ in the shape of what they write ask IsPython().
#pragma once

#include "DialogBuilder/Library/KXExporter/ScriptSkeleton.h"
#include "Framework/Base/TXString.h"

#include <cstdint>
#include <string>

namespace DialogBuilder::Library::KXExporter
{
struct SScriptTarget
{
    const char* fileTypeName; // the chooser's description of the file type
    const char* fileTypes[2]; // its extensions
    uint32_t fileTypeCount;
    const char* scriptExtension; // the chooser's default and the script file's
    const char* sideExtension;   // the legacy resource file beside the script
};

inline constexpr SScriptTarget kKestrinTarget{"Kestrin Files", {"kx", "px"}, 2, "kx", "r"};
inline constexpr SScriptTarget kPythonTarget{"Python Files", {"py", nullptr}, 1, "py", "r"};

class CScriptDialect
{
public:
    static const CScriptDialect& Kestrin();
    static const CScriptDialect& Python();
    // The dialect of a script file's extension ("kx", "px", "py", any case); null for another.
    static const CScriptDialect* ForExtension(const TXString& extension);

    bool IsPython() const { return fPython; }
    const SScriptTarget& Target() const { return fTarget; }
    // The rows of a whole script file.
    const SScriptSkeleton& Skeleton() const { return fSkeleton; }

    const char* True() const { return fTrue; }
    const char* False() const { return fFalse; }
    const char* Boolean(bool value) const { return value ? fTrue : fFalse; }
    const char* Nil() const { return fNil; }
    // Before each call of a host routine: "kx." in Python.
    const char* CallPrefix() const { return fCallPrefix; }
    // After a statement: ";" in Kestrin.
    const char* StatementEnd() const { return fStatementEnd; }
    // A quoted text that no line break ends early.
    std::string Literal(const std::string& text) const;
    // `text` as a comment of its own: "{text}" or "# text".
    TXString Comment(const char* text) const;
    // Whether local variables are declared before use (Kestrin) or come into being when set.
    bool DeclaresVariables() const { return !fPython; }
    // Whether names differing only in case are one (Kestrin) or two (Python).
    bool IgnoresCase() const { return !fPython; }

private:
    CScriptDialect(bool python, const SScriptTarget& target, const SScriptSkeleton& skeleton, const char* yes,
                   const char* no, const char* nil, const char* callPrefix, const char* statementEnd)
        : fPython(python), fTarget(target), fSkeleton(skeleton), fTrue(yes), fFalse(no), fNil(nil),
          fCallPrefix(callPrefix), fStatementEnd(statementEnd)
    {
    }

    bool fPython;
    const SScriptTarget& fTarget;
    const SScriptSkeleton& fSkeleton;
    const char* fTrue;
    const char* fFalse;
    const char* fNil;
    const char* fCallPrefix;
    const char* fStatementEnd;
};
} // namespace DialogBuilder::Library::KXExporter
