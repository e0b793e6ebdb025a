// The records of one loaded translation of the reference: captions, category
// names, entry texts and notes. Entry and note maps are keyed ignoring ASCII
// case (MoveTo and moveto are one key), and iterate in that order, which is
// the order a written file lists them in.
#pragma once

#include "EntryKinds.h"

#include "Framework/Base/TXString.h"

#include <map>
#include <vector>

namespace KXFR::Data
{
struct CNoCaseLess
{
    bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b) < 0; }
};

// Captions the exporters use as headings; each is named like its file element.
struct SLocaleInfo
{
    TXString fDescription;
    TXString fResult;
    TXString fDeprecated;
    TXString fObsoleteFrom;
    TXString fAvailableFrom;
    TXString fSeeAlsoKXFunctions;

    bool operator==(const SLocaleInfo&) const = default;
};

struct SLocaleClassData
{
    TXString fBaseName; // the category as the database names it
    TXString fName;     // translated

    bool operator==(const SLocaleClassData&) const = default;
};

struct SDataParamLocale
{
    TXString fDescription;

    bool operator==(const SDataParamLocale&) const = default;
};

// The translation of one entry; parameter description i belongs to the
// entry's parameter i.
struct SLocaleData
{
    TXString fName;
    TXString fDescription;
    TXString fResult;
    std::vector<SDataParamLocale> fParams;

    bool operator==(const SLocaleData&) const = default;
};

struct SLocaleNote
{
    TXString fTag;
    TXString fText;
    TXString fComment;

    bool operator==(const SLocaleNote&) const = default;
};

using LocaleDataMap = std::map<TXString, SLocaleData, CNoCaseLess>;
using LocaleNotesMap = std::map<TXString, SLocaleNote, CNoCaseLess>;

// An item the file names otherwise than the entry it belongs to once the name
// is cleaned as the database reader cleans names ("Straßen Name" for the entry
// StraenName).
struct SLocaleRespelling
{
    TXString fSpelt; // as the file holds it
    TXString fEntry; // the entry's name
    // Kept under the entry's name; false when another item of the file names
    // the entry already: then it stays under its own spelling, not shown.
    bool fMatched = true;

    bool operator==(const SLocaleRespelling&) const = default;
};

// How a language came into the manager; it decides whether a save writes it.
enum class ELocaleOrigin
{
    kLookup, // made empty by a lookup: written only once it holds a text
    kFile,   // read by the folder scan
    kImport, // imported from a file the user chose
};

struct SLocale
{
    ELocale fLocale = 0;
    // The file the scan read it from (an import takes over the file of the
    // language it replaces); empty otherwise.
    TXString fFilePath;
    SLocaleInfo fInfo;
    std::vector<SLocaleClassData> fClasses; // in the order read or added
    LocaleDataMap fData;
    LocaleNotesMap fNotes;
    ELocaleOrigin fOrigin = ELocaleOrigin::kLookup;
    // The items read under another spelling than their entries' names.
    std::vector<SLocaleRespelling> fRespelled;

    // The translated content alike: captions, classes, entries and notes.
    bool SameContent(const SLocale& other) const;
    // The same, but an entry record without any text counts as missing: what a
    // lookup makes is no change.
    bool SameTexts(const SLocale& other) const;
    // A caption, a class, a note, or an entry record holding a text: what a
    // lookup alone never makes.
    bool HasContent() const;
};
} // namespace KXFR::Data
