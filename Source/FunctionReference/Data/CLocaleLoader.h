// The translation file of one language: reading it into a record, the import
// of a file the user chose, and writing a record. Files go through the host's
// XML documents; element names are read ignoring case and written as
//   <KestrinReference locale="code">
//     <Info> Description Result Deprecated ObsoleteFrom AvailableFrom SeeAlsoKXFunctions </Info>
//     <Classes> <Class name="base">translated</Class>... </Classes>
//     <Item> Name Description Result <Params> <Param><Desc>..</Desc></Param>... </Params> </Item>...
//     <Note> Tag Text Comment </Note>...
//   </KestrinReference>
#pragma once

#include "CLocalesManager.h"

namespace KXFR::Data
{
class CLocaleLoader
{
public:
    explicit CLocaleLoader(CLocalesManager::LocalesMap& locales) : fLocales(locales) {}

    // Reads the file into `locale` (its texts; value, path and origin are the
    // caller's). An empty `expectedCode` takes the file's locale attribute,
    // which must then not be empty; otherwise the attribute must equal it
    // ignoring case. A file the reader cannot parse fills `problem`; one whose
    // attribute does not qualify is passed over without one.
    static bool LoadLocale(Quadrix::Filing::IFileIdentifier* file, TXString& expectedCode, SLocale& locale,
                           SLocaleFileProblem* problem = nullptr);
    // The import: stores the file under every row of its attribute's code,
    // replacing those languages; the last such row, or 0 when nothing was stored.
    ELocale LoadLocale(Quadrix::Filing::IFileIdentifier* file, SLocaleFileProblem* problem = nullptr);

    // Writes the whole record, or nothing: a document that cannot be built in
    // full is not written.
    static bool WriteLocale(const SLocale& locale, const TXString& code,
                            Quadrix::Filing::IFileIdentifier* file, SLocaleFileProblem* problem = nullptr);

    // Empty when the host cannot tell.
    static TXString FullPath(Quadrix::Filing::IFileIdentifier* file);

protected:
    CLocalesManager::LocalesMap& fLocales;
};
} // namespace KXFR::Data
