// The doc-link markup of entry texts and notes, expanded for the file a text
// goes into:
//   [[name]]        the entry's name         [[p:K]]     its K-th parameter's name
//   [[fig:FILE]]    a picture of the graphics folder
//   [[note:TAG]]    a documentation note's text
//   [[BR]]          a line break
// Keywords ignore case. One pass runs from left to right; a note's text is read
// on in place of its link, so the links a note holds are expanded too, and a
// note that links back to one being inserted is a warning, not a loop.
#pragma once

#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"

#include <functional>

namespace KXFR::Data
{
class CItemData;

// What a text is expanded for; each target is one row of the rules in DocLinks.cpp.
enum class EDocTarget
{
    kEngineHelp, // the engine's string resources
    kHTML,       // HTML pages: text around the links is HTML-escaped
    kMediaWiki,  // wiki text inside an XML file: escaped, markup too
    kDEF,        // the method-definition file: no figures
    kPythonHelp, // the Python help module: neither figures nor notes
};

// The notes a text may link to.
class IDocNotes
{
public:
    virtual ~IDocNotes() = default;
    // The text of the note of exactly that tag; false when there is none.
    virtual bool FindNoteText(const TXString& tag, TXString& text) const = 0;
};

// The text up to its first line break (CR or LF): what a one-line comment of
// a generated file, or a message line, may hold of a user's text.
TXString FirstLine(const TXString& text);

class CDocLinks
{
public:
    using Warn = std::function<void(const TXString& warning)>;

    // `notes` and `graphics` may be null (no note is found, no picture exists).
    CDocLinks(const IDocNotes* notes, Quadrix::Filing::IFolderIdentifier* graphics, Warn warn)
        : fNotes(notes), fGraphics(graphics), fWarn(std::move(warn))
    {
    }

    TXString Expand(const CItemData& item, const TXString& text, EDocTarget target) const;

    // "&", "<", ">" and '"' as character references, "&" first so that each is
    // escaped once.
    static TXString EscapeHTML(const TXString& text);
    // A picture name that stays a name inside the graphics folder: not empty,
    // no "/", "\", ".." or quote.
    static bool IsGoodFigureName(const TXString& name);

private:
    TXString Figure(const TXString& name) const;

    const IDocNotes* fNotes;
    Quadrix::Filing::IFolderIdentifier* fGraphics;
    Warn fWarn;
};
} // namespace KXFR::Data
