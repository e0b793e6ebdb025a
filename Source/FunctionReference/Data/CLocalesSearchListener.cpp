/*
 * Takes the files a folder walk passes to OnFile and loads each one whose name and extension give
 * a language code found in the language table. The inherited CLocaleLoader is built on the
 * manager's own locale map, so each language read goes straight into `fManager.fLocales`. A file
 * that is skipped or fails to load is added to `fPassedOver` with its code and path. A load
 * problem is added to `fLoadProblems`, tagged with the language. Every callback answers 0.
 */
#include "CLocalesSearchListener.h"

#include "Framework/Base/TXStringOut.h"

namespace KXFR::Data
{
namespace
{
// Calls one text getter of the file through a TXStringOut over `text`; true only when the getter
// answers 0.
bool Ask(Quadrix::Filing::IFileIdentifier* file,
         int32_t (Quadrix::Filing::IFileIdentifier::*call)(IHostTextOut&), TXString& text)
{
    TXStringOut out(text);
    return (file->*call)(out) == 0;
}
} // namespace

CLocalesSearchListener::CLocalesSearchListener(CLocalesManager& manager)
    : CLocaleLoader(manager.fLocales), fManager(manager)
{
}

int32_t CLocalesSearchListener::OnFolder(Quadrix::Filing::IFolderIdentifier*)
{
    return 0;
}

bool CLocalesSearchListener::TranslationCode(const TXString& nameWithoutExtension, const TXString& extension,
                                             TXString& code)
{
    // The last '.' splits the name, e.g. "X.de" with "XML" gives prefix "X" (compared with
    // kLocaleFileBaseName) and code "de"; a name ending in '.' gives an empty code and false.
    const int32_t dot = nameWithoutExtension.ReverseFind('.', false);
    if (dot < 0 || extension.CompareNoCase("xml") != 0) return false;
    if (nameWithoutExtension.Mid(0, static_cast<uint32_t>(dot)).CompareNoCase(kLocaleFileBaseName) != 0)
        return false;
    code = nameWithoutExtension.Mid(static_cast<uint32_t>(dot) + 1, UINT32_MAX);
    return !code.IsEmpty();
}

int32_t CLocalesSearchListener::OnFile(Quadrix::Filing::IFileIdentifier* file)
{
    TXString name, extension, code;
    // A null file, an unreadable name or a non-matching name is ignored without being listed as
    // passed over.
    if (file == nullptr || !Ask(file, &Quadrix::Filing::IFileIdentifier::GetFileNameWithoutExtension, name) ||
        !Ask(file, &Quadrix::Filing::IFileIdentifier::GetFileExtension, extension) ||
        !TranslationCode(name, extension, code))
        return 0;

    ELocale locale = 0;
    // The first matching row wins; a row of locale 0 is never matched.
    for (uint32_t i = 0; i < CLocalesManager::GetLocaleDefsCount() && locale == 0; ++i)
    {
        const SLocaleDef& def = CLocalesManager::GetLocaleDefAt(i);
        if (def.fLocale != 0 && code.CompareNoCase(def.fCode) == 0) locale = def.fLocale;
    }
    if (locale == 0) return 0;

    TXString path;
    // The getter's answer is not checked.
    Ask(file, &Quadrix::Filing::IFileIdentifier::GetFileFullPath, path);
    SLocale read;
    SLocaleFileProblem problem;
    TXString expected = code;
    // A language already in the map, from an earlier file, skips LoadLocale; the file is then only
    // passed over.
    if (fLocales.count(locale) != 0 || !LoadLocale(file, expected, read, &problem))
    {
        if (problem.fKind != SLocaleFileProblem::kNone)
        {
            problem.fLocale = locale;
            fManager.fLoadProblems.push_back(problem);
        }
        fManager.fPassedOver.emplace_back(code, path);
        return 0;
    }
    // A load that succeeded may still report items it did not keep; the language is kept anyway.
    if (problem.fKind == SLocaleFileProblem::kNotKept)
    {
        problem.fLocale = locale;
        fManager.fLoadProblems.push_back(problem);
    }
    read.fLocale = locale;
    read.fFilePath = path;
    read.fOrigin = ELocaleOrigin::kFile;
    fLocales.emplace(locale, std::move(read));
    return 0;
}
} // namespace KXFR::Data
