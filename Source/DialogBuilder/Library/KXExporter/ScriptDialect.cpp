/*
 * Builds each dialect once as a function-local static, so all callers share one object and may
 * keep references to it.
 */
#include "ScriptDialect.h"

#include "DialogBuilder/Library/KXExporter/ScriptText.h"

namespace DialogBuilder::Library::KXExporter
{
const CScriptDialect& CScriptDialect::Kestrin()
{
    static const CScriptDialect dialect(false, kKestrinTarget, KestrinSkeleton(), "TRUE", "FALSE", "NIL", "",
                                        ";");
    return dialect;
}

const CScriptDialect& CScriptDialect::Python()
{
    static const CScriptDialect dialect(true, kPythonTarget, PythonSkeleton(), "True", "False", "None", "kx.",
                                        "");
    return dialect;
}

const CScriptDialect* CScriptDialect::ForExtension(const TXString& extension)
{
    // Kestrin is tried first. Only fileTypeCount entries are read, so Python's null second
    // extension is never compared.
    for (const CScriptDialect* dialect : {&Kestrin(), &Python()})
        for (uint32_t i = 0; i < dialect->fTarget.fileTypeCount; ++i)
            if (extension.CompareNoCase(dialect->fTarget.fileTypes[i]) == 0) return dialect;
    return nullptr;
}

std::string CScriptDialect::Literal(const std::string& text) const
{
    return fPython ? PythonLiteral(text) : KestrinLiteral(text);
}

TXString CScriptDialect::Comment(const char* text) const
{
    TXString comment(fPython ? "# " : "{");
    comment << text << (fPython ? "" : "}");
    return comment;
}
} // namespace DialogBuilder::Library::KXExporter
