/*
 * Collects each control's ID, label and help text during a layer traversal, sorts them by ID in
 * EndTraversing, and then writes them in one of several forms: a Python or Kestrin function that
 * returns a text for a number, a string array, a legacy 'STR#' resource listing, or a UTF-16
 * strings file. All the list forms go through WriteLabels, WriteHelpTexts and WriteCustomTable,
 * which pass every text to WriteEntry. WriteEntry sends the text to whichever single output is set
 * and advances one shared counter. WriteWalk fills any gap in the IDs with an empty entry, so an
 * entry's position in a list equals its control's ID.
 */
#include "TextsExporter.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Controls/NameTools.h"
#include "DialogBuilder/Library/ExchangeOrder.h"
#include "Framework/Base/TXUniString.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace DialogBuilder::Library::KXExporter
{
using namespace DialogBuilder::Controls;

namespace
{
// "$name(text)" shows its text (empty without a "("); any other text shows itself.
std::string TextsShown(const TXString& text)
{
    Controls::CNameTools tools(text);
    return (tools.IsVariable() ? tools.GetVariableText() : text).GetCharPtr();
}

// A name inside a generated comment: escaped as a C literal's body, so no line
// break ends the line and no "*/" ends the comment.
std::string TextsCommentName(const TXString& name)
{
    // CLiteral's result is assumed to open and close with a quote; the substr call removes those
    // two quote characters.
    std::string body = CLiteral(name.GetCharPtr());
    body = body.substr(1, body.size() - 2);
    for (std::size_t at = body.find("*/"); at != std::string::npos; at = body.find("*/", at))
        body.replace(at, 2, "* /");
    return body;
}

void TextsWriteUTF16(Quadrix::Filing::IStdFile* file, const std::string& line)
{
    // The line is converted to wide text, and each unit is copied into a char16_t buffer for the
    // file's UTF-16 line writer.
    const TXUniString wide{TXString(line.c_str())};
    std::u16string units(wide.GetLength(), u'\0');
    for (uint32_t i = 0; i < wide.GetLength(); ++i)
        units[i] = static_cast<char16_t>(wide.GetData()[i]);
    file->WriteUTF16Line(units.data(), units.size());
}

void TextsCloseList(Quadrix::Filing::IStdFile* file)
{
    file->WriteLine("\t}");
    file->WriteLine("};");
    file->WriteLine("");
}

void TextsOpenList(Quadrix::Filing::IStdFile* file, unsigned long id, const std::string& name)
{
    // Opens a Rez 'STR#' resource with the list's ID and quoted name; TextsCloseList writes the
    // matching closing braces and a blank line.
    file->WriteLine(("resource 'STR#' (" + std::to_string(id) + ", " + CLiteral(name) + ") {").c_str());
    file->WriteLine("\t{");
}
} // namespace

CTextsExporter::CTextsExporter(SKXExporterOptions& options)
    : fOptions(options), fRandom([] { return std::rand(); })
{
}

void CTextsExporter::Element(CDBControl* control)
{
    // Controls without common data are left out, so they get no number in any output.
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    Add(*control->GetCommonData());
}

void CTextsExporter::Add(const CControlData& data)
{
    fTexts.push_back({static_cast<uint32_t>(data.fID), data.fLabel, data.fHelpText});
}

void CTextsExporter::EndTraversing()
{
    // By ascending ID; of controls sharing one, the one the exchange sort always
    // put first stays first.
    std::vector<int64_t> ids;
    // Entries are moved into their sorted positions, so the entries left behind in the old fTexts
    // are not used again.
    ids.reserve(fTexts.size());
    for (const STextEntry& entry : fTexts)
        ids.push_back(entry.id);
    std::vector<STextEntry> sorted;
    sorted.reserve(fTexts.size());
    for (const std::size_t at : ExchangeSortOrder(ids))
        sorted.push_back(std::move(fTexts[at]));
    fTexts = std::move(sorted);
}

namespace
{
// Dividing a rand value by 2^31 gives a fraction in [0, 1).
constexpr double kTextsRandomRange = 2147483648.0; // 2^31
// The most branches one if/elif chain of the Python string function holds.
constexpr std::size_t kTextsPythonChainBranches = 100;

double TextsRandomValue(int r)
{
    // A negative value from a replaced random source counts as 0.
    return r < 0 ? 0.0 : static_cast<double>(r);
}
} // namespace

TXString CTextsExporter::RandomLabel(int r)
{
    // The label is at least 2 letters long. For r = 0 it is 3 - 1 = 2 letters, "ab:"; for r close
    // to 2^31 it is 29.99 truncated to 29, minus 1, so 28 letters. The letters cycle through 'a'
    // to 'y'.
    const auto length = static_cast<int>(27.0 * TextsRandomValue(r) / kTextsRandomRange + 3.0) - 1;
    TXString label;
    for (int i = 0; i < length; ++i)
        label << static_cast<char>('a' + i % 25);
    label << ':';
    return label;
}

TXString CTextsExporter::RandomHelpText(int r)
{
    const auto length = static_cast<int>(3.0 - 97.0 * TextsRandomValue(r) / kTextsRandomRange);
    TXString help;
    for (int i = 0; i < length; ++i)
        help << 'a';
    return help;
}

STextNumbers STextNumbers::For(uint32_t maxID)
{
    // The default values, 1000 and 2000 with a positive sign, apply. For example, ID 7 answers at
    // 1007 and its help at 2007.
    if (maxID <= 1000) return {};
    // With maxID 1500, label 1500 answers at 1500 and its help at -1500.
    return {0, 0, -1};
}

STextLists STextLists::For(const CLayoutData& layout, uint32_t maxID, bool plugIn)
{
    STextLists lists;
    lists.plugIn = plugIn;
    // A 'STR#' list always numbers from 1; a plug-in list numbers from the layout's strings start
    // ID.
    lists.first = plugIn ? layout.fStringsStartID : 1;
    // labels equals maxID because IDs are listed from 4 after the three fixed texts. For example,
    // maxID 10 gives OK, Cancel, the title and IDs 4 to 10, which is 10 entries. The minimum of 3
    // covers layouts with no IDs above 3.
    lists.labels = std::max<uint64_t>(3, std::min(maxID, CTextsExporter::kMaxListedID));
    // The plug-in form keeps every table with the labels.
    if (plugIn || layout.fTablesAddToDlgRes)
    {
        std::vector<SResourceTable> tables;
        layout.GetTables(tables);
        for (const SResourceTable& table : tables)
            lists.kept += table.fValues.size();
    }
    lists.helpAsked = layout.fHelpStringsInTable;
    // The help texts, as many as the labels, would follow them; the plug-in
    // form's look-up of the last one sums to one past its number.
    const uint64_t helpLast = lists.LastLabel() + lists.labels;
    lists.helpList =
        lists.helpAsked || helpLast > kLastNumber || (plugIn && lists.first + 2 * lists.labels > kLastNumber);
    return lists;
}

STextLists CTextsExporter::Lists(bool plugIn) const
{
    uint32_t maxID = 0;
    for (const STextEntry& entry : fTexts)
        maxID = std::max(maxID, entry.id);
    return STextLists::For(fOptions.fLayoutData, maxID, plugIn);
}

std::string STextNumbers::Asked(bool help) const
{
    const long base = help ? helpBase : textBase;
    std::string asked = help && helpSign < 0 ? "-ndx" : "ndx";
    // For a base of 1000 this gives "ndx + 1000"; a negative base is written with " - " and its
    // absolute value.
    if (base != 0) asked += (base < 0 ? " - " : " + ") + std::to_string(base < 0 ? -base : base);
    return asked;
}

void CTextsExporter::WirteGetPlugInString(Quadrix::Filing::IStdFile* file, const STextNumbers& numbers,
                                          const CScriptDialect& dialect)
{
    if (file == nullptr) return;
    const CLayoutData& layout = fOptions.fLayoutData;
    const bool random = fOptions.fRandomTexts;
    // Numbers are summed wide: a base near the top of its range never wraps.
    // One line text for every line, its pieces appended.
    const bool python = dialect.IsPython();
    std::string out;
    // Python compiles an elif chain by recursion, so a long one fails to compile
    // (and pyflakes gives up far earlier): the chain starts again with "if"
    // every so many branches. Every branch returns, so the first match still answers.
    std::size_t branches = 0;
    // Writes one branch of the chain. Outside the first branch, out is reset and reused for each
    // line. The number is written with to_chars; 24 characters are enough for any long long.
    auto line = [&](bool first, long long number, const TXString& text)
    {
        if (python)
        {
            // When 100 branches have been written, the next one is forced to open a new "if", so
            // the 101st branch starts the second chain.
            first = first || branches == kTextsPythonChainBranches;
            branches = first ? 1 : branches + 1;
            out = first ? "        if ndx == " : "        elif ndx == ";
        }
        else
            out = first ? "    IF ndx = " : "    ELSE IF ndx = ";
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        if (python)
            out += first ? ":\t\t\treturn " : ":\t\treturn ";
        else
            out += first ? " THEN\t\t\tGetPlugInString := " : " THEN\t\tGetPlugInString := ";
        out += dialect.Literal(TextsShown(text));
        file->WriteLine(out.c_str());
    };

    if (dialect.IsPython())
        file->WriteLine("    def GetPluginString(ndx):");
    else
    {
        file->WriteLine("FUNCTION GetPlugInString(ndx :INTEGER) :STRING;");
        file->WriteLine("BEGIN");
    }
    file->WriteLine(dialect.IsPython() ? "        # Static Text" : "    {Static Text}");
    line(true, numbers.Text(1), layout.fOKText);
    line(false, numbers.Text(2), layout.fCancelText);
    line(false, numbers.Text(3), layout.fTitle);
    for (const STextEntry& entry : fTexts)
        line(false, numbers.Text(entry.id), random ? RandomLabel(fRandom()) : entry.label);
    file->WriteLine(dialect.IsPython() ? "        # Help Text" : "    ; {Help Text}");
    // Python goes on with the same chain; Kestrin starts a new IF after the ";".
    line(!dialect.IsPython(), numbers.Help(1), layout.fOKHelp);
    line(false, numbers.Help(2), layout.fCancelHelp);
    for (const STextEntry& entry : fTexts)
        line(false, numbers.Help(entry.id), random ? RandomHelpText(fRandom()) : entry.helpText);
    if (dialect.IsPython())
    {
        // Python returns an empty string for any number that no branch matches.
        file->WriteLine("        return ''");
        file->WriteLine("");
    }
    else
        file->WriteLine(";END;");
}

void CTextsExporter::WriteEntry(const SOutputs& out, unsigned long& counter, const TXString& text) const
{
    // Only the first non-null output is used, checked in this order: array, then rez, then
    // strings. The counter still advances when no output is set.
    if (out.array != nullptr)
        out.array->Append(Controls::CNameTools(text).GetValue());
    else if (out.rez != nullptr)
        out.rez->WriteLine(
            ("\t\t/* [" + std::to_string(counter) + "] */\t" + CLiteral(TextsShown(text)) + ",").c_str());
    else if (out.strings != nullptr)
        TextsWriteUTF16(out.strings,
                        "\"" + std::to_string(counter) + "\" = " + CLiteral(TextsShown(text)) + ";");
    ++counter;
}

void CTextsExporter::WriteWalk(const SOutputs& out, unsigned long& counter, bool help) const
{
    std::size_t index = 0;
    // Numbers 1 to 3 are OK, Cancel and the title, so the control IDs start at 4. The loop depends
    // on fTexts being in ascending ID order, as EndTraversing leaves it.
    for (uint32_t expected = 4;; ++expected)
    {
        // Entries below the expected ID: IDs under 4, and repeats of an ID written.
        while (index < fTexts.size() && fTexts[index].id < expected)
            ++index;
        // The walk ends after the last entry, or at the first ID above kMaxListedID. Every later
        // entry is left out because the list is sorted.
        if (index == fTexts.size() || fTexts[index].id > kMaxListedID) return;
        if (fTexts[index].id == expected)
        {
            WriteEntry(out, counter, help ? fTexts[index].helpText : fTexts[index].label);
            ++index;
        }
        else
            WriteEntry(out, counter, TXString());
    }
}

void CTextsExporter::WriteLabels(const SOutputs& out, unsigned long& counter) const
{
    const CLayoutData& layout = fOptions.fLayoutData;
    for (const TXString* text : {&layout.fOKText, &layout.fCancelText, &layout.fTitle})
        WriteEntry(out, counter, *text);
    WriteWalk(out, counter, false);
}

void CTextsExporter::WriteHelpTexts(const SOutputs& out, unsigned long& counter) const
{
    const CLayoutData& layout = fOptions.fLayoutData;
    WriteEntry(out, counter, layout.fOKHelp);
    WriteEntry(out, counter, layout.fCancelHelp);
    // The title has no help text, but this empty entry keeps each help text in the same position
    // as its label.
    WriteEntry(out, counter, TXString());
    WriteWalk(out, counter, true);
}

void CTextsExporter::WriteTextPart(Quadrix::Filing::IStdFile* rezFile, Quadrix::Filing::IStdFile* stringsFile,
                                   TXStringArray* array, unsigned long& counter) const
{
    WriteWalk({rezFile, stringsFile, array}, counter, false);
}

void CTextsExporter::WriteHelpPart(Quadrix::Filing::IStdFile* rezFile, Quadrix::Filing::IStdFile* stringsFile,
                                   TXStringArray* array, unsigned long& counter) const
{
    WriteWalk({rezFile, stringsFile, array}, counter, true);
}

void CTextsExporter::WriteCustomTable(Quadrix::Filing::IStdFile* rezFile,
                                      Quadrix::Filing::IStdFile* stringsFile, TXStringArray* array,
                                      unsigned long& counter, const SResourceTable& table) const
{
    const SOutputs out{rezFile, stringsFile, array};
    for (const SResourceValue& value : table.fValues)
        WriteEntry(out, counter, value.fValue);
}

bool CTextsExporter::Write(TXStringArray& array) const
{
    const CLayoutData& layout = fOptions.fLayoutData;
    const SOutputs out{nullptr, nullptr, &array};
    const uint32_t before = array.GetSize();
    // The counter runs on through the labels, the help texts and every table, whatever the
    // layout's fTablesAddToDlgRes setting, so counter - 1 is the number of entries attempted.
    unsigned long counter = 1;
    WriteLabels(out, counter);
    WriteHelpTexts(out, counter);
    std::vector<SResourceTable> tables;
    layout.GetTables(tables);
    for (const SResourceTable& table : tables)
        WriteCustomTable(nullptr, nullptr, &array, counter, table);
    // An entry that could not be appended would shift every later one.
    return array.GetSize() - before == counter - 1;
}

bool CTextsExporter::WriteSplit(TXStringArray& texts, TXStringArray& helpTexts) const
{
    const CLayoutData& layout = fOptions.fLayoutData;
    const SOutputs out{nullptr, nullptr, &texts};
    const SOutputs help{nullptr, nullptr, &helpTexts};
    const uint32_t textsBefore = texts.GetSize();
    const uint32_t helpBefore = helpTexts.GetSize();
    unsigned long counter = 1;
    WriteLabels(out, counter);
    unsigned long helpCounter = 1;
    // The help list keeps its own counter, so its first entry is 1. The tables follow only the
    // labels.
    WriteHelpTexts(help, helpCounter);
    std::vector<SResourceTable> tables;
    layout.GetTables(tables);
    for (const SResourceTable& table : tables)
        WriteCustomTable(nullptr, nullptr, &texts, counter, table);
    return texts.GetSize() - textsBefore == counter - 1 &&
           helpTexts.GetSize() - helpBefore == helpCounter - 1;
}

void CTextsExporter::WriteLegacyRFile(Quadrix::Filing::IStdFile* file) const
{
    if (file == nullptr) return;
    const CLayoutData& layout = fOptions.fLayoutData;
    const SOutputs out{file, nullptr, nullptr};
    const std::string name = layout.fDialogName.GetCharPtr();
    std::vector<SResourceTable> tables;
    layout.GetTables(tables);
    TextsOpenList(file, layout.fStringsStartID, name);
    // Each 'STR#' list starts its own numbering at 1, so the counter is reset whenever a new list
    // is opened.
    unsigned long counter = 1;
    WriteLabels(out, counter);
    // The legacy form's limits decide whether the help texts can share the dialog's list.
    const bool helpList = Lists(false).helpList;
    if (!helpList)
    {
        file->WriteLine("\t\t/* --------- help strings --------- */");
        WriteHelpTexts(out, counter);
    }
    // Tables kept with the dialog's texts follow them in the dialog's own list,
    // whether or not the help texts have a list of their own.
    if (layout.fTablesAddToDlgRes)
        for (const SResourceTable& table : tables)
        {
            file->WriteLine(("\t\t/* --------- custom table \"" + TextsCommentName(table.fTableName) +
                             "\" strings --------- */")
                                .c_str());
            WriteCustomTable(file, nullptr, nullptr, counter, table);
        }
    TextsCloseList(file);
    if (helpList)
    {
        TextsOpenList(file, layout.fHelpStringsStartID, name + "_HelpStrings");
        counter = 1;
        WriteHelpTexts(out, counter);
        TextsCloseList(file);
    }
    if (!layout.fTablesAddToDlgRes)
        for (const SResourceTable& table : tables)
        {
            // A table that is not kept with the dialog's texts gets its own 'STR#' list under its
            // ID. Its name is passed through TextsShown.
            TextsOpenList(file, table.fTableID, TextsShown(table.fTableName));
            counter = 1;
            WriteCustomTable(file, nullptr, nullptr, counter, table);
            TextsCloseList(file);
        }
}

void CTextsExporter::Write(Quadrix::Filing::IStdFile* file) const
{
    if (file == nullptr) return;
    const CLayoutData& layout = fOptions.fLayoutData;
    const SOutputs out{nullptr, file, nullptr};
    // This is called before any UTF-16 line is written to the file.
    file->PrepareUTF16Writing();
    TextsWriteUTF16(file, "// Control label strings");
    unsigned long counter = 1;
    // The strings file numbers one sequence across labels, help texts and tables. The counter is
    // never reset, so the keys stay unique within the file.
    WriteLabels(out, counter);
    TextsWriteUTF16(file, "");
    TextsWriteUTF16(file, "// Control help strings");
    WriteHelpTexts(out, counter);
    std::vector<SResourceTable> tables;
    layout.GetTables(tables);
    for (const SResourceTable& table : tables)
    {
        TextsWriteUTF16(file, "");
        TextsWriteUTF16(file, "// Custom strings \"" + TextsCommentName(table.fTableName) + "\"");
        WriteCustomTable(nullptr, file, nullptr, counter, table);
    }
    TextsWriteUTF16(file, "");
}
} // namespace DialogBuilder::Library::KXExporter
