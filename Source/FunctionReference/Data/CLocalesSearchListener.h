// The folder scan of LoadLocales: each file named "Kestrin Reference.CODE.xml"
// (any case) of a code in the language table is read as that language, the
// first file of each language winning. Files that cannot be read are listed
// for the command to show; files passed over are remembered, so a save never
// writes over them.
#pragma once

#include "CLocaleLoader.h"

namespace KXFR::Data
{
class CLocalesSearchListener final : public Quadrix::Filing::IFolderContentListener, public CLocaleLoader
{
public:
    explicit CLocalesSearchListener(CLocalesManager& manager);

    int32_t OnFolder(Quadrix::Filing::IFolderIdentifier* folder) override;
    int32_t OnFile(Quadrix::Filing::IFileIdentifier* file) override;

    // The code of a translation file's name ("Kestrin Reference" "." code
    // "." "xml", ignoring case), or false.
    static bool TranslationCode(const TXString& nameWithoutExtension, const TXString& extension,
                                TXString& code);

private:
    CLocalesManager& fManager;
};
} // namespace KXFR::Data
