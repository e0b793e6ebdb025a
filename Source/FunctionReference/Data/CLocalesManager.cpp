/*
 * Keeps the loaded translations per language in fLocales, and in fAsRead a copy taken at the end
 * of LoadLocales that later comparisons treat as what each file held. Edits go through GetLocale
 * and GetLocaleData, which create empty records on demand, while the find and get-info methods
 * create nothing. A save starts with ToBeSaved, which decides per language whether anything
 * changed; PlanSave then picks one owner and one file per code and records the languages it cannot
 * write, and each SaveLocales either writes the planned files through ExportLocale or adds them to
 * the caller's output set. Import reads through CLocaleLoader and then re-keys items to entry
 * names with MatchEntryNames; CarryLocaleData, ReturnLocaleData and ChangesToSave follow entries
 * renamed in the database.
 */
#include "CLocalesManager.h"

#include "CLocaleLoader.h"
#include "CLocalesSearchListener.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/OutputSet.h"

#include <algorithm>
#include <optional>
#include <set>

namespace KXFR::Data
{
TXString DescribeFileProblem(const TXString& file, int32_t line, const TXString& reason)
{
    TXString text(file);
    if (line > 0) text << ", line " << line;
    text << ": " << reason;
    return text;
}

// An exact comparison, empty records included; PlanSave uses it to tell an import's copy under a
// second row of its code from a language that really differs.
bool SLocale::SameContent(const SLocale& other) const
{
    return fInfo == other.fInfo && fClasses == other.fClasses && fData == other.fData &&
           fNotes == other.fNotes;
}

namespace
{
// Only the texts count: the name and the number of params do not, so a record with three params
// whose descriptions are all empty is empty.
bool Empty(const SLocaleData& data)
{
    return data.fDescription.IsEmpty() && data.fResult.IsEmpty() &&
           std::all_of(data.fParams.begin(), data.fParams.end(),
                       [](const SDataParamLocale& p) { return p.fDescription.IsEmpty(); });
}

// Every record of `a` that holds a text is in `b` alike.
bool TextsIn(const LocaleDataMap& a, const LocaleDataMap& b)
{
    // Run in both directions by SameTexts, so a record present on one side only as an empty
    // placeholder (such as one GetLocaleData made for a lookup) makes no difference.
    return std::all_of(a.begin(), a.end(),
                       [&](const auto& entry)
                       {
                           if (Empty(entry.second)) return true;
                           const auto found = b.find(entry.first);
                           return found != b.end() && found->second == entry.second;
                       });
}
} // namespace

// Used for languages read from a file: unlike SameContent, records without text are ignored, so
// merely looking up an untranslated entry does not make the file count as changed.
bool SLocale::SameTexts(const SLocale& other) const
{
    return fInfo == other.fInfo && fClasses == other.fClasses && fNotes == other.fNotes &&
           TextsIn(fData, other.fData) && TextsIn(other.fData, fData);
}

bool SLocale::HasContent() const
{
    // Any category name or note counts even when its texts are empty; only entry records are
    // judged by Empty.
    if (!(fInfo == SLocaleInfo{}) || !fClasses.empty() || !fNotes.empty()) return true;
    return std::any_of(fData.begin(), fData.end(), [](const auto& entry) { return !Empty(entry.second); });
}

uint32_t CLocalesManager::GetLocaleDefsCount()
{
    // Worked out once on the first call, by walking the table up to the row whose name is null;
    // later calls reuse the number.
    static const uint32_t count = []
    {
        uint32_t n = 0;
        while (garrLocales[n].fName != nullptr)
            ++n;
        return n;
    }();
    return count;
}

const SLocaleDef& CLocalesManager::GetLocaleDefAt(uint32_t index)
{
    return garrLocales[index];
}

const SLocaleDef* CLocalesManager::GetLocaleDef(ELocale locale)
{
    // A linear scan in table order, so when two rows carry the same value the first one wins.
    for (uint32_t i = 0; i < GetLocaleDefsCount(); ++i)
        if (garrLocales[i].fLocale == locale) return &garrLocales[i];
    return nullptr;
}

bool CLocalesManager::IsValidLocale(ELocale locale)
{
    return GetLocaleDef(locale) != nullptr;
}

TXString CLocalesManager::GetLocaleCode(ELocale locale)
{
    const SLocaleDef* def = GetLocaleDef(locale);
    return def != nullptr ? TXString(def->fCode) : TXString();
}

bool CLocalesManager::IsLoaded(ELocale locale) const
{
    return fLocales.count(locale) != 0;
}

bool CLocalesManager::HasLocaleData(ELocale locale, const TXString& name) const
{
    return FindLocaleData(locale, name) != nullptr;
}

const SLocaleData* CLocalesManager::FindLocaleData(ELocale locale, const TXString& name) const
{
    const auto found = fLocales.find(locale);
    if (found == fLocales.end()) return nullptr;
    const auto data = found->second.fData.find(name);
    return data != found->second.fData.end() ? &data->second : nullptr;
}

void CLocalesManager::CarryLocaleData(const TXString& oldName, const TXString& newName, bool keepOld)
{
    for (auto& [locale, record] : fLocales)
    {
        LocaleDataMap& data = record.fData;
        const auto found = data.find(oldName);
        if (found == data.end()) continue;
        // Copied before the erase below, which would otherwise invalidate `found`; when the two
        // names are the same, the copy is what ends up stored.
        SLocaleData carried = found->second;
        carried.fName = newName;
        // With keepOld set, the old record stays as it was and only its copy is renamed.
        if (!keepOld) data.erase(found);
        // A record the new name had already (an untranslated look) gives way.
        data.erase(newName);
        data.emplace(newName, std::move(carried));
    }
}

// Works in three phases for each language: every move's source is taken out, the `restored` names
// are reset, and only then are the taken records placed, so that for {(A,B),(B,A)} both records
// leave before either arrives and they trade places.
void CLocalesManager::ReturnLocaleData(const std::vector<std::pair<TXString, TXString>>& moves,
                                       const std::vector<TXString>& restored)
{
    for (auto& [locale, record] : fLocales)
    {
        LocaleDataMap& data = record.fData;
        const auto read = fAsRead.find(locale);
        // Resets a name to its state at load: any current record is dropped, and a language that
        // fAsRead does not hold, or whose file lacked the name, keeps none.
        const auto restore = [&](const TXString& name)
        {
            data.erase(name);
            if (read == fAsRead.end()) return;
            const auto held = read->second.fData.find(name);
            if (held != read->second.fData.end()) data.emplace(held->first, held->second);
        };
        // The pointers lead into `moves`, which outlives this loop.
        std::vector<std::pair<const TXString*, std::optional<SLocaleData>>> taken;
        for (const auto& [from, to] : moves)
        {
            // Pushed even when the source has no record, so that the target is restored at the
            // last step instead of keeping a stale text.
            auto& [name, carried] = taken.emplace_back(&to, std::nullopt);
            const auto found = data.find(from);
            if (found == data.end()) continue;
            carried = std::move(found->second);
            carried->fName = *name;
            data.erase(found);
        }
        for (const TXString& name : restored)
            restore(name);
        for (auto& [name, carried] : taken)
        {
            if (!carried)
            {
                restore(*name);
                continue;
            }
            // emplace does not replace an existing key, so the target's current record is erased
            // first.
            data.erase(*name);
            data.emplace(*name, std::move(*carried));
        }
    }
}

// A language made here has only fLocale set by this code; everything else is default.
SLocale& CLocalesManager::GetLocale(ELocale locale)
{
    auto found = fLocales.find(locale);
    if (found == fLocales.end())
    {
        SLocale made;
        made.fLocale = locale;
        found = fLocales.emplace(locale, std::move(made)).first;
    }
    return found->second;
}

SLocaleData& CLocalesManager::GetLocaleData(ELocale locale, const TXString& name)
{
    LocaleDataMap& data = GetLocale(locale).fData;
    auto found = data.find(name);
    if (found == data.end())
    {
        SLocaleData made;
        made.fName = name;
        found = data.emplace(name, std::move(made)).first;
    }
    return found->second;
}

SLocaleInfo CLocalesManager::GetLocaleInfo(ELocale locale) const
{
    const auto found = fLocales.find(locale);
    return found != fLocales.end() ? found->second.fInfo : SLocaleInfo{};
}

TXString CLocalesManager::GetLocaleClass(ELocale locale, const TXString& baseName) const
{
    const auto found = fLocales.find(locale);
    if (found == fLocales.end()) return baseName;
    for (const SLocaleClassData& c : found->second.fClasses)
        if (c.fBaseName.CompareNoCase(baseName) == 0) return c.fName;
    return baseName;
}

void CLocalesManager::SetLocaleClass(ELocale locale, const TXString& baseName, const TXString& name)
{
    std::vector<SLocaleClassData>& classes = GetLocale(locale).fClasses;
    // Updates the first case-insensitive match and keeps that row's stored base spelling; a new
    // base name is appended.
    for (SLocaleClassData& c : classes)
        if (c.fBaseName.CompareNoCase(baseName) == 0)
        {
            c.fName = name;
            return;
        }
    classes.push_back({baseName, name});
}

LocaleNotesMap& CLocalesManager::GetLocaleNotes(ELocale locale)
{
    // Reading the notes through this method also creates the language when it is missing.
    return GetLocale(locale).fNotes;
}

void CLocalesManager::SetLocaleNotes(ELocale locale, const LocaleNotesMap& notes)
{
    GetLocale(locale).fNotes = notes;
}

namespace
{
// Writes a language into the scratch file of an output set; the problem met
// is kept in `failed` (when given), naming the scratch file.
QXFC::Tools::ScratchWriter LocaleWriter(const SLocale& locale, SLocaleFileProblem* failed = nullptr)
{
    // Captures the language by reference, so the set must run this writer while that record still
    // lives in fLocales. It writes to the set's scratch file, which is why any problem it reports
    // names the scratch path.
    return [&locale, failed](Quadrix::Filing::IFileIdentifier* scratch, TXString& cause)
    {
        SLocaleFileProblem problem;
        if (CLocaleLoader::WriteLocale(locale, CLocalesManager::GetLocaleCode(locale.fLocale), scratch,
                                       &problem))
            return true;
        cause = problem.fReason;
        if (failed != nullptr) *failed = problem;
        return false;
    };
}
} // namespace

bool CLocalesManager::ExportLocale(ELocale locale, Quadrix::Filing::IFileIdentifier* file,
                                   SLocaleFileProblem* problem, QXFC::Tools::COutputLock* held) const
{
    const auto found = fLocales.find(locale);
    if (found == fLocales.end()) return false;
    if (file == nullptr)
        return CLocaleLoader::WriteLocale(found->second, GetLocaleCode(locale), file, problem);
    // Written as a set of one: under its folder's lock, after what an
    // interrupted save or export left there is cleared.
    SLocaleFileProblem failed;
    // Preset so that a failure the writer never reports, such as the set failing to put the file
    // in place, still has a kind; a writer failure overwrites the whole record.
    failed.fKind = SLocaleFileProblem::kWriteFailed;
    // A lock not held: the set takes its own.
    QXFC::Tools::COutputLock own;
    // Built on every call but used only when the caller holds no lock.
    QXFC::Tools::COutputSet set(held != nullptr ? *held : own);
    set.Add(file, LocaleWriter(found->second, &failed));
    if (set.Commit()) return true;
    if (problem != nullptr)
    {
        *problem = failed;
        // Overwrites the writer's path and language, which name the scratch file, with those of
        // the target.
        problem->fLocale = locale;
        problem->fPath = CLocaleLoader::FullPath(file);
        // When the writer gave no reason, the reason is the set's first recorded cause.
        if (problem->fReason.IsEmpty()) problem->fReason = set.Problems().front().fCause;
    }
    return false;
}

ELocale CLocalesManager::ImportLocale(Quadrix::Filing::IFileIdentifier* file, SLocaleFileProblem* problem,
                                      const EntryNameOf& entryOf)
{
    // Returns the last row stored, so the loop below finds every row of that code by comparing
    // codes rather than values.
    const ELocale stored = CLocaleLoader(fLocales).LoadLocale(file, problem);
    // Only what this import stored (a code may store one file under two rows).
    if (stored != 0 && entryOf)
        for (auto& [locale, record] : fLocales)
            if (record.fOrigin == ELocaleOrigin::kImport &&
                GetLocaleCode(locale).CompareNoCase(GetLocaleCode(stored)) == 0)
                MatchEntryNames(record, entryOf);
    return stored;
}

void CLocalesManager::MatchEntryNames(SLocale& locale, const EntryNameOf& entryOf)
{
    // Example: entryOf maps "SUM" and "Total" both to "Sum". "SUM" equals its entry ignoring case,
    // so it goes into `named` and keeps its spelling; "Total" is then noted as unmatched and
    // stays. Without "SUM", "Total" would be re-keyed as "Sum".
    LocaleDataMap& data = locale.fData;
    // The entries an item names as they are (in any case) keep that item.
    std::map<TXString, TXString, CNoCaseLess> belongs; // item name -> entry name
    std::set<TXString, CNoCaseLess> named;
    for (const auto& [name, record] : data)
    {
        const TXString entry = entryOf(name);
        if (entry.IsEmpty()) continue;
        if (entry.CompareNoCase(name) == 0)
            named.insert(entry);
        else
            belongs.emplace(name, entry);
    }
    // Then the others, in the order of their names: the first to name an entry
    // takes it; a later one stays as it is, so nothing read is lost.
    for (const auto& [spelt, entry] : belongs)
    {
        const bool matched = named.insert(entry).second;
        // Every respelling is noted, matched or not; ToBeSaved looks only at the matched ones.
        locale.fRespelled.push_back({spelt, entry, matched});
        if (!matched) continue;
        auto found = data.find(spelt);
        SLocaleData record = std::move(found->second);
        data.erase(found);
        record.fName = entry;
        data.emplace(entry, std::move(record));
    }
}

bool CLocalesManager::IsLocaleFileName(const TXString& fileName)
{
    // For "name.code.xml" the base passed on is "name.code" and the extension "xml"; a name
    // without a dot is rejected, and the code found is not kept.
    const int32_t dot = fileName.ReverseFind('.', false);
    if (dot < 0) return false;
    TXString code;
    return CLocalesSearchListener::TranslationCode(fileName.Mid(0, static_cast<uint32_t>(dot)),
                                                   fileName.Mid(static_cast<uint32_t>(dot) + 1, UINT32_MAX),
                                                   code);
}

void CLocalesManager::LoadLocales(Quadrix::Filing::IFolderIdentifier* folder, const EntryNameOf& entryOf)
{
    fLocales.clear();
    fLoadProblems.clear();
    fPassedOver.clear();
    // Returns before the snapshot below, so a null folder leaves fAsRead as the previous load left
    // it.
    if (folder == nullptr) return;
    CLocalesSearchListener listener(*this);
    // The listener is a friend and fills this manager's maps directly as files are met.
    folder->EnumerateContents(&listener);
    // Matched before they count as read: a file is written again for a text
    // changed, not for the names matched.
    if (entryOf)
        for (auto& [locale, record] : fLocales)
            MatchEntryNames(record, entryOf);
    // A full copy of every language; from now on ToBeSaved and ChangesToSave compare against it.
    fAsRead = fLocales;
}

namespace
{
// Which of the languages sharing a code writes the file: the one read from it
// (or an import that replaced it), then the row an import answered, then the
// first language a lookup made and filled.
int OwnerRank(const SLocale& locale)
{
    // Example: a file language scores 3, an import without a path 2, a lookup-made language 1.
    if (!locale.fFilePath.IsEmpty()) return 3;
    return locale.fOrigin == ELocaleOrigin::kImport ? 2 : 1;
}

} // namespace

bool CLocalesManager::ToBeSaved(const SLocale& locale, bool respelled) const
{
    // Only the output-set save and SaveTargets with withDatabase pass `respelled`; a matched
    // respelling then forces a write even when no text changed.
    if (respelled && std::any_of(locale.fRespelled.begin(), locale.fRespelled.end(),
                                 [](const SLocaleRespelling& r) { return r.fMatched; }))
        return true;
    // Only what the user changed is written: a file read and left as it was
    // stays byte for byte; an import is the user's choice.
    switch (locale.fOrigin)
    {
    case ELocaleOrigin::kLookup:
        // A language a lookup made is saved only once some record, caption, category name or note
        // exists in it.
        return locale.HasContent();
    case ELocaleOrigin::kImport:
        return true;
    case ELocaleOrigin::kFile:
        break;
    }
    const auto read = fAsRead.find(locale.fLocale);
    // A file language without a snapshot counts as changed.
    return read == fAsRead.end() || !locale.SameTexts(read->second);
}

std::vector<CLocalesManager::SPlannedFile>
CLocalesManager::PlanSave(Quadrix::Filing::IFolderIdentifier* folder, bool respelled,
                          std::vector<SLocaleFileProblem>& problems) const
{
    std::vector<SPlannedFile> planned;
    const auto problem =
        [&](SLocaleFileProblem::EKind kind, ELocale locale, const TXString& path, const char* reason)
    {
        SLocaleFileProblem p;
        p.fKind = kind;
        p.fLocale = locale;
        p.fPath = path;
        p.fReason = reason;
        problems.push_back(p);
    };

    // Keyed by code ignoring case, so rows whose codes differ only in case share one file.
    std::map<TXString, const SLocale*, CNoCaseLess> owners;
    for (const auto& [locale, record] : fLocales)
    {
        const TXString code = GetLocaleCode(locale);
        // A language read from its file owns it even when it is not written.
        if (code.IsEmpty() || !(ToBeSaved(record, respelled) || record.fOrigin == ELocaleOrigin::kFile))
            continue;
        // operator[] inserts a null owner for a new code, which the test below takes on at once.
        const SLocale*& owner = owners[code];
        // Ascending values: a later import row takes over, a later lookup does not.
        if (owner == nullptr || OwnerRank(record) > OwnerRank(*owner) ||
            (OwnerRank(record) == 2 && OwnerRank(*owner) == 2))
            owner = &record;
    }

    for (const auto& [locale, record] : fLocales)
    {
        const TXString code = GetLocaleCode(locale);
        if (code.IsEmpty() || !ToBeSaved(record, respelled)) continue;
        // Every language that reaches this point took part in the first pass, so its code already
        // has an owner.
        const SLocale& owner = *owners[code];
        if (&owner == &record) continue;
        // An import stores one file under both rows of its code: the copy is no loss.
        if (!record.SameContent(owner))
            problem(SLocaleFileProblem::kSharedFile, locale, owner.fFilePath,
                    "another language of the same code is written to this file");
    }

    for (const auto& [code, owner] : owners)
    {
        if (!ToBeSaved(*owner, respelled)) continue;
        QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
        const TXString name = TXString(kLocaleFileBaseName) + "." + code + ".xml";
        // The code reads a zero result from the host calls as success.
        bool named = file.Query(Quadrix::Filing::IID_FileIdentifier) == 0;
        // A language read from a file writes back to that exact path; any other goes to the
        // standard name inside the folder.
        if (named && !owner->fFilePath.IsEmpty())
            named = file->SetFullPath(owner->fFilePath.GetCharPtr()) == 0;
        else if (named)
            named = folder != nullptr && file->SetFromFolder(folder, name.GetCharPtr()) == 0;
        if (!named)
        {
            // The host names no file it will not reach (a link leading out of
            // its folders, say): the alert names the one meant.
            TXString path = owner->fFilePath;
            if (path.IsEmpty())
            {
                // Rebuilds the meant path only for the alert: the folder's path, then a slash when
                // it lacks one, then the standard name; when the folder path cannot be had, just
                // the name.
                TXStringOut out(path);
                if (folder == nullptr || folder->GetFullPath(out) != 0) path.Clear();
                if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path << '/';
                path << name;
            }
            problem(SLocaleFileProblem::kNoFile, owner->fLocale, path,
                    "the host does not reach this file (a link leading out of its folders, say)");
            continue;
        }
        const TXString path = CLocaleLoader::FullPath(file);
        // A case-sensitive comparison: only a write back to the very path that was read skips the
        // guard below.
        if (path.Compare(owner->fFilePath) != 0)
        {
            // A new file: never over one the scan met and did not load, in any case of its name.
            bool exists = true;
            // Any file of the same code that the scan passed over blocks the new name, whatever
            // its path or the case of its name.
            const bool met = std::any_of(fPassedOver.begin(), fPassedOver.end(),
                                         [&, &code = code](const auto& passed)
                                         { return passed.first.CompareNoCase(code) == 0; });
            // A failed existence check counts as a file in the way, so nothing unknown is written
            // over.
            if (file->ExistsOnDisk(exists) != 0 || exists || met)
            {
                problem(SLocaleFileProblem::kFileInTheWay, owner->fLocale, path,
                        "a file the editor did not read has this name; it is left as it is");
                continue;
            }
        }
        planned.push_back({owner, file});
    }
    return planned;
}

std::vector<SLocaleFileProblem> CLocalesManager::SaveLocales(Quadrix::Filing::IFolderIdentifier* folder,
                                                             QXFC::Tools::COutputLock* held)
{
    std::vector<SLocaleFileProblem> problems;
    for (const SPlannedFile& planned : PlanSave(folder, false, problems))
    {
        SLocaleFileProblem failed;
        // A lock that is given but not held writes nothing: every planned file is reported with
        // the lock's own cause, or a fixed text when that is empty.
        if (held != nullptr && !held->Held())
        {
            // Taken by a set of its own, the lock would settle the folder under the caller's check.
            failed.fKind = SLocaleFileProblem::kWriteFailed;
            failed.fLocale = planned.fLocale->fLocale;
            failed.fPath = CLocaleLoader::FullPath(planned.fFile);
            failed.fReason = held->Problem().fCause.IsEmpty() ? TXString("its folder could not be locked")
                                                              : held->Problem().fCause;
            problems.push_back(failed);
        }
        else if (!ExportLocale(planned.fLocale->fLocale, planned.fFile, &failed, held))
            problems.push_back(failed);
    }
    return problems;
}

bool CLocalesManager::AnyToSave() const
{
    // Uses the same ToBeSaved test as PlanSave without respelling, so a language that would only
    // produce a problem counts as well.
    return std::any_of(fLocales.begin(), fLocales.end(),
                       [&](const auto& locale)
                       { return !GetLocaleCode(locale.first).IsEmpty() && ToBeSaved(locale.second); });
}

std::vector<SLocaleFileProblem> CLocalesManager::SaveLocales(Quadrix::Filing::IFolderIdentifier* folder,
                                                             QXFC::Tools::COutputSet& set) const
{
    std::vector<SLocaleFileProblem> problems;
    // No problem record is passed to the writers here, so write failures surface only through the
    // caller's set.
    for (const SPlannedFile& planned : PlanSave(folder, true, problems))
        set.Add(planned.fFile, LocaleWriter(*planned.fLocale));
    return problems;
}

std::vector<TXString> CLocalesManager::SaveTargets(Quadrix::Filing::IFolderIdentifier* folder,
                                                   bool withDatabase) const
{
    std::vector<SLocaleFileProblem> problems;
    std::vector<TXString> paths;
    // Runs the same plan without writing; of its problems only files in the way add a path, and
    // shared or unreached files add none.
    for (const SPlannedFile& planned : PlanSave(folder, withDatabase, problems))
        paths.push_back(CLocaleLoader::FullPath(planned.fFile));
    for (const SLocaleFileProblem& problem : problems)
        if (problem.fKind == SLocaleFileProblem::kFileInTheWay) paths.push_back(problem.fPath);
    return paths;
}

namespace
{
bool SameEntryTexts(const SLocaleData* a, const SLocaleData* b)
{
    // Two nulls are equal and a single null differs; names are not compared, so a record that
    // moved unchanged to a new name compares equal.
    if (a == nullptr || b == nullptr) return a == b;
    return a->fDescription == b->fDescription && a->fResult == b->fResult && a->fParams == b->fParams;
}

// The record of that name when it holds a text.
const SLocaleData* LocaleTextOf(const LocaleDataMap& data, const TXString& name)
{
    const auto found = data.find(name);
    return found != data.end() && !Empty(found->second) ? &found->second : nullptr;
}
} // namespace

std::vector<SLocaleChanges>
CLocalesManager::ChangesToSave(const std::vector<std::pair<TXString, TXString>>& renamed) const
{
    std::map<TXString, TXString, CNoCaseLess> oldNames; // new name -> old name
    std::set<TXString, CNoCaseLess> movedAway;
    // Example: renamed {("Old","New")} compares the current "New" with the read "Old", and skips
    // "Old" itself when it no longer holds a text.
    for (const auto& [was, now] : renamed)
    {
        oldNames[now] = was;
        movedAway.insert(was);
    }
    // Stands in as the read state of a language that fAsRead lacks, so all of its texts count as
    // changes.
    static const SLocale kNone;
    std::vector<SLocaleChanges> all;
    for (const auto& [locale, record] : fLocales)
    {
        if (GetLocaleCode(locale).IsEmpty() || !ToBeSaved(record)) continue;
        SLocaleChanges changes;
        changes.fLocale = locale;
        if (record.fOrigin == ELocaleOrigin::kImport)
        {
            // An import lists no entries: the whole language counts as changed.
            changes.fImported = true;
            all.push_back(changes);
            continue;
        }
        const auto found = fAsRead.find(locale);
        const SLocale& read = found != fAsRead.end() ? found->second : kNone;
        // The union of current and read names, ignoring case, so a record that was dropped shows
        // up too.
        std::set<TXString, CNoCaseLess> names;
        for (const auto& entry : record.fData)
            names.insert(entry.first);
        for (const auto& entry : read.fData)
            names.insert(entry.first);
        for (const TXString& name : names)
        {
            // A record holding no text compares as absent on either side, so an empty placeholder
            // is not reported as a change.
            const SLocaleData* now = LocaleTextOf(record.fData, name);
            // A record gone with its entry's new name is compared there.
            if (now == nullptr && movedAway.count(name) != 0) continue;
            const auto old = oldNames.find(name);
            const SLocaleData* then = LocaleTextOf(read.fData, old != oldNames.end() ? old->second : name);
            if (!SameEntryTexts(now, then)) changes.fEntries.push_back(name);
        }
        // Captions, category names and notes are compared exactly, with no allowance for renames.
        changes.fCaptions = !(record.fInfo == read.fInfo);
        changes.fClasses = !(record.fClasses == read.fClasses);
        changes.fNotes = !(record.fNotes == read.fNotes);
        all.push_back(changes);
    }
    return all;
}
} // namespace KXFR::Data
