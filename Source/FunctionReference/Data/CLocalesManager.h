// The translations of the reference that are loaded: per language the captions,
// category names, entry texts and notes, with the table of languages, the scan
// of a folder's translation files, their save, and the import and export of
// one file. What could not be read or written is kept as data for the command
// to show; nothing here shows a message.
#pragma once

#include "LocaleRecords.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace QXFC::Tools
{
class COutputLock;
class COutputSet;
} // namespace QXFC::Tools

namespace KXFR::Data
{
// Translation files are named kLocaleFileBaseName "." code ".xml".
inline constexpr const char* kLocaleFileBaseName = "Kestrin Reference";

struct SLocaleDef
{
    const char* fName; // shown to the user; null closes the table
    const char* fCode; // lower case, as in the file names
    ELocale fLocale;   // the row number
};

// 134 rows, row 0 the base language (empty name and code), then the closing row.
extern const SLocaleDef garrLocales[];

// A translation file that could not be read, or a language that was not saved.
struct SLocaleFileProblem
{
    enum EKind
    {
        kNone,
        kUnreadable,   // the reader refused the file: fLine and fReason say why
        kWriteFailed,  // the host could not write the file
        kFileInTheWay, // a file the scan did not load holds the language's name
        kSharedFile,   // another language of the same code owns the file
        kNoFile,       // no file identifier for the language
        kNotKept,      // read, but parts the writer leaves out are named in fReason
    };
    EKind fKind = kNone;
    ELocale fLocale = 0;
    TXString fPath;
    int32_t fLine = 0; // 0 when the reason has no line
    TXString fReason;
    std::vector<TXString> fParts; // kNotKept: the kinds fReason names, each a part
};

// What the user changed in a language a save writes: the entries whose texts
// differ from what its file held (a record without a text counting as none),
// and whether its captions, category names or notes differ. An imported
// language is changed as a whole.
struct SLocaleChanges
{
    ELocale fLocale = 0;
    bool fImported = false;
    std::vector<TXString> fEntries;
    bool fCaptions = false;
    bool fClasses = false;
    bool fNotes = false;
};

// "FILE, line N: REASON" (the line only where there is one): a file's problem as alerts name it.
TXString DescribeFileProblem(const TXString& file, int32_t line, const TXString& reason);

class CLocalesManager
{
public:
    using LocalesMap = std::map<ELocale, SLocale>;
    // The name of the entry a translation item of that name belongs to, or
    // empty when it belongs to none.
    using EntryNameOf = std::function<TXString(const TXString&)>;

    virtual ~CLocalesManager() = default;

    // The language table.
    static uint32_t GetLocaleDefsCount();
    // `index` below GetLocaleDefsCount.
    static const SLocaleDef& GetLocaleDefAt(uint32_t index);
    // The first row of that value, or null.
    static const SLocaleDef* GetLocaleDef(ELocale locale);
    static bool IsValidLocale(ELocale locale);
    // The code of the language's row; empty for the base language or no row.
    static TXString GetLocaleCode(ELocale locale);

    bool IsLoaded(ELocale locale) const;
    // Creates nothing.
    bool HasLocaleData(ELocale locale, const TXString& name) const;
    // The entry's record, or null; creates nothing.
    const SLocaleData* FindLocaleData(ELocale locale, const TXString& name) const;
    // Gives every language's record of `oldName` to `newName` (a record the
    // new name had gives way); `keepOld` leaves a copy under the old name, for
    // another entry that still bears it.
    void CarryLocaleData(const TXString& oldName, const TXString& newName, bool keepOld);
    // In every language, the record of each `moves` first name goes to its
    // second name (taken out all at once, so names may trade places); a name
    // of `restored` gets the record its file held when it was read, or none.
    // A move without a record restores its second name so.
    void ReturnLocaleData(const std::vector<std::pair<TXString, TXString>>& moves,
                          const std::vector<TXString>& restored);
    // A language not loaded is made empty first, as are the records below.
    SLocale& GetLocale(ELocale locale);
    SLocaleData& GetLocaleData(ELocale locale, const TXString& name);
    // Empty captions when the language is not loaded; creates nothing.
    SLocaleInfo GetLocaleInfo(ELocale locale) const;
    // The base name when the category has no translation; creates nothing.
    TXString GetLocaleClass(ELocale locale, const TXString& baseName) const;
    void SetLocaleClass(ELocale locale, const TXString& baseName, const TXString& name);
    LocaleNotesMap& GetLocaleNotes(ELocale locale);
    void SetLocaleNotes(ELocale locale, const LocaleNotesMap& notes);

    // Forgets every language, then reads the translation files of the folder,
    // the first file of each language; a null folder loads nothing. With
    // `entryOf`, items are matched to entries as MatchEntryNames matches them,
    // and a save writes the file again only when a text changed.
    void LoadLocales(Quadrix::Filing::IFolderIdentifier* folder, const EntryNameOf& entryOf = {});
    // The files the last LoadLocales found but could not read.
    const std::vector<SLocaleFileProblem>& GetLoadProblems() const { return fLoadProblems; }

    // Writes the languages the user changed: one read from a file whose texts
    // differ from what was read, one imported, or one a lookup made that now
    // holds a text. Each goes to the file it was read from, else to its
    // standard name in the folder, never over a file the scan did not load, and
    // one language per code. The answer lists what was not written. Each file
    // is written under the folder's lock: `held` when the caller gives it (a
    // lock given but not held writes nothing, each file named with why it was
    // not taken), else one each file's set takes.
    std::vector<SLocaleFileProblem> SaveLocales(Quadrix::Filing::IFolderIdentifier* folder,
                                                QXFC::Tools::COutputLock* held = nullptr);
    // True when SaveLocales would write a file or tell a language it cannot.
    bool AnyToSave() const;
    // The same files added to `set`, to be put in place with its other files,
    // and those whose items were read under other spellings than their
    // entries' names, so that they name what the database written with them
    // names; the answer lists the languages that cannot be.
    std::vector<SLocaleFileProblem> SaveLocales(Quadrix::Filing::IFolderIdentifier* folder,
                                                QXFC::Tools::COutputSet& set) const;
    // The full paths of the files SaveLocales would write (`withDatabase`: the
    // set written with the database), and of those it would not write over
    // though they hold a language's name.
    std::vector<TXString> SaveTargets(Quadrix::Filing::IFolderIdentifier* folder, bool withDatabase) const;
    // What the user changed in each language SaveLocales would write.
    // `renamed`: entries renamed in the database (old name, new name); a
    // record that moved with its entry unchanged is no change of the language.
    std::vector<SLocaleChanges>
    ChangesToSave(const std::vector<std::pair<TXString, TXString>>& renamed = {}) const;
    // Writes one language to the file; false (and why in `problem`) when the
    // language is not loaded or the file could not be written.
    bool ExportLocale(ELocale locale, Quadrix::Filing::IFileIdentifier* file,
                      SLocaleFileProblem* problem = nullptr, QXFC::Tools::COutputLock* held = nullptr) const;
    // Reads a translation chosen by the user and stores it under every row of
    // its code; the last such row, or 0 when nothing was stored.
    ELocale ImportLocale(Quadrix::Filing::IFileIdentifier* file, SLocaleFileProblem* problem = nullptr,
                         const EntryNameOf& entryOf = {});
    // An item whose name is no entry's but belongs to one by `entryOf` (the
    // file spells it otherwise) is kept under the entry's name, unless another
    // item names that entry already: that one stays as the file spells it.
    // Both are noted in the language's fRespelled.
    static void MatchEntryNames(SLocale& locale, const EntryNameOf& entryOf);
    // True for the name (with its extension) of a translation file, of any code.
    static bool IsLocaleFileName(const TXString& fileName);

    const LocalesMap& GetLocales() const { return fLocales; }

private:
    friend class CLocalesSearchListener;

    // `respelled`: a language whose items were matched to entries under other
    // spellings is written too.
    bool ToBeSaved(const SLocale& locale, bool respelled = false) const;
    // A language to be written and its file.
    struct SPlannedFile
    {
        const SLocale* fLocale;
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> fFile;
    };
    // The files SaveLocales writes; `problems` takes the languages it cannot.
    std::vector<SPlannedFile> PlanSave(Quadrix::Filing::IFolderIdentifier* folder, bool respelled,
                                       std::vector<SLocaleFileProblem>& problems) const;

    LocalesMap fLocales;
    // The languages as the last LoadLocales read them.
    LocalesMap fAsRead;
    std::vector<SLocaleFileProblem> fLoadProblems;
    // Translation files the last scan met but did not load: code and full path.
    // A language of that code is not saved under its standard name beside them.
    std::vector<std::pair<TXString, TXString>> fPassedOver;
};
} // namespace KXFR::Data
