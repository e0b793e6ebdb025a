// The reference database: the entries of "Kestrin Reference.xml", each parsed
// from its element on first use, the documentation notes, the translations,
// and the script functions host extensions add. The editor adds, finds, sorts
// and switches languages through it; the exporters work on sorted copies.
#pragma once

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CLocalesManager.h"
#include "FunctionReference/Data/CommandIdentity.h"
#include "FunctionReference/Data/NameRefusal.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Framework/Tools/XMLNodeRef.h"
#include "Quadrix/FilingInterfaces.h"
#include "Quadrix/UIInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace QXFC::Tools
{
class COutputSet;
}

namespace KXFR::Data
{
enum EItemsProviderSort : int32_t
{
    kSortByID = 0,
    kSortByName = 1,
    kSortByCategory = 2,
    kSortByDetails = 3,
    kSortByCategoryThenName = 4,
    kSortByVersion = 5,    // descending
    kSortByOldVersion = 6, // descending
};

struct SNote
{
    TXString fTag;
    TXString fText;
    TXString fComment;

    bool operator==(const SNote&) const = default;
};

// Why the database file could not be read or written: its path, the line (0
// when none is known) and the reason.
struct SReadError
{
    TXString fFile;
    int32_t fLine = 0;
    TXString fReason;

    bool IsSet() const { return fReason.GetLength() != 0; }
};

// What the entries hold that the database file does not.
struct SDatabaseChanges
{
    // The name the file holds, and the entry's name now.
    std::vector<std::pair<TXString, TXString>> fRenamed;
    std::vector<TXString> fAdded;
    // Entries of the file, not renamed, whose other fields changed.
    std::vector<TXString> fChanged;
    bool fNotes = false;
    // Not changes of the user's: names the file spells otherwise than the
    // entries hold them once cleaned (as read, and as a save writes them).
    std::vector<std::pair<TXString, TXString>> fRespelled;

    bool Any() const { return !fRenamed.empty() || !fAdded.empty() || !fChanged.empty() || fNotes; }
};

class CItemsProvider
{
public:
    // One entry: parsed from its element on first use.
    struct SItemPieceData
    {
        explicit SItemPieceData(CLocalesManager& locales) : fData(locales), fLocales(&locales) {}
        // The loaded flag and the entry, not the element.
        SItemPieceData(const SItemPieceData& other, CLocalesManager& locales);

        bool fLoaded = false;
        CItemData fData;
        QXFC::Tools::XMLNodeRef fNode; // empty for entries not read from the file
        CLocalesManager* fLocales;
    };
    using NotesMap = std::map<TXString, SNote, CNoCaseLess>;

    // "No entry" where an entry index is asked for.
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

    CItemsProvider();
    // Copies parse every slot of the source first: a copy never holds entries
    // reduced to their names.
    CItemsProvider(const CItemsProvider& other);
    CItemsProvider& operator=(const CItemsProvider& other);
    virtual ~CItemsProvider();

    void Clear();

    QXCOMPtr<Quadrix::Filing::IFileIdentifier> GetFileID() const { return fFile; }
    void SetFileID(Quadrix::Filing::IFileIdentifier* file);

    std::size_t GetItemsCount() const { return fSlots.size(); }
    // `index` below the count.
    CItemData& GetItemData(std::size_t index);
    void SetItemData(std::size_t index, const CItemData& entry);
    void EnsureLoaded(SItemPieceData& slot) const;

    // Answers true and does nothing else.
    bool Validate(Quadrix::UI::IInfoBar* infoBar, bool flag);
    // Reads the database file, then adds the host extensions' functions. False
    // when the file could not be read (GetReadError says why); a file that is
    // there but unreadable is never replaced, and a new empty database is
    // written only where no file exists.
    bool Load(Quadrix::UI::IInfoBar* infoBar);
    const SReadError& GetReadError() const { return fReadError; }

    std::size_t AddItem(const TXString& name);
    std::size_t AddItem(const TXString& name, const CItemData& entry);
    // A new entry of a name that is cleaned and free already, taken as it is.
    std::size_t AddNamedItem(const TXString& cleaned);
    // Cleaned, then made free with a number after it.
    void ValidateName(TXString& name, bool upperFirst) const;
    // Trimmed and cleaned as an entry cleans its name.
    TXString CleanName(const TXString& name, bool upperFirst) const;
    // Whether the cleaned name may be given to entry `except` (none: a new
    // entry); `other` is the entry's name that has it already.
    ENameRefusal CheckName(const TXString& cleaned, std::size_t except, TXString& other) const;
    // Whether a script could call an entry of the cleaned name at all, whatever
    // the other entries: not when it is empty (kNoLetter) or a script word
    // (kKeyword). CheckName asks it first; the exports ask it of every entry.
    static ENameRefusal CheckCallableName(const TXString& cleaned);
    // The names that differ only in letter case, a list per name holding each
    // spelling once; a name no other spelling shares is in none.
    std::vector<std::vector<TXString>> CaseTwins() const;
    // Entry `index` was renamed: its translations in every loaded language go
    // with it (copied when another entry still has the old name).
    void CarryTranslations(std::size_t index, const TXString& oldName, const TXString& newName);
    // The entry a translation item belongs to: the one it names ignoring case,
    // else the one it names once cleaned as the reader cleans the database's
    // names (a file's "StraßenName" is the entry StraenName); empty for none.
    // Answers over the entries as they are when it is made, while the database lives.
    CLocalesManager::EntryNameOf TranslationEntries() const;
    // The first entry of that name ignoring case, or -1.
    int32_t FindItem(const TXString& name) const;
    // Parses every entry, then orders them stably, the name (then the list
    // order) deciding between equals; an order above 6 keeps the order.
    void Sort(int32_t order);
    // Every entry parsed, in the order Sort would give them from the list's
    // present order; the list keeps its own.
    std::vector<const CItemData*> SortedEntries(int32_t order) const;

    bool ActivateLocale(ELocale locale);
    ELocale GetActiveLocale() const { return fActiveLocale; }
    CLocalesManager& GetLocalesManager() { return fLocales; }
    const CLocalesManager& GetLocalesManager() const { return fLocales; }
    const NotesMap& GetNotes() const { return fNotes; }
    NotesMap& GetNotesForEdit() { return fNotes; }

    // The host extensions' script functions, as entries provided by extensions.
    void LoadQXCOMKXExtensions();

    // The entries compared with the elements they were read from (an entry
    // never used is as the file holds it). An entry edited back to what the
    // file holds gets the file's change stamp back too.
    SDatabaseChanges DatabaseChanges();
    // What the file as read holds that a save does not write again, each kind a
    // part ("<Extra> in <Item> (2 times)", "a comment..."); none when nothing is
    // left out.
    std::vector<TXString> PartsLeftOutBySave() const;
    // The database file is not to take `changes`: the translations go back
    // under the names the file holds. A renamed entry's go back to its old
    // name; under a name the file lacks (a new entry's, a renamed one's new
    // name) a language keeps what its file held when it was read, or nothing.
    void KeepTranslationsToTheFile(const SDatabaseChanges& changes);

    // The writer.
    bool CanSave() const;
    // Parses every entry first; false, with the old file kept, when the host
    // could not write the file (GetWriteError says which and why).
    bool Save(Quadrix::UI::IInfoBar* infoBar);
    const SReadError& GetWriteError() const { return fWriteError; }
    // The database file as Save writes it, added to `set` to be put in place
    // with the set's other files; false, with GetWriteError saying why, when
    // the document could not be made. After the set is put in place,
    // SavedWithSet makes it the file the entries are compared with.
    bool SaveWith(QXFC::Tools::COutputSet& set, Quadrix::UI::IInfoBar* infoBar);
    void SavedWithSet();
    // The element written, or none.
    QXFC::Tools::XMLNodeRef SaveItem(Quadrix::Filing::IXMLFileNode* root, SItemPieceData& slot);
    static void Use_LF_LineEndings(TXString& text);
    static void Use_CR_LF_LineEndings(TXString& text);

    // The child of that name; created when missing and `create` is set. False
    // when there is none to give (and for a null element).
    static bool GetDataNode(const char* name, Quadrix::Filing::IXMLFileNode* element, bool create,
                            QXFC::Tools::XMLNodeRef& child);

private:
    // Names the entry an element holds; false for one without a name.
    static bool NameOfItem(Quadrix::Filing::IXMLFileNode& element, TXString& name);
    void LoadItem(SItemPieceData& slot) const;
    // Writes the whole database into a new document, kept in fComposed; false
    // when the host gave none.
    bool Compose(Quadrix::UI::IInfoBar* infoBar);
    // The composed document is now the file's.
    void AdoptComposed();
    void ReadNote(Quadrix::Filing::IXMLFileNode& element);
    void NoteReadError(const TXString& reason, int32_t line = 0);
    void CopyFrom(const CItemsProvider& other);

    std::vector<std::unique_ptr<SItemPieceData>> fSlots;
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> fFile;
    QXCOMPtr<Quadrix::Filing::IXMLFile> fDocument;
    NotesMap fNotes;
    NotesMap fNotesAsRead;
    // A document Compose wrote, with the element of each entry (none for an
    // extension's), until it is adopted.
    QXCOMPtr<Quadrix::Filing::IXMLFile> fComposed;
    std::vector<QXFC::Tools::XMLNodeRef> fComposedItems;
    CLocalesManager fLocales;
    ELocale fActiveLocale = 0;
    SReadError fReadError;
    SReadError fWriteError;
};
} // namespace KXFR::Data
