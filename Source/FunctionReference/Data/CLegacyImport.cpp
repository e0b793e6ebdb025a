// The readers of the legacy import: cleaned HTML tables through the host's XML
// documents. Element names match ignoring case, as HTML's do.
#include "CLegacyImport.h"

#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXStringOut.h"
#include "FunctionReference/Data/XMLReading.h"
#include "Framework/Tools/XMLNodeRef.h"

#include <functional>

namespace KXFR::Data
{
using Quadrix::Filing::IXMLFileNode;
using QXFC::Tools::TakeXMLNode;
using QXFC::Tools::XMLNodeRef;

namespace
{
// Host folder selector handed to the file identifier in ForEachRow; both table files are looked up
// there by name.
constexpr int32_t kTablesFolder = 9;

// The position-th child of that name (ignoring case), counted from 0; empty when there is none.
XMLNodeRef Child(IXMLFileNode* parent, const char* name, uint32_t position = 0)
{
    // A null parent gives an empty result, which lets calls nest: Child(Child(x, "BODY").get(),
    // "TABLE") is simply empty when BODY is missing.
    if (parent == nullptr) return {};
    XMLNodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return parent->GetFirstChildNode(out); });
    while (child)
    {
        // The count drops only for children whose name matches, since && skips the decrement
        // otherwise; with position 2, the first two matching children bring it to 0 and the third
        // is returned.
        if (XMLReading::NameOf(*child).CompareNoCase(name) == 0 && position-- == 0) return child;
        IXMLFileNode* current = child.get();
        child = TakeXMLNode([&](IXMLFileNode** out) { return current->GetNextSiblingNode(out); });
    }
    return {};
}

// The text of a row's cell; empty for a missing cell.
TXString Cell(IXMLFileNode& row, const char* name, uint32_t position)
{
    TXString text;
    XMLNodeRef cell = Child(&row, name, position);
    TXStringOut out(text);
    if (cell && cell->GetNodeValue(out) != 0) text.Clear();
    return text;
}

// Calls `row` for every "TR" of the table in the file after the header row;
// false when the file, its document or its table cannot be had.
bool ForEachRow(const char* fileName, const std::function<void(IXMLFileNode&)>& row)
{
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
    QXCOMPtr<Quadrix::Filing::IXMLFile> document;
    if (file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 ||
        document.Query(Quadrix::Filing::IID_XMLFile) != 0)
        return false;
    // The file is named inside the tables folder, and the whole document is read before any node
    // is visited.
    if (file->Set(kTablesFolder, true, fileName) != 0 || document->ReadFile(file) != 0) return false;
    XMLNodeRef root = TakeXMLNode([&](IXMLFileNode** out) { return document->GetRootNode(out); });
    // A missing BODY or TABLE fails the whole read; only the first of each is used.
    XMLNodeRef table = Child(Child(root.get(), "BODY").get(), "TABLE");
    if (!table) return false;
    // The first TR is taken as the header and skipped, and children that are not TR are passed
    // over without counting; with three TR children, row is called for the second and the third.
    bool header = true;
    XMLNodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return table->GetFirstChildNode(out); });
    while (child)
    {
        if (XMLReading::NameOf(*child).CompareNoCase("TR") == 0)
        {
            if (!header) row(*child);
            header = false;
        }
        IXMLFileNode* current = child.get();
        child = TakeXMLNode([&](IXMLFileNode** out) { return current->GetNextSiblingNode(out); });
    }
    return true;
}
} // namespace

// The body is empty: a call leaves the database as it is, and ProcessKXFunctions and
// ProcessKXNotes run only when called themselves.
void CLegacyImport::Import(CItemsProvider&)
{
}

void CLegacyImport::ProcessInnterTable(IXMLFileNode* cell, std::vector<TXString>& texts)
{
    // The list is emptied first, so a cell without an inner table or row yields no texts rather
    // than those of a previous call.
    texts.clear();
    XMLNodeRef row = Child(Child(cell, "TABLE").get(), "TR");
    if (!row) return;
    for (uint32_t position = 0;; ++position)
    {
        // Each TD is found by its position among the row's TD children, so the loop ends at the
        // first position with no TD.
        XMLNodeRef data = Child(row.get(), "TD", position);
        if (!data) break;
        TXString text;
        TXStringOut out(text);
        // A TD whose value cannot be read still adds an empty text, so each entry's index stays
        // that of its TD, which is what the parameter loop below relies on.
        if (data->GetNodeValue(out) != 0) text.Clear();
        texts.push_back(text);
    }
}

void CLegacyImport::ProcessKXFunctions(CItemsProvider& database)
{
    // The locale is activated before any row is read, so GetActiveLocale in the class call below
    // returns it.
    database.ActivateLocale(kJapanese);
    CLocalesManager& locales = database.GetLocalesManager();
    ForEachRow(kFunctionsFile,
               [&](IXMLFileNode& row)
               {
                   // Positions count the row's TD children from 0, so this is the 33rd; a row
                   // without a name there is skipped.
                   const TXString name = Cell(row, "TD", 32);
                   if (name.GetLength() == 0) return;
                   // A row naming no entry changes nothing.
                   const int32_t index = database.FindItem(name);
                   if (index < 0) return;
                   // The entry is a local copy; nothing reaches the database until SetItemData at
                   // the end.
                   CItemData entry = database.GetItemData(static_cast<std::size_t>(index));
                   std::vector<TXString> params;
                   ProcessInnterTable(Child(&row, "TD", 45).get(), params);
                   TXString description = Cell(row, "TD", 8);
                   TXString result = Cell(row, "TD", 38);
                   TXString category = Cell(row, "TD", 3);
                   ClearString(description);
                   ClearString(result);
                   ClearString(category);
                   // A class is set only when the category text is not empty; its base name comes
                   // from another cell of the same row.
                   if (category.GetLength() != 0)
                       locales.SetLocaleClass(database.GetActiveLocale(), Cell(row, "TD", 2), category);
                   // Description and result are set even when ClearString left them empty,
                   // replacing whatever text the entry had.
                   entry.Localized_SetDescription(description);
                   entry.Localized_SetResultInfo(result);
                   // Only parameters present on both sides are touched: an entry with 3 parameters
                   // and a table with 5 texts takes the first 3, and an empty text keeps the
                   // existing description.
                   for (std::size_t i = 0; i < entry.GetParamsCount() && i < params.size(); ++i)
                   {
                       ClearString(params[i]);
                       if (params[i].GetLength() == 0) continue;
                       SItemParam param = entry.Localized_GetParam(i);
                       param.fDescription = params[i];
                       entry.Localized_SetParam(i, param);
                   }
                   database.SetItemData(static_cast<std::size_t>(index), entry);
               });
}

void CLegacyImport::ProcessKXNotes(CItemsProvider& database)
{
    CItemsProvider::NotesMap& notes = database.GetNotesForEdit();
    ForEachRow(kNotesFile,
               [&](IXMLFileNode& row)
               {
                   const TXString tag = Cell(row, "TD", 0);
                   if (tag.GetLength() == 0) return;
                   TXString text = Cell(row, "TD", 1);
                   TXString comment = Cell(row, "TD", 3);
                   ClearString(text);
                   ClearString(comment);
                   // A template call {{...}} stands for its content.
                   const uint32_t length = text.GetLength();
                   // "{{abc}}" has length 7 and becomes Mid(2, 3), that is "abc"; "{{}}" becomes
                   // empty, and a text shorter than 4 is left as it is.
                   if (length >= 4 && text[0] == '{' && text[1] == '{' && text[length - 2] == '}' &&
                       text[length - 1] == '}')
                       text = text.Mid(2, length - 4);
                   notes.emplace(tag, SNote{tag, text, comment}); // an existing tag keeps its note
               });
}
} // namespace KXFR::Data
