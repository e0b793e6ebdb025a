/*
 * Reads a locale file (an XML document whose root carries a locale code attribute) into an
 * SLocale, and writes an SLocale back in the same shape. On reading, LoadLocale checks the code,
 * then hands each root child named Info, Classes, Item or Note to its reader. The readers take
 * values through FindChild and ReadChild and record every element they leave out in one CNotKept,
 * whose text becomes a kNotKept problem. The ELocale overload stores the result under each locale
 * definition with that code in fLocales. Writing builds the tree through CWriter in WriteContent
 * and writes the file only when every element was made.
 */
#include "CLocaleLoader.h"

#include "FunctionReference/Data/XMLReading.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/XMLNodeRef.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace KXFR::Data
{
using Quadrix::Filing::IFileIdentifier;
using Quadrix::Filing::IXMLFile;
using Quadrix::Filing::IXMLFileNode;
using QXFC::Tools::TakeXMLNode;
using NodeRef = QXFC::Tools::XMLNodeRef;
using XMLReading::CNotKept;
using XMLReading::ElementIn;
using XMLReading::SecondElementIn;

namespace
{
// The root name used when writing; reading accepts any root name and checks only the locale
// attribute.
constexpr const char* kRootElement = "KestrinReference";
constexpr const char* kLocaleAttribute = "locale";

// The captions, each with the element that holds it, in written order.
struct SCaption
{
    const char* fElement;
    // A pointer to the SLocaleInfo member, so ReadInfo and WriteContent share this one table.
    TXString SLocaleInfo::*fMember;
};
// The order here is the order written; ReadInfo lists these six entries by index, so a new caption
// must be added there too.
constexpr SCaption kCaptions[] = {
    {"Description", &SLocaleInfo::fDescription},
    {"Result", &SLocaleInfo::fResult},
    {"Deprecated", &SLocaleInfo::fDeprecated},
    {"ObsoleteFrom", &SLocaleInfo::fObsoleteFrom},
    {"AvailableFrom", &SLocaleInfo::fAvailableFrom},
    {"SeeAlsoKXFunctions", &SLocaleInfo::fSeeAlsoKXFunctions},
};

// Empty when the host cannot give the name.
TXString NameOf(IXMLFileNode& node)
{
    TXString text;
    TXStringOut out(text);
    if (node.GetNodeName(out) != 0) text.Clear();
    return text;
}

// True only when the host reports success; ReadChild then leaves its caller's value unchanged on
// false.
bool ValueOf(IXMLFileNode& node, TXString& value)
{
    TXStringOut out(value);
    return node.GetNodeValue(out) == 0;
}

// Calls `visit` with each child element in document order.
template <class Visit> void ForEachChild(IXMLFileNode& parent, Visit visit)
{
    NodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return parent.GetFirstChildNode(out); });
    while (child)
    {
        visit(*child);
        child = TakeXMLNode([&](IXMLFileNode** out) { return child->GetNextSiblingNode(out); });
    }
}

// The children of a record the reader takes apart: one of another name, a
// second of one name, or an element inside one of the `texts` is left out.
void CheckChildren(IXMLFileNode& record, const TXString& recordName, std::initializer_list<const char*> known,
                   std::initializer_list<const char*> texts, CNotKept& notKept)
{
    // Names compare ignoring case. For an Item holding Name, name and Foo, Foo is noted as
    // unknown, the second name as a second Name, and any element inside a Name is noted too.
    std::vector<TXString> seen;
    ForEachChild(record,
                 [&](IXMLFileNode& child)
                 {
                     const TXString name = NameOf(child);
                     const auto is = [&](const char* n) { return name.CompareNoCase(n) == 0; };
                     const TXString where = ElementIn(name, recordName);
                     // An unknown child is not added to seen, so each repeat of it is noted as
                     // unknown rather than as a repeat.
                     if (std::none_of(known.begin(), known.end(), is))
                     {
                         notKept.Note(where);
                         return;
                     }
                     const bool again =
                         std::any_of(seen.begin(), seen.end(),
                                     [&](const TXString& n) { return n.CompareNoCase(name) == 0; });
                     // A repeat is still recorded, so a third one is noted again; the readers take
                     // only the first, through FindChild.
                     if (again) notKept.Note(SecondElementIn(name, recordName));
                     seen.push_back(name);
                     if (std::any_of(texts.begin(), texts.end(), is))
                         ForEachChild(child, [&](IXMLFileNode& inner)
                                      { notKept.Note(ElementIn(NameOf(inner), name)); });
                 });
}

// The first child of that name ignoring case.
NodeRef FindChild(IXMLFileNode& parent, const char* name)
{
    NodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return parent.GetFirstChildNode(out); });
    while (child && NameOf(*child).CompareNoCase(name) != 0)
        child = TakeXMLNode([&](IXMLFileNode** out) { return child->GetNextSiblingNode(out); });
    return child;
}

// The text of a child when there is one; `value` stays otherwise.
bool ReadChild(IXMLFileNode& parent, const char* name, TXString& value)
{
    // On a missing child or an unreadable value, value keeps what it had, so the record's defaults
    // stay.
    NodeRef child = FindChild(parent, name);
    if (!child) return false;
    TXString text;
    if (!ValueOf(*child, text)) return false;
    value = text;
    return true;
}

void ReadInfo(IXMLFileNode& node, SLocaleInfo& info, CNotKept& notKept)
{
    const auto texts = {kCaptions[0].fElement, kCaptions[1].fElement, kCaptions[2].fElement,
                        kCaptions[3].fElement, kCaptions[4].fElement, kCaptions[5].fElement};
    // Every Info child is plain text, so the same list serves both as the known names and as the
    // texts whose inner elements are noted.
    CheckChildren(node, "Info", texts, texts, notKept);
    for (const SCaption& caption : kCaptions)
        ReadChild(node, caption.fElement, info.*caption.fMember);
}

void ReadClasses(IXMLFileNode& node, std::vector<SLocaleClassData>& classes, CNotKept& notKept)
{
    ForEachChild(node,
                 [&](IXMLFileNode& child)
                 {
                     // A fresh record for each child; the attribute is read straight into
                     // fBaseName through name.
                     SLocaleClassData data;
                     TXStringOut name(data.fBaseName);
                     const TXString element = NameOf(child);
                     // Anything but Class is noted; a Class is kept only when both its name
                     // attribute and its text can be read, and duplicates are all kept.
                     if (element.CompareNoCase("Class") != 0)
                         notKept.Note(ElementIn(element, "Classes"));
                     else if (child.GetNodeAttributeValue("name", name) == 0 && ValueOf(child, data.fName))
                         classes.push_back(data);
                     else
                         notKept.Note(XMLReading::ClassWithoutName());
                 });
}

void ReadItem(IXMLFileNode& node, LocaleDataMap& entries, CNotKept& notKept)
{
    // Params is known but holds elements, so it is left out of texts and its Param children are
    // checked below.
    CheckChildren(node, "Item", {"Name", "Description", "Result", "Params"},
                  {"Name", "Description", "Result"}, notKept);
    SLocaleData data;
    // Counts as named whenever a Name element can be read, even an empty one.
    const bool named = ReadChild(node, "Name", data.fName);
    ReadChild(node, "Description", data.fDescription);
    ReadChild(node, "Result", data.fResult);
    if (NodeRef params = FindChild(node, "Params"))
        ForEachChild(*params,
                     [&](IXMLFileNode& param)
                     {
                         if (NameOf(param).CompareNoCase("Param") != 0)
                         {
                             notKept.Note(ElementIn(NameOf(param), "Params"));
                             return;
                         }
                         CheckChildren(param, "Param", {"Desc"}, {"Desc"}, notKept);
                         // A Param without Desc still adds an empty description, so each list
                         // index stays the parameter's position.
                         SDataParamLocale description;
                         ReadChild(param, "Desc", description.fDescription);
                         data.fParams.push_back(description);
                     });
    // The first of two names alike but for case stays.
    if (!named)
        notKept.Note(XMLReading::ItemWithoutName());
    else if (!entries.emplace(data.fName, data).second)
        notKept.Note(XMLReading::SecondItemNamed(data.fName));
}

void ReadNote(IXMLFileNode& node, LocaleNotesMap& notes, CNotKept& notKept)
{
    CheckChildren(node, "Note", {"Tag", "Text", "Comment"}, {"Tag", "Text", "Comment"}, notKept);
    SLocaleNote note;
    ReadChild(node, "Tag", note.fTag);
    ReadChild(node, "Text", note.fText);
    ReadChild(node, "Comment", note.fComment);
    // A note without Tag is keyed by an empty tag; a second note under a tag already present is
    // noted and dropped.
    if (!notes.emplace(note.fTag, note).second) notKept.Note(XMLReading::SecondNoteTagged(note.fTag));
}

// The document's account of its last failed read or write: the file it names
// where the identifier cannot name one, the line and the system's reason.
void TakeLastError(SLocaleFileProblem& problem, IXMLFile& xml)
{
    TXString where;
    TXStringOut whereOut(where), reasonOut(problem.fReason);
    // If the document cannot give its error, line and reason are reset rather than left
    // half-filled.
    if (xml.GetLastError(whereOut, problem.fLine, reasonOut) != 0)
    {
        problem.fLine = 0;
        problem.fReason.Clear();
        return;
    }
    // The document's own path is used only when the identifier gave none.
    if (problem.fPath.IsEmpty()) problem.fPath = where;
}

void Unreadable(SLocaleFileProblem* problem, IFileIdentifier* file, IXMLFile* xml)
{
    if (problem == nullptr) return;
    *problem = SLocaleFileProblem{};
    problem->fKind = SLocaleFileProblem::kUnreadable;
    problem->fPath = CLocaleLoader::FullPath(file);
    TakeLastError(*problem, *xml);
}

// Builds the document's elements and remembers the first that could not be made.
class CWriter
{
public:
    // An empty reference on failure, with the name recorded; callers test the result before use.
    NodeRef Add(IXMLFileNode& parent, const char* name)
    {
        NodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return parent.CreateChildNode(name, out); });
        if (!child) Failed(name);
        return child;
    }
    void Add(IXMLFileNode& parent, const char* name, const TXString& text)
    {
        NodeRef child = Add(parent, name);
        if (child) SetText(*child, name, text);
    }
    // An element holding the text when the text is not empty.
    void AddText(IXMLFileNode& parent, const char* name, const TXString& text)
    {
        // Empty texts make no element, so on reading the field keeps its default.
        if (!text.IsEmpty()) Add(parent, name, text);
    }
    void SetText(IXMLFileNode& node, const char* name, const TXString& text)
    {
        if (node.SetNodeValue(text.GetCharPtr()) != 0) Failed(name);
    }
    void SetAttribute(IXMLFileNode& node, const char* name, const TXString& value)
    {
        if (node.SetNodeAttributeValue(name, value.GetCharPtr()) != 0) Failed(name);
    }

    bool Complete() const { return fFailed == nullptr; }
    // Why the document is not whole, for the user.
    TXString Reason() const
    {
        TXString reason;
        reason.Format("the element or attribute \"%s\" could not be made (a text XML cannot carry, say)",
                      fFailed != nullptr ? fFailed : "");
        return reason;
    }

private:
    void Failed(const char* name)
    {
        // Only the first failure is kept; the stored pointer must outlive the writer, and every
        // caller here passes a string literal.
        if (fFailed == nullptr) fFailed = name;
    }
    const char* fFailed = nullptr;
};

void WriteContent(CWriter& w, IXMLFileNode& root, const SLocale& locale)
{
    // Info is written only when some caption differs from a default SLocaleInfo.
    if (!(locale.fInfo == SLocaleInfo{}))
        if (NodeRef info = w.Add(root, "Info"))
            for (const SCaption& caption : kCaptions)
                w.AddText(*info, caption.fElement, locale.fInfo.*caption.fMember);

    if (!locale.fClasses.empty())
        if (NodeRef classes = w.Add(root, "Classes"))
            for (const SLocaleClassData& data : locale.fClasses)
                if (NodeRef c = w.Add(*classes, "Class"))
                {
                    w.SetAttribute(*c, "name", data.fBaseName);
                    // The base name goes in the attribute and the name in the text, matching what
                    // ReadClasses reads back.
                    w.SetText(*c, "Class", data.fName);
                }

    for (const auto& [name, data] : locale.fData)
    {
        NodeRef item = w.Add(root, "Item");
        // An entry with an empty name still leaves an empty Item element; its name and the rest
        // are skipped.
        if (!item || data.fName.IsEmpty()) continue;
        w.Add(*item, "Name", data.fName);
        w.AddText(*item, "Description", data.fDescription);
        w.AddText(*item, "Result", data.fResult);
        if (data.fParams.empty()) continue;
        if (NodeRef params = w.Add(*item, "Params"))
            // Empty descriptions too, so positions stay those of the parameters.
            for (const SDataParamLocale& param : data.fParams)
                if (NodeRef p = w.Add(*params, "Param")) w.Add(*p, "Desc", param.fDescription);
    }

    for (const auto& [tag, note] : locale.fNotes)
    {
        NodeRef element = w.Add(root, "Note");
        // Likewise, a note with an empty tag leaves an empty Note element.
        if (!element || note.fTag.IsEmpty()) continue;
        w.Add(*element, "Tag", note.fTag);
        w.AddText(*element, "Text", note.fText);
        w.AddText(*element, "Comment", note.fComment);
    }
}
} // namespace

TXString CLocaleLoader::FullPath(IFileIdentifier* file)
{
    TXString path;
    TXStringOut out(path);
    // Empty for a null identifier or when the host cannot give the path.
    if (file == nullptr || file->GetFileFullPath(out) != 0) path.Clear();
    return path;
}

bool CLocaleLoader::LoadLocale(IFileIdentifier* file, TXString& expectedCode, SLocale& locale,
                               SLocaleFileProblem* problem)
{
    QXCOMPtr<IXMLFile> xml;
    // These failures, like a missing root or a code that does not match, return false without
    // touching problem; only a failed read fills it.
    if (file == nullptr || xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return false;
    if (xml->ReadFile(file) != 0)
    {
        Unreadable(problem, file, xml.Get());
        return false;
    }
    NodeRef root = TakeXMLNode([&](IXMLFileNode** out) { return xml->GetRootNode(out); });
    if (!root) return false;

    TXString code;
    TXStringOut codeOut(code);
    const bool hasCode = root->GetNodeAttributeValue(kLocaleAttribute, codeOut) == 0;
    // expectedCode goes both in and out. If it is empty, it takes the file's own code, so a root
    // with locale="abc" sets it to "abc", and a file with no code or an empty one is refused.
    // Otherwise the file's code must match it ignoring case.
    if (expectedCode.IsEmpty())
    {
        expectedCode = hasCode ? code : TXString();
        if (expectedCode.IsEmpty()) return false;
    }
    else if (!hasCode || code.CompareNoCase(expectedCode) != 0)
    {
        return false;
    }

    CNotKept notKept;
    // Repeated Info elements read into the same fInfo, each filling only the captions it holds;
    // Classes append; Item and Note go into maps keyed by name and tag.
    ForEachChild(*root,
                 [&](IXMLFileNode& child)
                 {
                     const TXString name = NameOf(child);
                     if (name.CompareNoCase("Info") == 0)
                         ReadInfo(child, locale.fInfo, notKept);
                     else if (name.CompareNoCase("Classes") == 0)
                         ReadClasses(child, locale.fClasses, notKept);
                     else if (name.CompareNoCase("Item") == 0)
                         ReadItem(child, locale.fData, notKept);
                     else if (name.CompareNoCase("Note") == 0)
                         ReadNote(child, locale.fNotes, notKept);
                     else
                         notKept.Note(ElementIn(name, NameOf(*root)));
                 });
    // Comments and processing instructions are no elements: the document counts them.
    uint32_t comments = 0;
    // If the document cannot count them, the count is taken as 0.
    if (xml->CountComments(comments) != 0) comments = 0;
    const TXString left = notKept.Text(comments);
    // problem is written only when something was left out; a clean read leaves the caller's record
    // as it was.
    if (!left.IsEmpty() && problem != nullptr)
    {
        *problem = SLocaleFileProblem{};
        problem->fKind = SLocaleFileProblem::kNotKept;
        problem->fPath = CLocaleLoader::FullPath(file);
        problem->fReason = left;
        problem->fParts = notKept.Parts(comments);
    }
    // A file whose attribute qualifies is taken whatever it holds, so that its
    // captions, classes and notes come back with the next save.
    return true;
}

ELocale CLocaleLoader::LoadLocale(IFileIdentifier* file, SLocaleFileProblem* problem)
{
    TXString code;
    SLocale read;
    // code starts empty, so the file's own attribute decides which definitions it serves; 0 means
    // nothing was loaded.
    if (!LoadLocale(file, code, read, problem)) return 0;
    read.fOrigin = ELocaleOrigin::kImport;

    // The file of a language the import replaces is where the import goes back to.
    TXString path;
    ELocale stored = 0;
    // Every definition with that code gets its own copy. With two definitions sharing a code, both
    // previous entries are replaced, stored ends as the later one, and only that one takes the old
    // file path.
    for (uint32_t i = 0; i < CLocalesManager::GetLocaleDefsCount(); ++i)
    {
        const SLocaleDef& def = CLocalesManager::GetLocaleDefAt(i);
        if (def.fLocale == 0 || code.CompareNoCase(def.fCode) != 0) continue;
        const auto replaced = fLocales.find(def.fLocale);
        if (replaced != fLocales.end())
        {
            // The path of a replaced entry is kept only when it is not empty; a later replaced
            // path wins.
            if (!replaced->second.fFilePath.IsEmpty()) path = replaced->second.fFilePath;
            fLocales.erase(replaced);
        }
        read.fLocale = def.fLocale;
        fLocales.emplace(def.fLocale, read);
        stored = def.fLocale;
    }
    // One row of a shared code owns the file: the one the import answers.
    if (stored != 0) fLocales[stored].fFilePath = path;
    return stored;
}

bool CLocaleLoader::WriteLocale(const SLocale& locale, const TXString& code, IFileIdentifier* file,
                                SLocaleFileProblem* problem)
{
    if (problem != nullptr)
    {
        *problem = SLocaleFileProblem{};
        // Kind, locale and path are set before any step, so every false return below carries them.
        problem->fKind = SLocaleFileProblem::kWriteFailed;
        problem->fLocale = locale.fLocale;
        problem->fPath = CLocaleLoader::FullPath(file);
    }
    const auto fail = [&](const char* reason)
    {
        // Only the first reason stays, so the host's own reason from TakeLastError wins over the
        // general message after it.
        if (problem != nullptr && problem->fReason.IsEmpty()) problem->fReason = reason;
        return false;
    };
    QXCOMPtr<IXMLFile> xml;
    if (file == nullptr) return fail("the host gave no file");
    if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return fail("the host offers no XML documents");
    if (xml->CreateNew(kRootElement) != 0) return fail("the host could not start a document");
    NodeRef root = TakeXMLNode([&](IXMLFileNode** out) { return xml->GetRootNode(out); });
    if (!root) return fail("the host could not start a document");
    CWriter w;
    w.SetAttribute(*root, kLocaleAttribute, code);
    WriteContent(w, *root, locale);
    // A document with any element missing is never written.
    if (!w.Complete()) return fail(w.Reason().GetCharPtr());
    if (xml->WriteFile(file, 0) == 0) return true;
    if (problem != nullptr) TakeLastError(*problem, *xml);
    return fail("the host could not write the file");
}
} // namespace KXFR::Data
