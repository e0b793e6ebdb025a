/*
 * Keeps a function-reference database read from an XML file whose root must be named kRootName.
 * Load records each readable "Item" element as a slot holding only its cleaned name and a counted
 * reference to its element, and reads each "Note" into fNotes. EnsureLoaded parses a slot's
 * remaining fields on first use through LoadItem, which dispatches each child element through the
 * kFields table. Entry names are compared ignoring case throughout, and renames and additions are
 * passed to the locales manager so translations follow them. DatabaseChanges re-reads parsed slots
 * from their elements to tell what changed since the file was read, and every entry is kept on the
 * active locale.
 */
#include "CItemsProvider.h"

#include "FunctionReference/Data/CFunctionFilter.h"
#include "FunctionReference/Data/CItemUtils.h"

#include "Framework/Base/TXStringOut.h"
#include "FunctionReference/Data/QuarterSteps.h"
#include "FunctionReference/Data/XMLReading.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Tools/LanguageKeywords.h"
#include "Framework/Tools/TXStringExt.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace KXFR::Data
{
using Quadrix::Filing::IXMLFileNode;
using QXFC::Tools::TakeXMLNode;
using QXFC::Tools::XMLNodeRef;

namespace
{
// Compared with case in Load, used as the root of a newly created file, and quoted in the message
// about a wrong root.
constexpr const char* kRootName = "KestrinReference";
constexpr short kStrings = 11001;

// Loads string `index` of the host string list kStrings, passing kEmptyAllowed to the load.
TXString HostText(short index)
{
    TXString text;
    text.Load(kStrings, index, kEmptyAllowed);
    return text;
}

// Only "True", in any case, counts; every other text, including an empty one, reads as false.
bool IsTrue(const TXString& value)
{
    return value.CompareNoCase("True") == 0;
}

// The fields of an "Item", by element name (looked up as written).
using FieldReader = void (*)(CItemData&, IXMLFileNode&, const TXString&);
// Pairs an element name with the function that stores its text in an entry; the reader also gets
// the element itself so it can read attributes.
struct SField
{
    const char* element;
    FieldReader read;
};

// Adds one parameter, in document order, for each child named "Param" ignoring case, and skips
// every other child. A missing Name leaves the name empty, and the description gets LF line
// endings only when it was read.
void ReadParams(CItemData& entry, IXMLFileNode& params)
{
    XMLNodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return params.GetFirstChildNode(out); });
    while (child)
    {
        if (XMLReading::NameOf(*child).CompareNoCase("Param") == 0)
        {
            SItemParam param;
            XMLNodeRef part;
            if (CItemsProvider::GetDataNode("Name", child.get(), false, part))
                XMLReading::ValueOf(*part, param.fName);
            // An unreadable or missing type reads as an unrecognised one.
            TXString type;
            if (CItemsProvider::GetDataNode("Type", child.get(), false, part))
                XMLReading::ValueOf(*part, type);
            param.fType = CItemUtils::DecodePascalType(type, false);
            if (CItemsProvider::GetDataNode("Desc", child.get(), false, part) &&
                XMLReading::ValueOf(*part, param.fDescription))
                CItemsProvider::Use_LF_LineEndings(param.fDescription);
            entry.AddParam(std::move(param));
        }
        // The next sibling is asked of a raw pointer taken before `child` is reassigned, since the
        // lambda runs while `child` is being replaced.
        IXMLFileNode* current = child.get();
        child = TakeXMLNode([&](IXMLFileNode** out) { return current->GetNextSiblingNode(out); });
    }
}

// Searched by FieldNamed; an element's index here is also its slot in the `seen` arrays of
// LoadItem and PartsLeftOutBySave, which are sized by kFieldCount.
const SField kFields[] = {
    {"Name", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetName(v); }},
    {"ChangedDate", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetChangedDate(SDateTime(v)); }},
    {"Version", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetVersion(v); }},
    {"OldVersion",
     [](CItemData& e, IXMLFileNode& node, const TXString& v)
     {
         e.SetOldVersion(v);
         TXString mode;
         TXStringOut out(mode);
         // When the Mode attribute cannot be read, the old version mode keeps its value; a Mode
         // other than AsWarning or AsError, ignoring case, gives kOldVersionPlain.
         if (node.GetNodeAttributeValue("Mode", out) != 0) return;
         e.SetOldVersionMode(mode.CompareNoCase("AsWarning") == 0 ? kOldVersionWarning
                             : mode.CompareNoCase("AsError") == 0 ? kOldVersionError
                                                                  : kOldVersionPlain);
     }},
    {"Category", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetCategory(v); }},
    {"CategorySecondary", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetCategorySecondary(v); }},
    {"Type",
     [](CItemData& e, IXMLFileNode&, const TXString& v)
     {
         // Any value other than Function or Constant, ignoring case, makes the entry a procedure.
         e.SetType(v.CompareNoCase("Function") == 0   ? kEntryFunction
                   : v.CompareNoCase("Constant") == 0 ? kEntryConstant
                                                      : kEntryProcedure);
     }},
    {"ReturnType", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetReturnType(v); }},
    {"Description", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetDescription(v); }},
    {"ShortDesc", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetShortDescription(v); }},
    {"Result", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetResultInfo(v); }},
    {"SeeAlso", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetSeeAlso(v); }},
    {"Comments", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetComments(v); }},
    {"Example", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetExample(v); }},
    {"ID", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetID(v); }},
    {"IDName", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetIDName(v); }},
    {"IDOverride", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetIDOverride(v); }},
    {"SpecialOverride", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetSpecialOverride(v); }},
    {"InternalFunctionName",
     [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetInternalFunctionName(v); }},
    {"ModernName", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetModernName(v); }},
    {"Implemented", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetImplemented(IsTrue(v)); }},
    {"UseRoutineSelector",
     [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetUseRoutineSelector(v); }},
    {"ImplementationDetails",
     [](CItemData& e, IXMLFileNode&, const TXString& v)
     {
         // Compared with case, as the writer spells them.
         e.SetImplementationDetails(v.Compare("Criteria") == 0  ? kImplementationCriteria
                                    : v.Compare("Special") == 0 ? kImplementationSpecial
                                                                : kImplementationNormal);
     }},
    {"LowLevel", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetLowLevel(IsTrue(v)); }},
    {"ExcessiveAbbreviation",
     [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetExcessiveAbbreviation(IsTrue(v)); }},
    {"Placement3D", [](CItemData& e, IXMLFileNode&, const TXString& v) { e.Set3DPlacement(IsTrue(v)); }},
    {"DocumentationNeedsAttention",
     [](CItemData& e, IXMLFileNode&, const TXString& v) { e.SetDocumentationNeedsAttention(IsTrue(v)); }},
};
constexpr std::size_t kFieldCount = std::size(kFields);

// The field an element of that name fills (names compared as written), or
// kFieldCount. Lengths are compared first: most names differ in length.
std::size_t FieldNamed(const TXString& name)
{
    // Byte lengths of every element name, computed once on the first call.
    static const auto lengths = []
    {
        std::array<std::size_t, kFieldCount> all{};
        for (std::size_t f = 0; f < kFieldCount; ++f)
            all[f] = std::strlen(kFields[f].element);
        return all;
    }();
    const char* text = name.GetCharPtr();
    const std::size_t length = std::strlen(text);
    for (std::size_t f = 0; f < kFieldCount; ++f)
        if (lengths[f] == length && std::memcmp(text, kFields[f].element, length) == 0) return f;
    return kFieldCount;
}
} // namespace

// The copy is bound to `locales` and takes the other's loaded flag and data but no element, so it
// is never parsed again; fData is built on `locales` first and then assigned.
CItemsProvider::SItemPieceData::SItemPieceData(const SItemPieceData& other, CLocalesManager& locales)
    : fLoaded(other.fLoaded), fData(locales), fLocales(&locales)
{
    fData = other.fData;
}

// Asks the host for a file identifier and an XML document; if either is not given, Load ends with
// a read error.
CItemsProvider::CItemsProvider()
{
    fFile.Query(Quadrix::Filing::IID_FileIdentifier);
    fDocument.Query(Quadrix::Filing::IID_XMLFile);
}

CItemsProvider::CItemsProvider(const CItemsProvider& other)
{
    CopyFrom(other);
}

CItemsProvider& CItemsProvider::operator=(const CItemsProvider& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

CItemsProvider::~CItemsProvider()
{
    Clear();
}

// Clears first, so assignment replaces every slot and note; the file and document objects are
// assigned from `other`, not created anew.
void CItemsProvider::CopyFrom(const CItemsProvider& other)
{
    Clear();
    fActiveLocale = other.fActiveLocale;
    fLocales = other.fLocales;
    fFile = other.fFile;
    fDocument = other.fDocument;
    fNotes = other.fNotes;
    fReadError = other.fReadError;
    for (const auto& slot : other.fSlots)
    {
        // The source slot is parsed first, because the copy carries no element and could not parse
        // itself later.
        other.EnsureLoaded(*slot);
        auto copy = std::make_unique<SItemPieceData>(*slot, fLocales);
        copy->fData.SetActiveLocale(fActiveLocale);
        fSlots.push_back(std::move(copy));
    }
}

// Leaves the read error, fNotesAsRead and the file and document objects as they are.
void CItemsProvider::Clear()
{
    fSlots.clear();
    fNotes.clear();
}

void CItemsProvider::SetFileID(Quadrix::Filing::IFileIdentifier* file)
{
    fFile = file;
}

// `index` is not checked; the slot is parsed on first access.
CItemData& CItemsProvider::GetItemData(std::size_t index)
{
    EnsureLoaded(*fSlots[index]);
    return fSlots[index]->fData;
}

void CItemsProvider::SetItemData(std::size_t index, const CItemData& entry)
{
    // Parsed or not, the slot holds this entry now: its element is not read over it.
    fSlots[index]->fLoaded = true;
    fSlots[index]->fData = entry;
    fSlots[index]->fData.SetActiveLocale(fActiveLocale);
}

// A slot without an element, whether added or from an extension, is only marked parsed. The active
// locale is applied again on every call.
void CItemsProvider::EnsureLoaded(SItemPieceData& slot) const
{
    if (!slot.fLoaded)
    {
        if (slot.fNode) LoadItem(slot);
        slot.fLoaded = true;
    }
    slot.fData.SetActiveLocale(fActiveLocale);
}

// Only the changed date, type, implementation details and parameters are reset; every other field
// keeps its value when its element is missing, such as the name Load set from the file.
void CItemsProvider::LoadItem(SItemPieceData& slot) const
{
    CItemData& entry = slot.fData;
    // Fields that a missing child resets rather than leaves.
    entry.SetChangedDate(SDateTime(TXString()));
    entry.SetType(kEntryProcedure);
    entry.SetImplementationDetails(kImplementationNormal);
    entry.ClearParams();
    // One pass over the children, the first of each name counting, as the
    // host's lookup by name would find it.
    bool seen[kFieldCount] = {};
    bool seenParams = false;
    TXString name, value; // their buffers serve every child
    XMLNodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return slot.fNode->GetFirstChildNode(out); });
    while (child)
    {
        XMLReading::NameOf(*child, name);
        // "Params" is matched with case, and only the first such child is read.
        if (!seenParams && name.Compare("Params") == 0)
        {
            seenParams = true;
            ReadParams(entry, *child);
        }
        else if (const std::size_t f = FieldNamed(name); f < kFieldCount && !seen[f])
        {
            seen[f] = true;
            // A child whose value cannot be read still marks its field as seen, so a later element
            // of that name is not used either.
            if (XMLReading::ValueOf(*child, value)) kFields[f].read(entry, *child, value);
        }
        IXMLFileNode* current = child.get();
        child = TakeXMLNode([&](IXMLFileNode** out) { return current->GetNextSiblingNode(out); });
    }
}

// `child` is emptied first, so on false it is always empty; with `create`, a missing child is
// created and returned.
bool CItemsProvider::GetDataNode(const char* name, IXMLFileNode* element, bool create, XMLNodeRef& child)
{
    child.reset();
    if (element == nullptr) return false;
    child = TakeXMLNode([&](IXMLFileNode** out) { return element->FindChildNode(name, out); });
    if (!child && create)
        child = TakeXMLNode([&](IXMLFileNode** out) { return element->CreateChildNode(name, out); });
    return child != nullptr;
}

bool CItemsProvider::Validate(Quadrix::UI::IInfoBar*, bool)
{
    // Accepts every database.
    return true;
}

// Replaces any earlier error, so only the latest is kept; the file path is filled in only when a
// file is set.
void CItemsProvider::NoteReadError(const TXString& reason, int32_t line)
{
    fReadError = {};
    fReadError.fLine = line;
    if (fFile)
    {
        TXStringOut out(fReadError.fFile);
        fFile->GetFileFullPath(out);
    }
    fReadError.fReason = reason;
}

// Starts from nothing, so a failed load leaves no entries or notes. The body runs in a lambda so
// that each failure can return early while the closing steps after it still run.
bool CItemsProvider::Load(Quadrix::UI::IInfoBar* infoBar)
{
    fSlots.clear();
    fNotes.clear();
    fReadError = {};
    bool result = false;
    [&]
    {
        if (!fDocument || !fFile)
        {
            NoteReadError("the host offers no XML documents or files");
            return;
        }
        // A zero result means success for the host's document calls here.
        bool read = fDocument->ReadFile(fFile) == 0;
        if (!read)
        {
            bool exists = true;
            // `exists` starts true, so when the host cannot tell, no new file is made over one
            // that may be there.
            fFile->ExistsOnDisk(exists);
            // Only where there is no file does a new, empty database take its place.
            if (!exists && fDocument->CreateNew(kRootName) == 0)
            {
                fDocument->SetFeatures(true, true);
                // The new document is written and then read back, so the loaded document is the
                // one on disk.
                read = fDocument->WriteFile(fFile, 0) == 0 && fDocument->ReadFile(fFile) == 0;
            }
        }
        if (!read)
        {
            TXString file, reason;
            int32_t line = 0;
            TXStringOut fileOut(file), reasonOut(reason);
            // The host's own error is kept when it gives a reason; otherwise a generic reason is
            // noted.
            if (fDocument->GetLastError(fileOut, line, reasonOut) == 0 && reason.GetLength() != 0)
                fReadError = {file, line, reason};
            else
                NoteReadError("the file cannot be read");
            // A host error without a file name is noted again with this provider's path, keeping
            // its reason and line.
            if (fReadError.fFile.GetLength() == 0)
            {
                const SReadError known = fReadError;
                NoteReadError(known.fReason, known.fLine);
            }
            return;
        }
        XMLNodeRef root = TakeXMLNode([&](IXMLFileNode** out) { return fDocument->GetRootNode(out); });
        if (!root)
        {
            NoteReadError("the document has no root element");
            return;
        }
        const TXString rootName = XMLReading::NameOf(*root);
        if (rootName.Compare(kRootName) != 0)
        {
            NoteReadError(TXString("the root element is \"") + rootName + "\", not \"" + kRootName + "\"");
            return;
        }
        // Children are counted only when progress is shown, and the range derived from that count;
        // with no info bar the range stays 0.
        int16_t range = 0;
        if (infoBar != nullptr)
        {
            std::size_t count = 0;
            XMLNodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return root->GetFirstChildNode(out); });
            for (; child; ++count)
            {
                IXMLFileNode* current = child.get();
                child = TakeXMLNode([&](IXMLFileNode** out) { return current->GetNextSiblingNode(out); });
            }
            range = QuarterRange(count);
            infoBar->StartProgress(HostText(41).GetCharPtr(), range);
        }
        std::size_t index = 0;
        XMLNodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return root->GetFirstChildNode(out); });
        for (; child; ++index)
        {
            StepEveryFourth(infoBar, index, range);
            const TXString name = XMLReading::NameOf(*child);
            // Elements are matched ignoring case here; an Item whose Name cannot be read is
            // dropped, and other elements are skipped.
            if (name.CompareNoCase("Item") == 0)
            {
                TXString value;
                if (NameOfItem(*child, value))
                {
                    auto slot = std::make_unique<SItemPieceData>(fLocales);
                    slot->fData.SetName(value);
                    slot->fData.SetActiveLocale(fActiveLocale);
                    IXMLFileNode* element = child.get();
                    // The extra reference balances the one `child` gives up when it moves on, so
                    // the slot owns a reference of its own.
                    element->AddRef();
                    slot->fNode.reset(element);
                    fSlots.push_back(std::move(slot));
                }
            }
            else if (name.CompareNoCase("Note") == 0)
                ReadNote(*child);
            IXMLFileNode* current = child.get();
            child = TakeXMLNode([&](IXMLFileNode** out) { return current->GetNextSiblingNode(out); });
        }
        result = true;
    }();
    // The notes as read, against which DatabaseChanges tells whether the notes were edited.
    fNotesAsRead = fNotes;
    // Runs even after a failed load, and before progress ends.
    LoadQXCOMKXExtensions();
    if (infoBar != nullptr) infoBar->EndProgress();
    return result;
}

// True only when a Name child exists and its value is read; `name` holds the raw text, not the
// cleaned one.
bool CItemsProvider::NameOfItem(IXMLFileNode& element, TXString& name)
{
    XMLNodeRef node;
    return GetDataNode("Name", &element, false, node) && XMLReading::ValueOf(*node, name);
}

// Sorts each slot into one change list. A slot without an element is added unless an extension
// provides it, and an unparsed slot can differ only in spelling. A parsed slot is parsed anew from
// its element and compared. Where SetName turns the file's raw Name into a different text, the
// pair of raw and cleaned names is listed as respelled, not renamed.
SDatabaseChanges CItemsProvider::DatabaseChanges()
{
    SDatabaseChanges changes;
    for (const auto& slot : fSlots)
    {
        CItemData& entry = slot->fData;
        if (!slot->fNode)
        {
            if (!entry.GetProvidedByExtension()) changes.fAdded.push_back(entry.GetName());
            continue;
        }
        TXString name;
        NameOfItem(*slot->fNode, name);
        // An entry never parsed is as the file holds it.
        if (!slot->fLoaded)
        {
            if (!(name == entry.GetName())) changes.fRespelled.emplace_back(name, entry.GetName());
            continue;
        }
        // A scratch slot on the same element; it starts with the file's raw name, which LoadItem's
        // Name field then replaces with the cleaned one.
        SItemPieceData read(fLocales);
        // The raw pointer is adopted and then AddRef'd, so the release when `read` is destroyed
        // balances this reference and the slot keeps its own.
        read.fNode.reset(slot->fNode.get());
        read.fNode->AddRef();
        read.fData.SetName(name);
        LoadItem(read);
        // A name that differs after parsing means the entry was renamed, and its content is not
        // compared.
        if (!(read.fData.GetName() == entry.GetName()))
        {
            changes.fRenamed.emplace_back(read.fData.GetName(), entry.GetName());
            continue;
        }
        if (!(name == entry.GetName())) changes.fRespelled.emplace_back(name, entry.GetName());
        // When nothing else differs, the entry takes the file's changed date.
        if (!entry.SameContent(read.fData))
            changes.fChanged.push_back(entry.GetName());
        else
            entry.SetChangedDate(read.fData.GetChangedDate());
    }
    // Notes count as changed when fNotes differs from the notes as read.
    changes.fNotes = !(fNotes == fNotesAsRead);
    return changes;
}

// Walks the document as read, not the entries in memory, and lists what the reader does not carry
// into entries or notes. These are a Note without a readable Tag, a root child that is neither
// Item nor Note, and an Item without a readable Name. Also listed are an Item child that names no
// field and is not "Params", and every repeat of a field or of Params. The document's comment
// count is passed on too.
std::vector<TXString> CItemsProvider::PartsLeftOutBySave() const
{
    XMLReading::CNotKept left;
    XMLNodeRef root;
    if (fDocument) root = TakeXMLNode([&](IXMLFileNode** out) { return fDocument->GetRootNode(out); });
    if (!root) return {};
    // Calls `visit` on each child of `parent`, in document order.
    const auto children = [](IXMLFileNode& parent, auto visit)
    {
        XMLNodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return parent.GetFirstChildNode(out); });
        while (child)
        {
            visit(*child);
            IXMLFileNode* current = child.get();
            child = TakeXMLNode([&](IXMLFileNode** out) { return current->GetNextSiblingNode(out); });
        }
    };
    TXString name, value;
    children(*root,
             [&](IXMLFileNode& element)
             {
                 XMLReading::NameOf(element, name);
                 if (name.CompareNoCase("Note") == 0)
                 {
                     XMLNodeRef tag;
                     if (!GetDataNode("Tag", &element, false, tag) || !XMLReading::ValueOf(*tag, value))
                         left.Note(XMLReading::NoteWithoutTag());
                     return;
                 }
                 if (name.CompareNoCase("Item") != 0)
                 {
                     left.Note(XMLReading::ElementIn(name, kRootName));
                     return;
                 }
                 if (!NameOfItem(element, value))
                 {
                     left.Note(XMLReading::ItemWithoutName());
                     return;
                 }
                 // The fields as the reader finds them: by their names as written, the first of each.
                 bool seen[kFieldCount] = {};
                 bool seenParams = false;
                 children(element,
                          [&](IXMLFileNode& child)
                          {
                              XMLReading::NameOf(child, name);
                              const std::size_t f = FieldNamed(name);
                              if (f == kFieldCount && name.Compare("Params") != 0)
                              {
                                  // Dropped as what it is: it is no <Params> of the item.
                                  left.Note(XMLReading::ElementIn(name, "Item"));
                                  return;
                              }
                              // Params follows the same first-only rule through its own flag.
                              bool& once = f < kFieldCount ? seen[f] : seenParams;
                              if (once) left.Note(XMLReading::SecondElementIn(name, "Item"));
                              once = true;
                          });
             });
    uint32_t comments = 0;
    // A failed count is taken as no comments.
    if (fDocument->CountComments(comments) != 0) comments = 0;
    return left.Parts(comments);
}

// Builds what the locales manager needs to keep the file's translations: pairs of new and old name
// for renames whose old name no remaining file entry bears, and the names the file does not hold.
// Example: with A renamed to B and no other file entry named A, A maps to false, so the pair (B,
// A) goes back, and B, unknown to the file, is listed as unknown.
void CItemsProvider::KeepTranslationsToTheFile(const SDatabaseChanges& changes)
{
    // The names the file holds: those of its entries not renamed, and the old names of the renamed.
    std::set<TXString, CNoCaseLess> renamed;
    for (const auto& [was, now] : changes.fRenamed)
        renamed.insert(now);
    std::map<TXString, bool, CNoCaseLess> fileNames; // true: an entry not renamed bears it now
    for (const auto& slot : fSlots)
        if (slot->fNode && renamed.count(slot->fData.GetName()) == 0) fileNames[slot->fData.GetName()] = true;
    for (const auto& [was, now] : changes.fRenamed)
        fileNames.emplace(was, false);

    std::vector<std::pair<TXString, TXString>> back;
    std::vector<TXString> unknown;
    for (const auto& [was, now] : changes.fRenamed)
    {
        // An entry of the file that still bears the old name keeps its own.
        if (!fileNames[was]) back.emplace_back(now, was);
        if (fileNames.count(now) == 0) unknown.push_back(now);
    }
    // An added entry whose name the file holds, in any case, is not unknown.
    for (const TXString& name : changes.fAdded)
        if (fileNames.count(name) == 0) unknown.push_back(name);
    fLocales.ReturnLocaleData(back, unknown);
}

// A Note without a readable Tag is dropped. A Text or Comment that is present but unreadable is
// cleared, and a missing one stays empty.
void CItemsProvider::ReadNote(IXMLFileNode& element)
{
    SNote note;
    XMLNodeRef part;
    if (!GetDataNode("Tag", &element, false, part) || !XMLReading::ValueOf(*part, note.fTag)) return;
    if (GetDataNode("Text", &element, false, part) && !XMLReading::ValueOf(*part, note.fText))
        note.fText.Clear();
    if (GetDataNode("Comment", &element, false, part) && !XMLReading::ValueOf(*part, note.fComment))
        note.fComment.Clear();
    fNotes.emplace(note.fTag, note); // the first of a tag stays
}

// Trims blanks, then lets a scratch entry's SetName clean the name. With upperFirst false, the
// scratch entry is marked extension-provided, which keeps its first letter's case; the const_cast
// is there because CItemData takes a non-const locales manager.
TXString CItemsProvider::CleanName(const TXString& name, bool upperFirst) const
{
    TXString trimmed(name);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    // Cleaned as an entry cleans its name; an extension's keeps its first letter's case.
    CItemData scratch(const_cast<CLocalesManager&>(fLocales));
    scratch.SetProvidedByExtension(!upperFirst);
    scratch.SetName(trimmed);
    return scratch.GetName();
}

// Appends 1, 2 and so on to the cleaned name until FindItem, which ignores case, finds no entry.
// Example: with "Foo" and "foo1" taken, "Foo" becomes "Foo2".
void CItemsProvider::ValidateName(TXString& name, bool upperFirst) const
{
    const TXString cleaned = CleanName(name, upperFirst);
    TXString candidate = cleaned;
    for (uint64_t n = 1; FindItem(candidate) >= 0; ++n)
    {
        candidate = cleaned;
        candidate << static_cast<int64_t>(n);
    }
    name = candidate;
}

ENameRefusal CItemsProvider::CheckCallableName(const TXString& cleaned)
{
    // Only emptiness and keywords are tested; the name is expected to be cleaned already.
    if (cleaned.IsEmpty()) return ENameRefusal::kNoLetter;
    if (QXFC::Tools::IsKestrinKeyword(cleaned.GetCharPtr())) return ENameRefusal::kKeyword;
    return ENameRefusal::kNone;
}

// The first slot other than `except` whose name matches ignoring case decides: the same spelling
// is kTaken, another spelling kCaseTwin, and `other` gets that slot's name. Example: "foo" against
// an entry "Foo" is kCaseTwin.
ENameRefusal CItemsProvider::CheckName(const TXString& cleaned, std::size_t except, TXString& other) const
{
    other.Clear();
    if (const ENameRefusal refused = CheckCallableName(cleaned); refused != ENameRefusal::kNone)
        return refused;
    for (std::size_t i = 0; i < fSlots.size(); ++i)
    {
        if (i == except) continue;
        const TXString& name = fSlots[i]->fData.GetName();
        if (name.CompareNoCase(cleaned) != 0) continue;
        other = name;
        // Translations are kept by name ignoring case: a second spelling would share them.
        return name == cleaned ? ENameRefusal::kTaken : ENameRefusal::kCaseTwin;
    }
    return ENameRefusal::kNone;
}

// Groups names ignoring case and keeps each exact spelling once, returning only groups of two or
// more spellings, in the map's order.
std::vector<std::vector<TXString>> CItemsProvider::CaseTwins() const
{
    // Each spelling once: two entries of one exact name are no case twins
    // (the exports refuse them, naming both).
    std::map<TXString, std::vector<TXString>, CNoCaseLess> byName;
    for (const auto& slot : fSlots)
    {
        std::vector<TXString>& spellings = byName[slot->fData.GetName()];
        if (std::find(spellings.begin(), spellings.end(), slot->fData.GetName()) == spellings.end())
            spellings.push_back(slot->fData.GetName());
    }
    std::vector<std::vector<TXString>> twins;
    for (auto& [name, spellings] : byName)
        if (spellings.size() > 1) twins.push_back(std::move(spellings));
    return twins;
}

void CItemsProvider::CarryTranslations(std::size_t index, const TXString& oldName, const TXString& newName)
{
    // Only an exact match is skipped, so a change of case still carries translations.
    if (oldName == newName) return;
    // Another entry of the old name (in any case) keeps its translations too.
    bool shared = false;
    // `shared` tells the locales manager whether another entry still answers to the old name.
    for (std::size_t i = 0; i < fSlots.size() && !shared; ++i)
        shared = i != index && fSlots[i]->fData.GetName().CompareNoCase(oldName) == 0;
    fLocales.CarryLocaleData(oldName, newName, shared);
}

// Returns a function from an item name to the entry name it belongs to, or the empty text. Names
// are captured at this call and shared by every copy of the function, and a lookup tries the name
// as given, then its cleaned form. The function calls CleanName on this provider, so it must not
// be called once the provider is gone.
CLocalesManager::EntryNameOf CItemsProvider::TranslationEntries() const
{
    // The first entry of a name, as FindItem finds it.
    auto names = std::make_shared<std::map<TXString, TXString, CNoCaseLess>>();
    // emplace keeps the first of names equal ignoring case, matching what FindItem returns.
    for (const auto& slot : fSlots)
        names->emplace(slot->fData.GetName(), slot->fData.GetName());
    return [this, names](const TXString& item)
    {
        auto found = names->find(item);
        if (found != names->end()) return found->second;
        const TXString cleaned = CleanName(item, true);
        found = cleaned.IsEmpty() ? names->end() : names->find(cleaned);
        return found != names->end() ? found->second : TXString();
    };
}

int32_t CItemsProvider::FindItem(const TXString& name) const
{
    // The loop stops at INT32_MAX, so every index returned fits the result type.
    for (std::size_t i = 0; i < fSlots.size() && i <= static_cast<std::size_t>(INT32_MAX); ++i)
        if (fSlots[i]->fData.GetName().CompareNoCase(name) == 0) return static_cast<int32_t>(i);
    return -1;
}

std::size_t CItemsProvider::AddItem(const TXString& name)
{
    TXString validated(name);
    ValidateName(validated, true);
    return AddNamedItem(validated);
}

// The new ID is the largest decimal value of all IDs plus one: IDs "7" and "12" give "13", and no
// entries give "1".
std::size_t CItemsProvider::AddNamedItem(const TXString& validated)
{
    int64_t largest = 0;
    for (const auto& slot : fSlots)
        largest = std::max(largest, CFunctionFilter::DecimalValue(slot->fData.GetID()));
    TXString id;
    id.Format("%lld", static_cast<long long>(largest + 1));

    int16_t platform = 0, major = 0, minor = 0, maintenance = 0;
    QXFC::SDK().GetVersion(platform, major, minor, maintenance);
    TXString version;
    // Two digits of major, then one each of minor and maintenance: 5, 1 and 0 give "0510".
    version.Format("%.2d%.1d%.1d", major, minor, maintenance);

    auto slot = std::make_unique<SItemPieceData>(fLocales);
    CItemData& entry = slot->fData;
    entry.SetVersion(TXString());
    entry.SetOldVersion(TXString());
    entry.SetCleanNameAndType(validated, kEntryProcedure);
    entry.SetID(id);
    entry.SetImplemented(true);
    entry.SetVersion(version);
    entry.SetActiveLocale(fActiveLocale);
    fSlots.push_back(std::move(slot));
    return fSlots.size() - 1;
}

// The name is validated keeping its first letter's case. The copied entry replaces everything
// AddNamedItem set, its ID and version included; only the validated name, the entry's type and the
// active locale are applied after it.
std::size_t CItemsProvider::AddItem(const TXString& name, const CItemData& entry)
{
    TXString validated(name);
    ValidateName(validated, false);
    const std::size_t index = AddNamedItem(validated);
    CItemData& added = fSlots[index]->fData;
    added = entry;
    added.SetActiveLocale(fActiveLocale);
    added.SetCleanNameAndType(validated, entry.GetType());
    return index;
}

namespace
{
// The order of Sort: by its key, then by name ignoring case.
bool EntryLess(const CItemData& a, const CItemData& b, int32_t order)
{
    int c = 0;
    switch (order)
    {
    case kSortByID:
    {
        const int64_t ia = CFunctionFilter::DecimalValue(a.GetID());
        const int64_t ib = CFunctionFilter::DecimalValue(b.GetID());
        // IDs compare by decimal value, then by IDName ignoring case.
        c = ia < ib ? -1 : (ia > ib ? 1 : a.GetIDName().CompareNoCase(b.GetIDName()));
        break;
    }
    case kSortByName:
        break;
    case kSortByCategory:
    case kSortByCategoryThenName:
        c = a.GetCategory().CompareNoCase(b.GetCategory());
        break;
    case kSortByDetails:
        // Larger details values sort first.
        c = b.GetImplementationDetails() - a.GetImplementationDetails();
        break;
    case kSortByVersion:
    case kSortByOldVersion:
    {
        const bool old = order == kSortByOldVersion;
        const int64_t va = CFunctionFilter::DecimalValue(old ? a.GetOldVersion() : a.GetVersion());
        const int64_t vb = CFunctionFilter::DecimalValue(old ? b.GetOldVersion() : b.GetVersion());
        // Larger version values sort first.
        c = va > vb ? -1 : (va < vb ? 1 : 0);
        break;
    }
    }
    if (c != 0) return c < 0;
    return a.GetName().CompareNoCase(b.GetName()) < 0;
}
} // namespace

// Every slot is parsed first, even when `order` is out of range and nothing is sorted, since most
// keys come from parsed fields.
void CItemsProvider::Sort(int32_t order)
{
    for (const auto& slot : fSlots)
        EnsureLoaded(*slot);
    if (order < 0 || order > kSortByOldVersion) return;
    // stable_sort keeps the current order among entries that compare equal.
    std::stable_sort(
        fSlots.begin(), fSlots.end(),
        [order](const std::unique_ptr<SItemPieceData>& x, const std::unique_ptr<SItemPieceData>& y)
        { return EntryLess(x->fData, y->fData, order); });
}

// The pointers point into the slots and hold only while fSlots is unchanged; an out-of-range order
// gives slot order.
std::vector<const CItemData*> CItemsProvider::SortedEntries(int32_t order) const
{
    std::vector<const CItemData*> entries;
    entries.reserve(fSlots.size());
    for (const auto& slot : fSlots)
    {
        EnsureLoaded(*slot);
        entries.push_back(&slot->fData);
    }
    if (order < 0 || order > kSortByOldVersion) return entries;
    std::stable_sort(entries.begin(), entries.end(),
                     [order](const CItemData* a, const CItemData* b) { return EntryLess(*a, *b, order); });
    return entries;
}

// An invalid locale changes nothing and returns false; otherwise every entry, parsed or not, is
// switched.
bool CItemsProvider::ActivateLocale(ELocale locale)
{
    if (!CLocalesManager::IsValidLocale(locale)) return false;
    fActiveLocale = locale;
    for (const auto& slot : fSlots)
        slot->fData.SetActiveLocale(locale);
    return true;
}

} // namespace KXFR::Data
