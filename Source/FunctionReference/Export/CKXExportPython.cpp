// The engine's Python binding: the wrapper source with its method table, the
// help module an editor reads for call tips, and the plain signature list.
#include "CKXExport.h"
#include "CPyExporter.h"
#include "PythonNames.h"
#include "ProviderNotes.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CItemUtils.h"
#include "FunctionReference/Data/CItemsProvider.h"

#include "Framework/Base/CSTRResLoader.h"
#include "Framework/Tools/LanguageKeywords.h"
#include "Framework/Tools/ScriptLiterals.h"

#include <algorithm>
#include <set>

namespace KXFR::Data
{
namespace
{
namespace PyDriver
{
// The string-resource group for this export's texts; kWritingPython and kFileNotWritten pick the
// progress text and the unwritten-file message within it, and kMethodTableEnd names the text
// appended after the method table.
constexpr short kPythonStrings = 11001;
constexpr short kWritingPython = 11;
constexpr short kMethodTableEnd = 11102;
constexpr short kFileNotWritten = 64;

// Only implemented procedures and functions not marked low-level get a wrapper, a help stub or a
// PrintFunctions record. DoPythonWikiExport tests only the first two conditions itself, so its
// list also holds low-level entries.
bool Exported(const CItemData& item)
{
    return item.GetImplemented() && (item.GetType() == kEntryProcedure || item.GetType() == kEntryFunction) &&
           !item.GetLowLevel();
}

TXString Include(const char* file)
{
    return TXString("#include \"") + file + "\"";
}

// Escapes text through CLiteral into a C string literal, so quotes or line breaks in a name or
// description cannot end the literal inside the method table.
TXString CString(const TXString& text)
{
    return QXFC::Tools::CLiteral(text.GetCharPtr()).c_str();
}
} // namespace PyDriver
} // namespace

// The call form shown for an entry under a given binding name; the same text goes into each
// wrapper's header comment and method-table row.
TXString PythonCallForm(const CItemData& item, const TXString& pythonName)
{
    return CPyExporter(item, pythonName).GetPythonDefinition();
}

// Writes two files in one pass over the entries: m_pythonWrappers[0] receives the C++ wrappers
// followed by the _KXMethods table, and m_pythonWrappers[1] receives the help module of stubs.
// Sorting by name first makes both files, and the generated table rows, follow name order.
void CKXExport::DoPythonExport(CItemsProvider& provider, Quadrix::UI::IProgressDialog* progress)
{
    using namespace PyDriver;
    if (progress != nullptr)
    {
        progress->BeginTask(true);
        TXString text;
        text.Load(kPythonStrings, kWritingPython, kEmptyAllowed);
        progress->SetText(text.GetCharPtr());
    }
    provider.Sort(kSortByName);
    const CProviderNotes notes(provider);
    CStdFileWrapper& source = m_pythonWrappers[0];
    CStdFileWrapper& help = m_pythonWrappers[1];

    RenderStringArrayInFile(source, gBannerLines, false);
    RenderStringArrayInFile(help, gBannerLines, true);
    for (const char* line :
         {"", "# This file contains definitions for functions inside kx module",
          "# Here all the functions are empty because this file is used just to provide help",
          "# All the functions are implemented inside quadrix", "#",
          "# This file must be used as help tool from the IDE so it can report information about the "
          "functions",
          "", ""})
        help.WriteStringLine(line);
    source.WriteNewLine();
    source.WriteStringLine(Include("StdHeaders.h") +
                           "\t// Must be first non-comment line.  See StdHeaders.h for explanation.");
    source.WriteNewLine();
    source.WriteStringLine(Include("Python.ProcTypes.h"));
    source.WriteNewLine();
    for (const char* file :
         {"Parser.Execute.h", "Pascal.Execute.Defs.h", "SConstants.h", "Pascal.ProcCalls.Defs.h"})
        source.WriteStringLine(Include(file));
    source.WriteStringLine("#define IN_MPEXEC");
    for (const char* file : {"Pascal.Runtime.h", "Python.UCalls.h", "Python.UCallsImp.h"})
        source.WriteStringLine(Include(file));
    source.WriteNewLine();

    // One name per routine, the method table's and the help module's alike.
    const CPythonNames names(provider.SortedEntries(-1));
    // Table rows are collected and written only after every wrapper function, since the static
    // table names the wrappers and C++ needs them declared before that point.
    std::vector<TXString> rows;
    // The engine's own wrappers are taken already.
    std::set<TXString> wrappers;
    // Seeding the set with the fixed methods' wrapper names makes a generated name that matches
    // one get a numbered suffix instead of a second definition.
    for (const SPythonFixedMethod& row : PythonEngineMethods())
        wrappers.insert(row.wrapper);
    for (const SPythonFixedMethod& row : PythonToolMethods())
        wrappers.insert(row.wrapper);
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!Exported(item)) continue;
        const TXString pythonName = names.Of(item);
        const CPyExporter exporter(item, pythonName);
        // Entries provided by an extension or with a hand-written wrapper get neither a generated
        // wrapper nor a table row, yet still get a help stub below.
        if (!item.GetProvidedByExtension() && !HasHandWrittenWrapper(item))
        {
            // The wrapper's C++ name is the entry's as a C++ identifier, once; the
            // prefix keeps it off C++'s keywords, and Python's do not matter here.
            const TXString base =
                "kx_" + TXString(QXFC::Tools::IdentifierOf(item.GetName().GetCharPtr()).c_str());
            TXString wrapper = base;
            // If kx_Foo is taken, this tries kx_Foo_2, then kx_Foo_3 and so on. Two entries whose
            // names give one identifier thus get distinct wrappers, numbered in sort order.
            for (int n = 2; wrappers.count(wrapper) != 0; ++n)
                wrapper = base + "_" + (TXString() << n);
            // A non-empty reason is reported as an error, and the entry gets no wrapper and no
            // row. Its name is not inserted, so a later entry may still take it.
            const TXString why = exporter.WhyNoWrapper();
            if (!why.IsEmpty())
                ReportMessage(true, item, why);
            else
            {
                wrappers.insert(wrapper);
                source.WriteStringLine(TXString("//") + std::string(123, '-').c_str());
                source.WriteStringLine("// " + exporter.GetPascalDefinition());
                source.WriteStringLine("// " + exporter.GetPythonDefinition());
                source.WriteStringLine("static PyObject* " + wrapper + "(PyObject* self, PyObject* args)");
                source.WriteStringLine("{");
                exporter.Export(source);
                source.WriteStringLine("}");
                source.WriteNewLine();
                TXString description(item.GetShortDescription());
                // [[BR]] markers are flattened to spaces because the description becomes one
                // literal in a one-line table row.
                description.Replace("[[BR]]", " ", true);
                // A row reads like {"name",  kx_Foo, METH_VARARGS, "description Definition: call
                // form"}, with the name and the text escaped by CString.
                rows.push_back("    {" + CString(pythonName) + ",  " + wrapper + ", METH_VARARGS, " +
                               CString(description + " Definition: " + exporter.GetPythonDefinition()) +
                               "},");
            }
        }

        // The help stub, under the routine's name in the binding.
        TXString description =
            ReplaceDocLinks(&notes, item, item.Localized_GetDescription(), EDocTarget::kPythonHelp);
        // <BR> becomes a line break and carriage returns are dropped, so the split below sees only
        // \n.
        description.Replace("<BR>", "\n");
        description.Replace("\r", "");
        std::vector<TXString> lines;
        // Splits at each \n: "a\nb" gives "a" and "b", a trailing break gives a final empty line,
        // and an empty description gives one empty line.
        for (int32_t start = 0;;)
        {
            const int32_t end = description.Find('\n', start);
            lines.push_back(description.Mid(static_cast<uint32_t>(start),
                                            (end < 0 ? description.GetLength() : static_cast<uint32_t>(end)) -
                                                static_cast<uint32_t>(start)));
            if (end < 0) break;
            start = end + 1;
        }
        exporter.ExportPy(help, lines);
    }

    source.WriteNewLine();
    // The table runs in this order: the engine's fixed methods, the tool methods, the generated
    // rows, then the sentinel.
    source.WriteStringLine("static PyMethodDef _KXMethods[] = {");
    const auto fixed = [&](const SPythonFixedMethod& row)
    {
        source.WriteStringLine(TXString("\t{\"") + row.name + "\", " + row.wrapper + ", METH_VARARGS, \"" +
                               row.description + "\"},");
    };
    std::ranges::for_each(PythonEngineMethods(), fixed);
    source.WriteNewLine();
    std::ranges::for_each(PythonToolMethods(), fixed);
    source.WriteNewLine();
    source.WriteStringLine("\t// automatically generated functions");
    for (const TXString& row : rows)
        source.WriteStringLine(row);
    // Python stops reading a method table at the entry whose name is NULL, so this row must stay
    // last.
    source.WriteStringLine("    {NULL, NULL, 0, NULL}        /* Sentinel */");
    source.WriteStringLine("};");
    source.Write(QXFC::Tools::CSTRResLoader::Instance().LoadText(kMethodTableEnd, false));
}

// Writes the signature list to python.out in a folder found relative to the host. If any filing
// object cannot be made or set, the refusal is reported and false is returned with nothing
// written.
bool CKXExport::ExportPythonWiki(const CItemsProvider& provider)
{
    m_messages.clear();
    QXCOMPtr<Quadrix::Filing::IFileIdentifier> file;
    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> folder;
    // The || chain stops at the first call that returns nonzero, so each later call runs only on
    // objects already obtained.
    if (file.Query(Quadrix::Filing::IID_FileIdentifier) != 0 ||
        folder.Query(Quadrix::Filing::IID_FolderIdentifier) != 0 ||
        folder->SetRelativeToHostFolder(2, true, "") != 0 || file->SetFromFolder(folder, "python.out") != 0)
    {
        TXString message;
        message.Format(PyDriver::kPythonStrings, PyDriver::kFileNotWritten,
                       RefusedFile(folder, "python.out", file).GetCharPtr());
        ReportExportMessage(true, message);
        return false;
    }
    CStdFileWrapper out;
    return RunExport(
        nullptr, {{&out, file}},
        [&]
        {
            // The provider is const and DoPythonWikiExport sorts, so the work runs on a copy.
            CItemsProvider copy(provider);
            DoPythonWikiExport(copy, out);
        },
        false);
}

// Writes one line per implemented procedure or function, sorted by category then name. For
// example, an entry Foo with binding name Foo, parameters "a, b" and no outputs gives KX:Foo, a
// tab, then def kx.Foo(a, b):<br>    return None.
void CKXExport::DoPythonWikiExport(CItemsProvider& provider, CStdFileWrapper& out)
{
    provider.Sort(kSortByCategoryThenName);
    const CPythonNames names(provider.SortedEntries(-1));
    // The modern-name option is off: every entry is listed by its name, and
    // called by its name in the binding.
    for (std::size_t i = 0; i < provider.GetItemsCount(); ++i)
    {
        const CItemData& item = provider.GetItemData(i);
        if (!item.GetImplemented() || (item.GetType() != kEntryProcedure && item.GetType() != kEntryFunction))
            continue;
        TXString outputs;
        const TXString parameters = CItemUtils::CreateParametersListPython(item, outputs);
        if (outputs.IsEmpty()) outputs = "None";
        out.WriteStringLine("KX:" + item.GetName() + "\tdef kx." + names.Of(item) + "(" + parameters +
                            "):<br>    return " + outputs);
    }
    // The list has always ended with an empty line.
    out.WriteNewLine();
}

// Puts entries not provided by an extension first, then orders by the count of output plus in-out
// parameters, and uses the parameter count only when both counts are zero. For example, one output
// sorts before two in-out parameters.
bool CKXExport::SPrintFunctionDef::operator<(const SPrintFunctionDef& other) const
{
    if (byExtension != other.byExtension) return !byExtension;
    const uint32_t mine = outCount + inOutCount, theirs = other.outCount + other.inOutCount;
    if (mine != 0 || theirs != 0) return mine < theirs;
    return paramCount < other.paramCount;
}

// Returns nothing when the engine source folder is not found; otherwise returns one record per
// exported entry that has at least one output or in-out parameter.
std::vector<CKXExport::SPrintFunctionDef> CKXExport::PrintFunctions(const CItemsProvider& provider)
{
    std::vector<SPrintFunctionDef> records;
    QXCOMPtr<Quadrix::Filing::IFolderIdentifier> engine;
    TXString searched;
    if (!FindSourceFolder("/Source/CoreKestrin/", engine, searched)) return records;
    CItemsProvider copy(provider);
    for (std::size_t i = 0; i < copy.GetItemsCount(); ++i)
    {
        const CItemData& item = copy.GetItemData(i);
        if (!PyDriver::Exported(item)) continue;
        const CPyExporter exporter(item);
        SPrintFunctionDef record;
        record.byExtension = item.GetProvidedByExtension();
        record.definition = exporter.GetPascalDefinition();
        record.paramCount = static_cast<uint32_t>(item.GetParamsCount());
        for (std::size_t p = 0; p < item.GetParamsCount(); ++p)
        {
            const EParamRefType ref = exporter.GetParamRefType(p);
            record.outCount += ref == kParamOutput ? 1 : 0;
            record.inOutCount += ref == kParamInputOutput ? 1 : 0;
        }
        if (record.outCount + record.inOutCount != 0) records.push_back(record);
    }
    // A stable sort keeps provider order among records that compare equal.
    std::stable_sort(records.begin(), records.end());
    return records;
}
} // namespace KXFR::Data
