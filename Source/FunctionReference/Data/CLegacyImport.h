// Older documentation tables brought into the reference: a table of Japanese
// translations of the script functions into the Japanese translation, and a
// table of documentation notes into the base notes. Both are HTML tables
// cleaned into well-formed markup, read through the host's XML documents.
// Nothing runs the readers yet (Import does nothing); beside them stand the
// text helpers of a MediaWiki page of a host function.
#pragma once

#include "Framework/Base/TXString.h"

#include <vector>

namespace Quadrix::Filing
{
class IXMLFileNode;
}

namespace KXFR::Data
{
class CItemsProvider;

class CLegacyImport
{
public:
    virtual ~CLegacyImport() = default;

    // Does nothing: the readers below are not wired in.
    void Import(CItemsProvider& database);

    // The functions table into the Japanese translation (locale 72).
    void ProcessKXFunctions(CItemsProvider& database);
    // The notes table into the base notes; an existing tag keeps its note.
    void ProcessKXNotes(CItemsProvider& database);
    // The "TD" texts of the first row of the table inside a cell, in order.
    static void ProcessInnterTable(Quadrix::Filing::IXMLFileNode* cell, std::vector<TXString>& texts);

    // Empties a text that holds nothing but "[[BR]]" markers.
    static void ClearString(TXString& text);
    // Line breaks and non-breaking spaces of HTML as text, then the text as
    // XML character data.
    static void FixHTML(TXString& text);

    struct SFunctionDescription
    {
        TXString name;
        TXString definition; // "Foo(short a, long b)"
    };
    // The parameters block of a wiki page; empty when the definition has no
    // parenthesised list.
    static TXString GetWIKIParams(const SFunctionDescription& function);
    // One page of the MediaWiki XML export format.
    static TXString GetWIKIText(const SFunctionDescription& function);

    // Table files, from host folder selector 9.
    static constexpr const char* kFunctionsFile = "QX13KXLibJapanDB.Cleared.txt";
    static constexpr const char* kNotesFile = "kx.14KXNotes.cleared.txt";
    static constexpr int32_t kJapanese = 72;
};
} // namespace KXFR::Data
