// The writer of the reference database: the format the reader takes, with the
// differences the reader tolerates (empty fields left out, parameter
// descriptions in CR LF).
#include "CItemsProvider.h"

#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/QuarterSteps.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/Tools/OutputSet.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace KXFR::Data
{
using Quadrix::Filing::IXMLFileNode;
using QXFC::Tools::TakeXMLNode;
using QXFC::Tools::XMLNodeRef;

namespace
{
// Creates a new child element; the reference is empty when the host could not create it.
XMLNodeRef NewChild(IXMLFileNode* parent, const char* name)
{
    return TakeXMLNode([&](IXMLFileNode** out) { return parent->CreateChildNode(name, out); });
}

// Into a new element, each of whose children is written once: created, never
// looked up first.
void WriteText(IXMLFileNode* parent, const char* name, const TXString& value)
{
    // Empty values get no element at all.
    if (value.GetLength() == 0) return;
    if (XMLNodeRef child = NewChild(parent, name)) child->SetNodeValue(value.GetCharPtr());
}

void WriteFlag(IXMLFileNode* parent, const char* name, bool value)
{
    // A false flag is left out entirely; only "True" is ever written.
    if (value) WriteText(parent, name, "True");
}
} // namespace

// Needs a file identifier and a lock query that succeeds and reports the file unlocked. A failed
// query counts as not savable.
bool CItemsProvider::CanSave() const
{
    if (!fFile) return false;
    bool locked = true;
    if (fFile->IsFileLocked(locked) != 0) return false;
    return !locked;
}

// Every CR LF becomes LF; a lone CR is left as it is.
void CItemsProvider::Use_LF_LineEndings(TXString& text)
{
    // Most texts have no CR at all: the reader passes every parameter's description here.
    if (std::memchr(text.GetCharPtr(), '\r', text.GetLength()) != nullptr) text.Replace("\r\n", "\n");
}

void CItemsProvider::Use_CR_LF_LineEndings(TXString& text)
{
    // Without a line feed there is nothing to change: the writer passes every parameter's description here.
    if (std::memchr(text.GetCharPtr(), '\n', text.GetLength()) == nullptr) return;
    // Turns existing CR LF pairs into LF first, so they do not become CR CR LF. For example
    // "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc".
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
}

bool CItemsProvider::Compose(Quadrix::UI::IInfoBar* infoBar)
{
    // Every entry in full before anything is written: an unparsed one holds only its name.
    for (const auto& slot : fSlots)
        EnsureLoaded(*slot);
    int16_t range = 0;
    if (infoBar != nullptr)
    {
        TXString caption;
        caption.Load(11001, 42, kEmptyAllowed);
        // One progress unit per entry and per note.
        range = QuarterRange(fSlots.size() + fNotes.size());
        infoBar->StartProgress(caption.GetCharPtr(), range);
    }
    fWriteError = {};
    if (fFile)
    {
        TXStringOut out(fWriteError.fFile);
        fFile->GetFileFullPath(out);
    }
    // The reason is set in advance, so any failure before the root exists already explains itself.
    // It is cleared only when adopted or on SaveWith.
    fWriteError.fReason = "the host could not start a document";
    // A document of its own: the one read still holds the entries' elements.
    fComposed = nullptr;
    fComposedItems.clear();
    QXCOMPtr<Quadrix::Filing::IXMLFile> document;
    XMLNodeRef root;
    // Without a file identifier no document is started, and Compose fails with the reason above.
    if (fFile && document.Query(Quadrix::Filing::IID_XMLFile) == 0 &&
        document->CreateNew("KestrinReference") == 0)
        root = TakeXMLNode([&](IXMLFileNode** out) { return document->GetRootNode(out); });
    if (root)
    {
        std::size_t item = 0;
        const auto step = [&]
        {
            StepEveryFourth(infoBar, item, range);
            ++item;
        };
        fComposedItems.reserve(fSlots.size());
        for (const auto& slot : fSlots)
        {
            step();
            // fComposedItems stays parallel to fSlots, index by index. An extension's entry gets
            // an empty reference in its place.
            fComposedItems.push_back(SaveItem(root.get(), *slot));
        }
        for (const auto& [key, note] : fNotes)
        {
            XMLNodeRef element = NewChild(root.get(), "Note");
            // A note whose element could not be created is skipped without a progress step.
            if (!element) continue;
            step();
            if (note.fTag.GetLength() == 0) continue;
            WriteText(element.get(), "Tag", note.fTag);
            WriteText(element.get(), "Text", note.fText);
            WriteText(element.get(), "Comment", note.fComment);
        }
        // fComposed is set only once a root exists, so a failed start leaves it null.
        fComposed = document;
    }
    if (infoBar != nullptr) infoBar->EndProgress();
    return root != nullptr;
}

namespace
{
// Writes the document into `file`; false, with `error` set from the host's account, when it could not.
bool WriteDocument(Quadrix::Filing::IXMLFile& document, Quadrix::Filing::IFileIdentifier* file,
                   SReadError& error)
{
    // A result of 0 from the host means written.
    if (document.WriteFile(file, 0) == 0) return true;
    // The host's account names the file where the identifier could not, and the cause.
    TXString path, reason;
    int32_t line = 0;
    TXStringOut pathOut(path), reasonOut(reason);
    // The generic reason stays unless the host's account gives a non-empty one. The host's path
    // fills the file only where none is known yet.
    error.fReason = "the host could not write the file";
    if (document.GetLastError(pathOut, line, reasonOut) == 0 && !reason.IsEmpty())
    {
        error.fReason = reason;
        if (error.fFile.IsEmpty()) error.fFile = path;
    }
    return false;
}
} // namespace

bool CItemsProvider::Save(Quadrix::UI::IInfoBar* infoBar)
{
    // Adopts only after a successful write. A failed write leaves fDocument and every slot's
    // element pointing at the file as it was.
    if (!Compose(infoBar) || !WriteDocument(*fComposed, fFile, fWriteError)) return false;
    AdoptComposed();
    return true;
}

bool CItemsProvider::SaveWith(QXFC::Tools::COutputSet& set, Quadrix::UI::IInfoBar* infoBar)
{
    if (!Compose(infoBar)) return false;
    // Compose's preset reason is cleared because the writing happens later, when the set is put in
    // place. The lambda holds the document taken from fComposed at this call and writes into
    // whatever scratch identifier the set passes, reporting the reason through `cause`.
    fWriteError = {};
    set.Add(fFile,
            [document = fComposed](Quadrix::Filing::IFileIdentifier* scratch, TXString& cause)
            {
                SReadError error;
                if (WriteDocument(*document, scratch, error)) return true;
                cause = error.fReason;
                return false;
            });
    return true;
}

void CItemsProvider::SavedWithSet()
{
    // Does nothing unless a compose is pending, so a second call adopts nothing.
    if (fComposed) AdoptComposed();
}

// Makes the written document the one the entries are compared with. Each slot's element is
// replaced by the one just written, and the notes as read become the notes now, so DatabaseChanges
// reports nothing until the next edit.
void CItemsProvider::AdoptComposed()
{
    fWriteError = {};
    fDocument = fComposed;
    // Bounded by both sizes. An empty reference (an extension's entry, or a failed element) leaves
    // that slot's old element in place.
    for (std::size_t i = 0; i < fSlots.size() && i < fComposedItems.size(); ++i)
        if (fComposedItems[i]) fSlots[i]->fNode = std::move(fComposedItems[i]);
    fNotesAsRead = fNotes;
    fComposed = nullptr;
    fComposedItems.clear();
}

XMLNodeRef CItemsProvider::SaveItem(IXMLFileNode* root, SItemPieceData& slot)
{
    EnsureLoaded(slot);
    const CItemData& entry = slot.fData;
    // Extension entries are never written to the database file.
    if (entry.GetProvidedByExtension() || root == nullptr) return {};
    XMLNodeRef item = NewChild(root, "Item");
    if (!item) return {};
    IXMLFileNode* e = item.get();
    WriteText(e, "Name", entry.GetName());
    if (!entry.GetChangedDate().IsEmpty()) WriteText(e, "ChangedDate", entry.GetChangedDate().ToString());
    WriteText(e, "Version", entry.GetVersion());
    if (entry.GetOldVersion().GetLength() != 0)
    {
        if (XMLNodeRef old = NewChild(e, "OldVersion"))
        {
            old->SetNodeValue(entry.GetOldVersion().GetCharPtr());
            // The Mode attribute is written only for the warning and error modes; any other mode
            // writes none.
            if (entry.GetOldVersionMode() == kOldVersionWarning)
                old->SetNodeAttributeValue("Mode", "AsWarning");
            if (entry.GetOldVersionMode() == kOldVersionError) old->SetNodeAttributeValue("Mode", "AsError");
        }
    }
    WriteText(e, "Category", entry.GetCategory());
    WriteText(e, "CategorySecondary", entry.GetCategorySecondary());
    // Every type other than function or constant is written as Procedure.
    WriteText(e, "Type",
              entry.GetType() == kEntryFunction   ? "Function"
              : entry.GetType() == kEntryConstant ? "Constant"
                                                  : "Procedure");
    WriteText(e, "ReturnType", entry.GetReturnType());
    WriteText(e, "Description", entry.GetDescription());
    WriteText(e, "ShortDesc", entry.GetShortDescription());
    WriteText(e, "Result", entry.GetResultInfo());
    WriteText(e, "SeeAlso", entry.GetSeeAlso());
    WriteText(e, "Comments", entry.GetComments());
    WriteText(e, "Example", entry.GetExample());
    WriteText(e, "ID", entry.GetID());
    WriteText(e, "IDName", entry.GetIDName());
    WriteText(e, "IDOverride", entry.GetIDOverride());
    WriteText(e, "SpecialOverride", entry.GetSpecialOverride());
    WriteText(e, "InternalFunctionName", entry.GetInternalFunctionName());
    WriteText(e, "ModernName", entry.GetModernName());
    WriteFlag(e, "Implemented", entry.GetImplemented());
    WriteText(e, "UseRoutineSelector", entry.GetUseRoutineSelector());
    if (entry.GetImplementationDetails() == kImplementationCriteria)
        WriteText(e, "ImplementationDetails", "Criteria");
    if (entry.GetImplementationDetails() == kImplementationSpecial)
        WriteText(e, "ImplementationDetails", "Special");
    WriteFlag(e, "LowLevel", entry.GetLowLevel());
    WriteFlag(e, "ExcessiveAbbreviation", entry.GetExcessiveAbbreviation());
    WriteFlag(e, "Placement3D", entry.Get3DPlacement());
    WriteFlag(e, "DocumentationNeedsAttention", entry.GetDocumentationNeedsAttention());
    // An entry without parameters gets no Params element.
    if (entry.GetParamsCount() == 0) return item;
    XMLNodeRef params = NewChild(e, "Params");
    if (!params) return item;
    for (std::size_t i = 0; i < entry.GetParamsCount(); ++i)
    {
        const SItemParam& param = entry.GetParam(i);
        XMLNodeRef element = NewChild(params.get(), "Param");
        if (!element) continue;
        WriteText(element.get(), "Name", param.fName);
        XMLNodeRef type = NewChild(element.get(), "Type");
        // The type is set directly rather than through WriteText, so a Type element is written
        // even when the encoding is empty.
        if (type) type->SetNodeValue(CItemUtils::EncodePascalType(param.fType).GetCharPtr());
        TXString description(param.fDescription);
        // Descriptions are stored with CR LF; the reader turns them back to LF through
        // Use_LF_LineEndings.
        Use_CR_LF_LineEndings(description);
        WriteText(element.get(), "Desc", description);
    }
    return item;
}
} // namespace KXFR::Data
