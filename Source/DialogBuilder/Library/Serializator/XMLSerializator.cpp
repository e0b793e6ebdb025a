#include "XMLSerializator.h"
#include "ControlLines.h"
#include "ElementParams.h"
#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Library/ControlNotes.h"
#include "DialogBuilder/Library/ExportChecks.h"
#include "DialogBuilder/Library/GeneratedFile.h"

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TextGrowth.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/Host/TRecordItem.h"
#include "Framework/Host/TSmartFormat.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/ParamBatch.h"
#include "Framework/Objects/QXObjectIterator.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Tools/ScriptLiterals.h"
#include "Framework/Tools/UUID.h"
#include "Framework/Tools/XMLNodeRef.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/Host/CInvalidationPause.h"

#include <cerrno>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace DialogBuilder::Library::Serializator
{
using Quadrix::Filing::IXMLFile;
using Quadrix::Filing::IXMLFileNode;
using QXFC::QXObjects::QXParametricObj;

namespace
{
using NodeRef = QXFC::Tools::XMLNodeRef;
using QXFC::Tools::TakeXMLNode;

NodeRef Child(IXMLFileNode& parent, const char* name)
{
    return TakeXMLNode([&](IXMLFileNode** out) { return parent.GetChildNode(name, out); });
}
NodeRef Next(IXMLFileNode& node)
{
    return TakeXMLNode([&](IXMLFileNode** out) { return node.GetNextSiblingNode(out); });
}
TXString Name(IXMLFileNode& node)
{
    TXString text;
    TXStringOut out(text);
    node.GetNodeName(out);
    return text;
}
TXString Value(IXMLFileNode& node)
{
    TXString text;
    TXStringOut out(text);
    node.GetNodeValue(out);
    return text;
}
bool Attribute(IXMLFileNode& node, const char* name, TXString& value)
{
    TXStringOut out(value);
    return node.GetNodeAttributeValue(name, out) == 0;
}

} // namespace

// Where the layout goes, element by element: a document of the host's, or the
// text its XML writer would make of that document.
class CLayoutSink
{
public:
    virtual ~CLayoutSink() = default;
    // Opens a child of the open element; false when it could not be made (nothing to close).
    virtual bool Open(const char* name) = 0;
    // Attributes come before the element's text or children.
    virtual void Attribute(const char* name, const char* value) = 0;
    void Attribute(const char* name, const TXString& value) { Attribute(name, value.GetCharPtr()); }
    virtual void Text(const TXString& value) = 0;
    virtual void Close() = 0;

    void Element(const char* name, const TXString& text)
    {
        if (!Open(name)) return;
        Text(text);
        Close();
    }
    // An element of one attribute and a text (empty: none), as Open, Attribute,
    // Text and Close would make it; a sink may write it in one go.
    virtual void AttributedElement(const char* name, const char* attribute, const char* value,
                                   const TXString& text)
    {
        if (!Open(name)) return;
        Attribute(attribute, value);
        Text(text);
        Close();
    }
    void TextField(const char* name, const TXString& value, const char* def)
    {
        if (value.CompareNoCase(def) != 0) Element(name, value);
    }
    void BoolField(const char* name, bool value, bool def)
    {
        if (value != def) Element(name, value ? "TRUE" : "FALSE");
    }
    void LongField(const char* name, uint32_t value, uint32_t def)
    {
        if (value == def) return;
        TXString text;
        text.Format("%u", value);
        Element(name, text);
    }
};

namespace
{
// Builds the elements in a host document and remembers whether any could not be made.
class CHostLayoutSink final : public CLayoutSink
{
public:
    explicit CHostLayoutSink(NodeRef root) { fOpen.push_back(std::move(root)); }
    bool Open(const char* name) override
    {
        IXMLFileNode& parent = *fOpen.back();
        NodeRef child = TakeXMLNode([&](IXMLFileNode** out) { return parent.CreateChildNode(name, out); });
        if (!child) return fComplete = false;
        fOpen.push_back(std::move(child));
        return true;
    }
    void Attribute(const char* name, const char* value) override
    {
        if (fOpen.back()->SetNodeAttributeValue(name, value) != 0) fComplete = false;
    }
    void Text(const TXString& value) override
    {
        if (fOpen.back()->SetNodeValue(value.GetCharPtr()) != 0) fComplete = false;
    }
    void Close() override { fOpen.pop_back(); }
    bool Complete() const { return fComplete; }

private:
    std::vector<NodeRef> fOpen;
    bool fComplete = true;
};

// A coordinate as "%.17gmm" writes it, without printf's arbitrary-precision
// path: to_chars with a precision is specified to give printf's digits.
std::array<char, 40> Millimetres(double value)
{
    std::array<char, 40> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size() - 3, value, std::chars_format::general, 17).ptr;
    std::memcpy(end, "mm", 3);
    return text;
}

// What each byte of a value becomes: itself (null), its escape, or "" where
// the text is not plain. The end of the text (0) stops the scan. Written as
// lines, a line feed left in a text ends the line ("\n"); a script that embeds
// the text escapes it further (see EscapeEmbeddedXML): "%" always, the braces
// in Kestrin, "#" in Python (the character references' too).
using EscapeTable = std::array<const char*, 256>;
} // namespace

enum class ETextForm : int
{
    kWhole,   // the text in one piece
    kLines,   // as the lines of a text file
    kKestrin, // as the lines a Kestrin script embeds
    kPython,  // as the lines a Python script embeds
};

namespace
{
constexpr EscapeTable XMLEscapes(bool attribute, ETextForm form)
{
    const bool python = form == ETextForm::kPython;
    const bool embedded = python || form == ETextForm::kKestrin;
    EscapeTable escapes{};
    for (std::size_t u = 0; u < escapes.size(); ++u)
        if (u >= 0x80 || (u < 0x20 && u != '\t' && u != '\n')) escapes[u] = "";
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['\r'] = python ? "&%NUM13;" : "&#13;";
    if (attribute)
    {
        escapes['"'] = "&quot;";
        escapes['\n'] = python ? "&%NUM10;" : "&#10;";
        escapes['\t'] = python ? "&%NUM9;" : "&#9;";
    }
    else if (form != ETextForm::kWhole)
        escapes['\n'] = "\n";
    if (embedded) escapes['%'] = "%PC";
    if (python) escapes['#'] = "%NUM";
    if (form == ETextForm::kKestrin)
    {
        escapes['{'] = "%LB";
        escapes['}'] = "%RB";
    }
    return escapes;
}
// By form, then text or attribute.
constexpr EscapeTable kEscapes[4][2] = {
    {XMLEscapes(false, ETextForm::kWhole), XMLEscapes(true, ETextForm::kWhole)},
    {XMLEscapes(false, ETextForm::kLines), XMLEscapes(true, ETextForm::kLines)},
    {XMLEscapes(false, ETextForm::kKestrin), XMLEscapes(true, ETextForm::kKestrin)},
    {XMLEscapes(false, ETextForm::kPython), XMLEscapes(true, ETextForm::kPython)},
};

// Writes the elements straight into text, as the host's XML writer writes the
// document they would make: UTF-8 with its declaration, two spaces an indent
// level, an element holding a text on one line, empty ones closed at once. Only
// for plain texts (ASCII without control characters, which every character set
// the host converts from writes alike and its documents accept): once a text is
// anything else the sink stops, and the document is the host's to make.
class CTextLayoutSink final : public CLayoutSink
{
public:
    // The whole text into `out`.
    explicit CTextLayoutSink(std::string& out) : fOut(out) { Start(); }
    // The text's lines, or those a script embeds (what EmbeddedLines makes of
    // the text), each handed to `take` as it ends: escaped as it is written,
    // never held whole. `out` holds the line being written.
    CTextLayoutSink(std::string& out, ETextForm form, const std::function<void(std::string_view line)>& take)
        : fOut(out), fTake(&take), fForm(form)
    {
        fOut.reserve(256);
        Start();
    }
    bool Open(const char* name) override
    {
        if (!StartChild()) return false;
        fOut += '<';
        fOut += name;
        fOpen.push_back({name});
        return true;
    }
    void Attribute(const char* name, const char* value) override
    {
        if (fOpen.back().inside) fPlain = false;
        fOut += ' ';
        fOut += name;
        fOut += "=\"";
        Append(value, true);
        fOut += '"';
    }
    void Text(const TXString& value) override
    {
        // An empty text makes no text node: the element stays empty.
        if (value.IsEmpty()) return;
        SOpen& open = fOpen.back();
        if (open.inside) fPlain = false;
        fOut += '>';
        open.inside = open.text = true;
        Append(value, false);
    }
    void AttributedElement(const char* name, const char* attribute, const char* value,
                           const TXString& text) override
    {
        // Opened and closed at once: the element never stands on the stack.
        if (!StartChild(false)) return;
        // Its tags, up to the attribute's value and from "</", are those of the
        // element before it where name, attribute and depth are the same.
        STags& tags = fTags;
        if (tags.depth != fOpen.size() || tags.name != name || tags.attribute != attribute)
        {
            tags.depth = fOpen.size();
            tags.name = name;
            tags.attribute = attribute;
            tags.start.assign(Indent(), ' ');
            tags.start.append("<").append(name).append(" ").append(attribute).append("=\"");
            tags.end.assign("</").append(name).append(">");
        }
        fOut += tags.start;
        Append(value, true);
        if (text.IsEmpty())
            fOut += "\"/>";
        else
        {
            fOut += "\">";
            Append(text, false);
            fOut += tags.end;
        }
        EndLine();
    }
    void Close() override
    {
        const SOpen closed = fOpen.back();
        fOpen.pop_back();
        if (!closed.inside)
            fOut += "/>";
        else
        {
            if (!closed.text) fOut.append(Indent(), ' ');
            fOut += "</";
            fOut += closed.name;
            fOut += '>';
        }
        EndLine();
    }
    // Closes the root; false when a text was not plain (the text, or the lines
    // handed out, are then to be dropped). The last line goes too: Python's is
    // never empty ("# " at least), the others drop an empty one.
    bool Finish()
    {
        while (!fOpen.empty())
            Close();
        if (fTake != nullptr && fPlain && (fForm == ETextForm::kPython || !fOut.empty())) (*fTake)(fOut);
        return fPlain;
    }

private:
    static constexpr std::size_t kDeepestIndent = 30;
    struct SOpen
    {
        const char* name;
        bool inside = false; // '>' written: a text or children follow
        bool text = false;
    };

    // The blanks before a child of the open element.
    std::size_t Indent() const { return 2 * std::min<std::size_t>(fOpen.size(), kDeepestIndent); }
    // Ends the open element's start tag where this is its first child, and
    // indents the child's line (or leaves that to the caller); false when no
    // child can follow.
    bool StartChild(bool indent = true)
    {
        if (!fPlain) return false;
        SOpen& parent = fOpen.back();
        if (parent.text) return fPlain = false;
        if (!parent.inside)
        {
            fOut += '>';
            EndLine();
        }
        parent.inside = true;
        if (indent) fOut.append(Indent(), ' ');
        return true;
    }
    void Start()
    {
        // Python comments every line out: "#" before the first, "# " before the others.
        fOut.assign(fForm == ETextForm::kPython ? "#" : "");
        fOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        EndLine();
        fOut += "<DialogBuilder";
        fOpen.push_back({"DialogBuilder"});
    }
    void EndLine()
    {
        if (fTake == nullptr)
        {
            fOut += '\n';
            return;
        }
        // Once a text is not plain every line is dropped: none is handed out.
        if (fPlain) (*fTake)(fOut);
        fOut.assign(fForm == ETextForm::kPython ? "# " : "");
    }
    void Append(const TXString& value, bool attribute) { Append(value.GetCharPtr(), attribute); }
    void Append(const char* value, bool attribute)
    {
        const EscapeTable& escapes = kEscapes[static_cast<int>(fForm)][attribute ? 1 : 0];
        const char* run = value;
        const char* c = run;
        for (;; ++c)
        {
            while (escapes[static_cast<unsigned char>(*c)] == nullptr)
                ++c;
            if (*c == 0) break;
            const char* escape = escapes[static_cast<unsigned char>(*c)];
            if (*escape == 0) fPlain = false;
            fOut.append(run, static_cast<std::size_t>(c - run));
            if (*escape == '\n')
                EndLine();
            else
                fOut += escape;
            run = c + 1;
        }
        fOut.append(run, static_cast<std::size_t>(c - run));
    }

    std::string& fOut;
    const std::function<void(std::string_view line)>* fTake = nullptr;
    const ETextForm fForm = ETextForm::kWhole;
    std::vector<SOpen> fOpen;
    bool fPlain = true;
    // The tags of the last element written in one go.
    struct STags
    {
        std::size_t depth = 0; // 0: none yet (the root is always open)
        std::string name;
        std::string attribute;
        std::string start; // indent, "<name attribute=\""
        std::string end;   // "</name>"
    };
    STags fTags;
};

// A whole number of the given range, or false. Blanks and line breaks around
// it are allowed on both sides, as strtoll allows them before it.
bool ReadWhole(const TXString& text, long long low, long long high, long long& value)
{
    const char* begin = text.GetCharPtr();
    const char* last = begin + text.GetLength();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    if (end == begin || errno != 0 || n < low || n > high) return false;
    while (end < last && std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    if (end != last) return false;
    value = n;
    return true;
}

// A finite real, "mm" allowed after it; an empty text is 0.
bool ReadCoordinate(const TXString& text, double& value)
{
    value = 0.0;
    if (text.IsEmpty()) return true;
    const char* begin = text.GetCharPtr();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v) || (*end != '\0' && std::strcmp(end, "mm") != 0)) return false;
    value = v;
    return true;
}

// The element reader of one "LayoutData": a missing element keeps the format's default.
class CReader
{
public:
    explicit CReader(IXMLFileNode& parent) : fParent(parent) {}
    TXString Text(const char* name, const char* def)
    {
        NodeRef node = Child(fParent, name);
        return node ? Value(*node) : TXString(def);
    }
    bool Bool(const char* name, bool def)
    {
        return Text(name, def ? "TRUE" : "FALSE").CompareNoCase("TRUE") == 0;
    }
    uint32_t Long(const char* name, uint32_t def)
    {
        NodeRef node = Child(fParent, name);
        if (!node) return def;
        long long value = 0;
        if (!ReadWhole(Value(*node), 0, std::numeric_limits<uint32_t>::max(), value)) fValid = false;
        return static_cast<uint32_t>(value);
    }
    bool fValid = true;

private:
    IXMLFileNode& fParent;
};

// The fields of the open "LayoutData", then its tables and variables.
void WriteLayoutData(CLayoutSink& w, const Controls::CLayoutData& d)
{
    w.TextField("Name", d.fDialogName, "");
    w.TextField("Namespace", d.fNamespace, "");
    w.TextField("Title", d.fTitle, "");
    w.TextField("OKText", d.fOKText, "");
    w.TextField("OKHelpText", d.fOKHelp, "");
    w.TextField("CancelText", d.fCancelText, "");
    w.TextField("CancelHelpText", d.fCancelHelp, "");
    w.BoolField("HasHelp", d.fHasHelpBox, true);
    w.BoolField("ResizableWidth", d.fResizableWidth, true);
    w.BoolField("ResizableHeight", d.fResizableHeight, true);
    w.LongField("StringsStartID", d.fStringsStartID, 11000);
    w.BoolField("HelpStrsInTable", d.fHelpStringsInTable, false);
    w.LongField("HelpStrStartID", d.fHelpStringsStartID, 11001);
    w.TextField("ControlPrefix", d.fControlsPrefix, "k");
    w.BoolField("ShowControlIDs", d.GetShowControlIDs(), true);
    w.BoolField("TablesAddToDlgRes", d.fTablesAddToDlgRes, false);
    w.BoolField("ExportXMLinKX", d.GetInsertXMLDefInKX(), true);
    w.BoolField("ExportResourcesInR", d.GetInsertResIncludesInR(), true);
    w.TextField("ResurseConstantPrefix", d.fResConstPrefix, "kStr_");
    w.TextField("Precode", d.fPreCode, "");
    w.TextField("Functions", d.fFunctions, "");
    w.BoolField("AltStringSupport", d.fAltStringSupport, false);
    std::vector<Controls::SResourceTable> tables;
    d.GetTables(tables);
    if (!tables.empty() && w.Open("ResTables"))
    {
        for (const auto& table : tables)
        {
            if (!w.Open("Table")) continue;
            TXString id;
            id.Format("%u", table.fTableID);
            w.Attribute("ID", id);
            w.Attribute("Name", table.fTableName);
            if (w.Open("Values"))
            {
                for (const auto& value : table.fValues)
                {
                    if (!w.Open("Value")) continue;
                    if (!value.fConstant.IsEmpty()) w.Attribute("Constant", value.fConstant);
                    w.Text(value.fValue);
                    w.Close();
                }
                w.Close();
            }
            w.Close();
        }
        w.Close();
    }
    std::vector<Controls::SVariable> variables;
    d.GetVariables(variables);
    if (!variables.empty() && w.Open("Vars"))
    {
        for (const auto& var : variables)
        {
            if (var.fName.IsEmpty() || !w.Open("Var")) continue;
            w.Element("Name", var.fName);
            w.Element("Type", var.fType);
            if (!var.fWinValue.IsEmpty()) w.Element("WinValue", var.fWinValue);
            if (!var.fMacValue.IsEmpty()) w.Element("MacValue", var.fMacValue);
            w.Close();
        }
        w.Close();
    }
}

bool ReadLayoutData(IXMLFileNode& e, Controls::CLayoutData& d)
{
    CReader r(e);
    d.fDialogName = r.Text("Name", "");
    d.fNamespace = r.Text("Namespace", "");
    d.fTitle = r.Text("Title", "");
    d.fOKText = r.Text("OKText", "");
    d.fOKHelp = r.Text("OKHelpText", "");
    d.fCancelText = r.Text("CancelText", "");
    d.fCancelHelp = r.Text("CancelHelpText", "");
    d.fHasHelpBox = r.Bool("HasHelp", true);
    d.fResizableWidth = r.Bool("ResizableWidth", true);
    d.fResizableHeight = r.Bool("ResizableHeight", true);
    d.fStringsStartID = r.Long("StringsStartID", 11000);
    d.fHelpStringsInTable = r.Bool("HelpStrsInTable", false);
    d.fHelpStringsStartID = r.Long("HelpStrStartID", 11001);
    d.fControlsPrefix = r.Text("ControlPrefix", "k");
    d.SetShowControlIDs(r.Bool("ShowControlIDs", true));
    d.fTablesAddToDlgRes = r.Bool("TablesAddToDlgRes", false);
    d.SetInsertXMLDefInKX(r.Bool("ExportXMLinKX", true));
    d.SetInsertResIncludesInR(r.Bool("ExportResourcesInR", true));
    d.fResConstPrefix = r.Text("ResurseConstantPrefix", "kStr_");
    d.fPreCode = r.Text("Precode", "");
    d.fFunctions = r.Text("Functions", "");
    d.fAltStringSupport = r.Bool("AltStringSupport", false);
    if (NodeRef list = Child(e, "ResTables"))
    {
        std::vector<Controls::SResourceTable> tables;
        for (NodeRef t = Child(*list, "Table"); t; t = Next(*t))
        {
            Controls::SResourceTable table;
            TXString id;
            long long n = 0;
            if (!Attribute(*t, "ID", id) || !ReadWhole(id, 0, std::numeric_limits<uint32_t>::max(), n))
                return false;
            table.fTableID = static_cast<uint32_t>(n);
            Attribute(*t, "Name", table.fTableName);
            if (NodeRef values = Child(*t, "Values"))
                for (NodeRef v = Child(*values, "Value"); v; v = Next(*v))
                {
                    Controls::SResourceValue value;
                    value.fValue = Value(*v);
                    Attribute(*v, "Constant", value.fConstant);
                    table.fValues.push_back(value);
                }
            tables.push_back(table);
        }
        d.SetTables(tables);
    }
    if (NodeRef list = Child(e, "Vars"))
    {
        std::vector<Controls::SVariable> variables;
        for (NodeRef v = Child(*list, "Var"); v; v = Next(*v))
        {
            CReader var(*v);
            Controls::SVariable variable{var.Text("Name", ""), var.Text("Type", ""), var.Text("WinValue", ""),
                                         var.Text("MacValue", "")};
            if (!variable.fName.IsEmpty() && !variable.fType.IsEmpty()) variables.push_back(variable);
        }
        d.SetVariables(variables);
    }
    return r.fValid;
}

constexpr short kFileTexts = 13101;
constexpr short kValueRefusedIndex = 18;
constexpr short kBadIDIndex = 20;
constexpr short kBadIDCountIndex = 21;
constexpr short kValueInvalidIndex = 23;
constexpr short kTooManyIndex = 24;
// Counted heads: the entry for one, the next for more.
constexpr short kSkippedHead = 25;
constexpr short kLeftOutHead = 27;
// The most of a refusal a control's name, or a value, takes, and the least left
// for the file and the line after it.
constexpr uint32_t kNamedShare = 64;
constexpr uint32_t kValueShare = 32;
constexpr uint32_t kWhereShare = 48;
// The advice of the import's notice, before the file's path.
constexpr short kLeftOutAdvice = 29;
constexpr short kChangedAdvice = 30;
using Controls::kBuilderTexts;

TXString Text(short list, short index)
{
    return Controls::LoadedText(list, index, kEmptyAllowed);
}

TXString PathOf(Quadrix::Filing::IFileIdentifier& file)
{
    TXString path;
    TXStringOut out(path);
    file.GetFileFullPath(out);
    return path;
}

using FileRef = std::unique_ptr<Quadrix::Filing::IFileIdentifier, QXFC::Tools::QXUnknownReleaser>;

// The XML writer's UTF-8 text as the lines of a host text file, which takes
// the application encoding and ends each line with a line feed: the file holds
// the text's bytes. Every character came from a text of the application's, so
// each converts back.
void WriteXMLLines(QXFC::Tools::COutputFile& out, std::string_view text)
{
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (std::all_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        {
            out.WriteLine(line);
            continue;
        }
        TXString local;
        local.SetEqual(line.data(), static_cast<uint32_t>(line.size()));
        if (!local.UTF8ToMac())
        {
            out.MarkFailed("a character of the layout could not be converted");
            return;
        }
        out.WriteLine(std::string_view(local.GetCharPtr(), local.GetLength()));
    }
}

// The file the user chose in the host's chooser; null when cancelled.
FileRef ChooseFile(bool saving, const TXString& title, const char* types, const TXString& description,
                   const TXString& proposedName = TXString())
{
    FileRef chosen;
    QXCOMPtr<Quadrix::Filing::IFileChooserDialog> chooser;
    if (chooser.Query(Quadrix::Filing::IID_FileChooserDialog) != 0) return chosen;
    chooser->SetTitle(title.GetCharPtr());
    chooser->AddFileType(types, description.GetCharPtr());
    if (saving)
    {
        chooser->SetProposedFileName(proposedName.GetCharPtr());
        chooser->SetDefaultExtension("xml");
    }
    if ((saving ? chooser->RunSaveDialog() : chooser->RunOpenDialog()) != 0) return chosen;
    Quadrix::Filing::IFileIdentifier* file = nullptr;
    const int32_t result = chooser->GetSelectedFile(0, &file);
    chosen.reset(file);
    if (result != 0) chosen.reset();
    return chosen;
}

// The XML reader's account of the text it last refused: its reason and line
// (0 when it names none). False when it gives none.
bool RefusedBy(IXMLFile& xml, TXString& reason, int32_t& line)
{
    TXString file;
    TXStringOut fileOut(file), reasonOut(reason);
    line = 0;
    if (xml.GetLastError(fileOut, line, reasonOut) == 0 && !reason.IsEmpty()) return true;
    reason.Clear();
    return false;
}

// The script's line on which the layout it holds begins (its first "<" after
// the begin marker), counted by line feeds, or by returns in a file without one.
int32_t EmbeddedFirstLine(const TXString& script)
{
    const int32_t begin = script.Find(0, "<BEGIN_XML>");
    if (begin < 0) return 1;
    const int32_t first = script.Find('<', static_cast<uint32_t>(begin) + 1);
    const char* bytes = script.GetCharPtr();
    const char* end = bytes + (first < 0 ? begin : first);
    const char breakChar =
        std::find(bytes, bytes + script.GetLength(), '\n') != bytes + script.GetLength() ? '\n' : '\r';
    return 1 + static_cast<int32_t>(std::count(bytes, end, breakChar));
}

// The whole file as bytes; false when it cannot be read.
bool ReadWholeFile(Quadrix::Filing::IFileIdentifier& file, TXString& text)
{
    QXCOMPtr<Quadrix::Filing::IRawOSFile> raw;
    if (raw.Query(Quadrix::Filing::IID_RawOSFile) != 0) return false;
    if (raw->Open(&file, true, false, false, false) != 0) return false;
    bool ok = false;
    uint64_t size = 0;
    // A script holding a layout is a few megabytes at most; a text's length is 32-bit.
    if (raw->GetFileSize(size) == 0 && size < 0x7FFFFFFFu)
    {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        uint64_t done = size;
        if (raw->Read(0, done, bytes.data()) == 0 && done == size)
        {
            text.SetEqual(bytes.data(), static_cast<uint32_t>(size));
            ok = true;
        }
    }
    raw->Close();
    return ok;
}

} // namespace

int32_t CStringXMLData::GetDataSize(uint32_t& size)
{
    size = fText.GetLength();
    return 0;
}

int32_t CStringXMLData::CopyDataInto(void* buffer, uint32_t size)
{
    std::memcpy(buffer, fText.GetCharPtr(), std::min(size, fText.GetLength()));
    return 0;
}

int32_t CStringXMLData::SetData(const void* data, uint32_t size)
{
    TXString piece;
    piece.SetEqual(static_cast<const char*>(data), size);
    fText << piece;
    return 0;
}

namespace
{
// A control's UUID and the UUIDs naming its neighbours; a link's two ends.
constexpr const char* kUUIDParams[] = {"__UUID", "__RightUUID", "__BottomUUID", "ParentObj", "RelatedObj"};

// The UTF-8 sequence starting at `i`: its length in bytes, with its code point
// in `code`; 0 for an ASCII byte and for a byte that starts no well-formed
// sequence (overlong forms and surrogates are not characters).
uint32_t UTF8Sequence(const unsigned char* bytes, uint32_t length, uint32_t i, uint32_t& code)
{
    const unsigned char lead = bytes[i];
    const int extra = lead >= 0xF0 && lead < 0xF5   ? 3
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xC2 && lead < 0xE0 ? 1
                                                    : 0;
    code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : lead & 0x1Fu;
    bool whole = extra > 0 && i + static_cast<uint32_t>(extra) < length;
    for (int k = 1; whole && k <= extra; ++k)
    {
        const unsigned char next = bytes[i + static_cast<uint32_t>(k)];
        whole = (next & 0xC0u) == 0x80u;
        code = (code << 6) | (next & 0x3Fu);
    }
    whole = whole && !(extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) &&
            !(extra == 3 && (code < 0x10000 || code > 0x10FFFF));
    return whole ? static_cast<uint32_t>(extra) + 1 : 0;
}

// Appends "&#" (with `hash` for its "#"), the decimal code point and ";".
void AppendCharacterReference(std::string& out, uint32_t code, std::string_view hash)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    out += '&';
    out += hash;
    out.append(digits, end);
    out += ';';
}

// The XML library's UTF-8 as ASCII, each character beyond it a character
// reference: a script file stores host text, and its writer would take the
// UTF-8 bytes for host characters and convert them again. A byte that starts
// no well-formed sequence stays as it is.
TXString AsciiXML(const TXString& utf8)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.GetCharPtr());
    const uint32_t length = utf8.GetLength();
    std::string out;
    out.reserve(length);
    for (uint32_t i = 0; i < length;)
    {
        uint32_t code = 0;
        const uint32_t size = UTF8Sequence(bytes, length, i, code);
        if (size == 0)
        {
            out += static_cast<char>(bytes[i]);
            ++i;
            continue;
        }
        AppendCharacterReference(out, code, "#");
        i += size;
    }
    return TXString(out.c_str());
}

// Escapes layout text that holds line feeds alone and well-formed UTF-8 for a
// script, and cuts it into lines, taking the text a piece at a time: what
// cutting EscapeEmbeddedXML's text into lines gives, in one pass, without a
// copy of the whole text per escape or a list of every line.
class CEmbeddedLineWriter
{
public:
    CEmbeddedLineWriter(bool python, const std::function<void(const char* line)>& take)
        : fPython(python), fTake(take), fLine(python ? "#" : "")
    {
        fLine.reserve(256);
    }

    // A piece ends anywhere but inside a character.
    void Feed(std::string_view text)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const auto length = static_cast<uint32_t>(text.size());
        const std::string_view hash = fPython ? "%NUM" : "#";
        for (uint32_t i = 0; i < length; ++i)
        {
            const uint32_t run = i;
            while (i < length && !kSpecial[bytes[i]])
                ++i;
            fLine.append(text.data() + run, i - run);
            if (i == length) break;
            const char c = static_cast<char>(bytes[i]);
            if (c == '\n')
            {
                fTake(fLine.c_str());
                fLine.assign(fPython ? "# " : "");
            }
            else if (bytes[i] >= 0x80)
            {
                uint32_t code = 0;
                const uint32_t size = UTF8Sequence(bytes, length, i, code);
                AppendCharacterReference(fLine, code, hash);
                i += size - 1;
            }
            else if (c == '%')
                fLine += "%PC";
            else if (c == '#')
                fLine += hash;
            else if (c == '{' && !fPython)
                fLine += "%LB";
            else if (c == '}' && !fPython)
                fLine += "%RB";
            else
                fLine += c;
        }
    }
    // Python's last line is never empty ("# " at least); Kestrin drops an empty last piece.
    void Finish()
    {
        if (fPython || !fLine.empty()) fTake(fLine.c_str());
    }

private:
    // The bytes that are not copied as they stand.
    static constexpr auto kSpecial = []
    {
        std::array<bool, 256> special{};
        for (const unsigned char c : std::string_view("\n%#{}"))
            special[c] = true;
        for (std::size_t c = 0x80; c < special.size(); ++c)
            special[c] = true;
        return special;
    }();

    const bool fPython;
    const std::function<void(const char* line)>& fTake;
    std::string fLine;
};
} // namespace

struct CXMLSerializator::SControlElement
{
    TXString format;
    double x = 0.0;
    double y = 0.0;
    CElementParams params;
    bool hasParams = false;
    uint32_t ordinal = 0; // among the "Control" elements, in the file's order
    int32_t id = 0;       // of a control, as its file gives it (checked); 0: none
};

struct CXMLSerializator::SReadLayout
{
    Controls::CLayoutData layout;
    std::vector<SControlElement> elements;
    // A control of the builder's own format that the import cannot take as the
    // file gives it: named, never changed in silence.
    struct SNote
    {
        uint32_t ordinal; // among the "Control" elements, in the file's order
        TXString constName;
        TXString id;   // as the file gives it; empty when it gives none
        TXString kind; // the kind no definition has; empty for an ID
    };
    std::vector<SNote> unknownKinds; // left out, the rest imported
    std::vector<SNote> badIDs;       // the import refused
    // A control the regenerations gave another ID or name (a clash with another
    // control's): one of the file's (at its ordinal), or one the layer held before.
    static constexpr uint32_t kHeld = static_cast<uint32_t>(-1);
    std::vector<SControlChange> changed;
    // The first value a control refused (the import then made nothing).
    struct SRefusal
    {
        uint32_t ordinal;
        TXString constName, parameter;
        bool tooLong; // else no value of the parameter's kind
    };
    std::optional<SRefusal> refusedValue;
    // The controls the file and the layer hold, when they are more than there
    // are IDs (the import then made nothing).
    struct SOverfull
    {
        std::size_t inFile, onLayer;
    };
    std::optional<SOverfull> tooMany;
    bool Noted() const
    {
        return !unknownKinds.empty() || !badIDs.empty() || !changed.empty() || refusedValue.has_value() ||
               tooMany.has_value();
    }
    // The parsed document, held until the objects are made: let go before, its
    // memory would go back to the system and the regenerations take new pages.
    QXCOMPtr<IXMLFile> document;
};

void CXMLSerializator::GiveFreeUUIDs(const Controls::CLayerSnapshot& onLayer,
                                     std::vector<SControlElement>& elements)
{
    // A UUID the layer (or an earlier element) already holds gets a new one, and
    // every reference the file makes to it follows: a layout imported beside
    // itself is a copy wired to itself, not to the original.
    Controls::NoCaseIndex<TXString> renamed;
    Controls::NoCaseIndex<bool> seen;
    seen.reserve(elements.size());
    TXString uuid;
    for (const SControlElement& element : elements)
    {
        const CElementParams::SParam* param = element.params.Find("__UUID");
        if (param == nullptr || param->valueLength == 0) continue;
        element.params.ReadValue(*param, uuid);
        if (onLayer.UUIDTaken(uuid) || !seen.emplace(uuid, true).second)
            renamed.emplace(uuid, QXFC::Tools::UUID().ToString(true));
    }
    if (renamed.empty()) return;
    for (SControlElement& element : elements)
        for (const char* name : kUUIDParams)
        {
            const CElementParams::SParam* param = element.params.Find(name);
            if (param == nullptr || param->valueLength == 0) continue;
            element.params.ReadValue(*param, uuid);
            if (const auto to = renamed.find(uuid); to != renamed.end())
                element.params.SetValue(*param, to->second);
        }
}

CXMLSerializator::CXMLSerializator() : fTextMark(QXFC::TextGrowthFailures())
{
    bool on = true;
    HX_SetProgramVariable(gCBP, 163, &on);
    static constexpr const char* kDefaults[][2] = {{"__locked", "false"},
                                                   {"type", "kStaticText"},
                                                   {"label", ""},
                                                   {"value", ""},
                                                   {"bValue", "false"},
                                                   {"helpText", ""},
                                                   {"horzOffset", "0"},
                                                   {"vertOffset", "0"},
                                                   {"alignGroup", "0"},
                                                   {"alignEdge", "kRight"},
                                                   {"alignMode", "kResize"},
                                                   {"visible", "true"},
                                                   {"enabled", "true"},
                                                   {"bindLeft", "kFixed"},
                                                   {"bindRight", "kFixed"},
                                                   {"bindTop", "kFixed"},
                                                   {"bindBottom", "kFixed"},
                                                   {"sizeToText", "true"},
                                                   {"ctrlWidth", "16"},
                                                   {"ctrlHeight", "16"},
                                                   {"ctrlLinesCnt", "1"},
                                                   {"realEditType", "kEditRealType_RealNumber"},
                                                   {"multiSelect", "false"},
                                                   {"margin", "1"},
                                                   {"renderMode", "kWireframe"},
                                                   {"viewMode", "kTopPlan"},
                                                   {"hasFrame", "false"},
                                                   {"isLeftCtrl", "false"},
                                                   {"__RightUUID", ""},
                                                   {"__BottomUUID", ""},
                                                   {"__arrAlignments", ""},
                                                   {"imagePICT", "false"},
                                                   {"createCondition", ""}};
    for (const auto& row : kDefaults)
        fDefaults.emplace(row[0], row[1]);
}

bool CXMLSerializator::WriteLayout(CLayoutSink& w) const
{
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    Controls::CLayoutData layout;
    layout.ReadData(layer);
    layout.Validate();
    if (!w.Open("LayoutData")) return false;
    WriteLayoutData(w, layout);
    w.Close();
    if (!w.Open("Controls")) return false;
    // The parameter names, and the default each is compared with, are those
    // of the object's format: read once per format, not once per control.
    struct SFormatParams
    {
        std::vector<TXString> names;
        std::vector<const TXString*> defaults; // null: no default, the empty text
    };
    std::map<TXString, SFormatParams> formats;
    const TXString noDefault;
    // One text takes every value in turn, its buffer kept.
    TXString value;
    const QXFC::QXObjects::QXGroupObj group(layer);
    for (auto it = group.GetFirstMemberIterator(); *it != nullptr; ++it)
    {
        if (!QXParametricObj::IsParametricObject(*it)) continue;
        if (!w.Open("Control")) continue;
        QXParametricObj object(*it);
        // Every value comes from the record's bytes under one check of it.
        const QXFC::QXObjects::ParamBatch values(object);
        const TXString format = object.GetParametricName();
        const uint32_t count = object.GetParamsCount();
        const auto readParams = [&]
        {
            SFormatParams params;
            for (uint32_t i = 0; i < count; ++i)
            {
                params.names.push_back(object.GetParamName(i));
                const auto def = fDefaults.find(params.names.back());
                params.defaults.push_back(def != fDefaults.end() ? &def->second : nullptr);
            }
            return params;
        };
        auto known = formats.find(format);
        if (known == formats.end()) known = formats.emplace(format, readParams()).first;
        // An object whose record does not match its format's (a damaged one) is read on its own.
        SFormatParams own;
        if (known->second.names.size() != count) own = readParams();
        const SFormatParams& params = known->second.names.size() == count ? known->second : own;
        QXFC::Math::QXTransformMatrix matrix;
        object.GetObjectMatrix(matrix);
        // Reals with their unit: a round trip moves nothing.
        w.Attribute("name", format);
        w.Attribute("x", Millimetres(matrix.GetOffset().x).data());
        w.Attribute("y", Millimetres(matrix.GetOffset().y).data());
        for (uint32_t i = 0; i < params.names.size(); ++i)
        {
            values.ReadValue(i, value);
            if (value.CompareNoCase(params.defaults[i] != nullptr ? *params.defaults[i] : noDefault) == 0)
                continue;
            w.AttributedElement("Parameter", "Name", params.names[i].GetCharPtr(), value);
        }
        w.Close();
    }
    w.Close();
    return true;
}

bool CXMLSerializator::ExportCurrentLayer(IXMLFile* file)
{
    if (file == nullptr || file->CreateNew("DialogBuilder") != 0) return false;
    NodeRef root = TakeXMLNode([&](IXMLFileNode** out) { return file->GetRootNode(out); });
    if (!root) return false;
    CHostLayoutSink sink(std::move(root));
    return WriteLayout(sink) && sink.Complete() && QXFC::TextGrowthFailures() == fTextMark;
}

bool CXMLSerializator::ExportCurrentLayer(TXString& text)
{
    text.Clear();
    QXCOMPtr<IXMLFile> xml;
    if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return false;
    if (!ExportCurrentLayer(xml.Get())) return false;
    CStringXMLData buffer;
    if (xml->WriteBuffer(&buffer, 0) != 0) return false;
    text = buffer.GetText();
    return QXFC::TextGrowthFailures() == fTextMark;
}

bool CXMLSerializator::ExportPlainLayout(std::string& text)
{
    CTextLayoutSink sink(text);
    const bool written = WriteLayout(sink);
    return sink.Finish() && written && QXFC::TextGrowthFailures() == fTextMark;
}

bool CXMLSerializator::StreamPlainLayout(ETextForm form,
                                         const std::function<void(std::string_view line)>& take)
{
    std::string line;
    CTextLayoutSink sink(line, form, take);
    const bool written = WriteLayout(sink);
    return sink.Finish() && written && QXFC::TextGrowthFailures() == fTextMark;
}

bool CXMLSerializator::EmbedLayout(bool python, const std::function<void(std::string_view line)>& take,
                                   const std::function<void()>& restart)
{
    if (StreamPlainLayout(python ? ETextForm::kPython : ETextForm::kKestrin, take)) return true;
    restart();
    TXString hosted;
    if (!ExportCurrentLayer(hosted)) return false;
    EmbeddedLines(std::string_view(hosted.GetCharPtr(), hosted.GetLength()), python,
                  [&take](const char* line) { take(line); });
    return true;
}

bool CXMLSerializator::WriteLayoutLines(QXFC::Tools::COutputFile& out)
{
    const QXFC::Tools::COutputFile::SMark mark = out.Mark();
    // The plain text has no line break but those that end its lines, and nothing beyond ASCII.
    if (StreamPlainLayout(ETextForm::kLines, [&out](std::string_view line) { out.WriteLine(line); }))
        return true;
    out.Rewind(mark);
    TXString hosted;
    if (!ExportCurrentLayer(hosted)) return false;
    WriteXMLLines(out, std::string_view(hosted.GetCharPtr(), hosted.GetLength()));
    return true;
}

bool CXMLSerializator::ExportLayoutText(std::string& text)
{
    if (ExportPlainLayout(text)) return true;
    TXString hosted;
    if (!ExportCurrentLayer(hosted)) return false;
    text.assign(hosted.GetCharPtr(), hosted.GetLength());
    return true;
}

bool CXMLSerializator::ImportCurrentLayer(const TXString& xmlText)
{
    fProblem.Clear();
    SReadLayout read;
    const bool imported = ReadText(xmlText, read) && Load(read);
    NoteControls(read, TXString(), std::string_view(xmlText.GetCharPtr(), xmlText.GetLength()), 1);
    return imported;
}

bool CXMLSerializator::ReadText(const TXString& xmlText, SReadLayout& read, TXString* refused, int32_t* line)
{
    QXCOMPtr<IXMLFile> xml;
    if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return false;
    CStringXMLData buffer(xmlText);
    if (xml->ReadBuffer(&buffer, 0) != 0)
    {
        if (refused != nullptr && line != nullptr) RefusedBy(*xml, *refused, *line);
        return false;
    }
    return ReadDocument(xml.Get(), read);
}

bool CXMLSerializator::ImportCurrentLayer(IXMLFile* file)
{
    fProblem.Clear();
    SReadLayout read;
    const bool imported = ReadDocument(file, read) && Load(read);
    NoteControls(read, TXString(), std::string_view(), 1);
    return imported;
}

bool CXMLSerializator::ReadDocument(IXMLFile* file, SReadLayout& read)
{
    if (file == nullptr) return false;
    read.document = file;
    NodeRef root = TakeXMLNode([&](IXMLFileNode** out) { return file->GetRootNode(out); });
    if (!root || Name(*root).CompareNoCase("DialogBuilder") != 0) return false;
    NodeRef layoutNode = Child(*root, "LayoutData");
    if (!layoutNode) return false;
    Controls::CLayoutData& layout = read.layout;
    if (!ReadLayoutData(*layoutNode, layout)) return false;
    layout.Validate();

    // Everything is read and checked before the drawing changes.
    std::vector<SControlElement>& elements = read.elements;
    uint32_t ordinal = 0;
    if (NodeRef controls = Child(*root, "Controls"))
        for (NodeRef e = Child(*controls, "Control"); e; e = Next(*e))
        {
            if (Name(*e).Compare("Control") != 0) continue; // only controls make objects
            SControlElement element;
            const uint32_t at = ordinal++;
            element.ordinal = at;
            if (!Attribute(*e, "name", element.format))
                element.format = Controls::CLayerSnapshot::kControlFormat;
            TXString x, y;
            Attribute(*e, "x", x);
            Attribute(*e, "y", y);
            if (!ReadCoordinate(x, element.x) || !ReadCoordinate(y, element.y)) return false;
            TXString name;
            for (NodeRef p = Child(*e, "Parameter"); p; p = Next(*p))
            {
                element.hasParams = true;
                name.Clear(true);
                if (!Attribute(*p, "Name", name) || name.IsEmpty()) continue;
                element.params.Add(name, Value(*p));
            }
            if (element.format.CompareNoCase(Controls::CLayerSnapshot::kControlFormat) == 0)
            {
                // A kind no definition has makes a control no export writes; an ID
                // outside the builder's range would be renumbered. Neither is
                // taken in silence: the one is left out and named, the other
                // refuses the import.
                SReadLayout::SNote note{at, TXString(), TXString(), TXString()};
                const auto given = [&element](const char* param, TXString& value)
                {
                    const CElementParams::SParam* found = element.params.Find(param);
                    if (found != nullptr) element.params.ReadValue(*found, value);
                    return found;
                };
                given("constName", note.constName);
                long long id = 0;
                if (const CElementParams::SParam* idParam = given("id", note.id))
                {
                    if (!ReadWhole(note.id, kFirstFreeID, kLastControlID, id))
                    {
                        read.badIDs.push_back(std::move(note));
                        continue;
                    }
                    // The number as the control holds it ("+5" and " 5 " are 5).
                    const TXString plain(std::to_string(id).c_str());
                    if (plain.Compare(note.id) != 0) element.params.SetValue(*idParam, plain);
                    element.id = static_cast<int32_t>(id);
                }
                if (given("type", note.kind) != nullptr && Controls::FindKind(note.kind) == nullptr)
                {
                    read.unknownKinds.push_back(std::move(note));
                    continue;
                }
            }
            elements.push_back(std::move(element));
        }
    return read.badIDs.empty();
}

TXString CXMLSerializator::Joined(const std::vector<TXString>& items)
{
    TXString text;
    for (const TXString& item : items)
        text << (text.IsEmpty() ? "" : "; ") << item;
    return text;
}

namespace
{
// A refusal's advice: what was refused, its count and reason first, then on a
// line of its own where: "PATH, line N" (either part only where it is known),
// the path's folders giving way first.
TXString RefusalText(const TXString& said, const TXString& path, int32_t line)
{
    TXString at;
    if (line > 0) at << (path.IsEmpty() ? "line " : ", line ") << std::to_string(line).c_str();
    // What was refused leaves room for where, or for the file's name at least.
    const uint32_t where = std::min(path.GetLength() + at.GetLength() + 1, kWhereShare);
    QXFC::QXUI::CAlertText problem;
    problem.Add(QXFC::QXUI::CAlertText::CutAtWord(said, QXFC::QXUI::kAlertTextCharacters - where));
    if (path.IsEmpty() && at.IsEmpty()) return problem.Text();
    const uint32_t room = problem.Room() > at.GetLength() + 1 ? problem.Room() - at.GetLength() - 1 : 0;
    problem.Add(TXString("\r") << QXFC::QXUI::CAlertText::CutPath(path, room) << at);
    return problem.Text();
}
} // namespace

void CXMLSerializator::NoteControls(const SReadLayout& read, const TXString& path, std::string_view text,
                                    int32_t firstLine)
{
    fLeftOut.clear();
    fChanged.clear();
    if (!read.Noted()) return;
    const std::vector<uint32_t> lines = ControlElementLines(text);
    // The file's line of a control's element; 0 when unknown.
    const auto lineOf = [&](uint32_t ordinal)
    { return ordinal < lines.size() ? firstLine + static_cast<int32_t>(lines[ordinal]) - 1 : 0; };
    // The alert names the file once: each control by its line alone.
    const auto line = [&](uint32_t ordinal)
    {
        if (ordinal == SReadLayout::kHeld) return TXString("on the layer: ");
        TXString place;
        if (lineOf(ordinal) > 0) place << "line " << std::to_string(lineOf(ordinal)).c_str() << ": ";
        return place;
    };
    fLeftOut.reserve(read.unknownKinds.size());
    for (const SReadLayout::SNote& note : read.unknownKinds)
    {
        TXString& item = fLeftOut.emplace_back(line(note.ordinal));
        item << '"' << note.constName << '"';
        if (!note.id.IsEmpty()) item << " (" << note.id << ')';
        item << ", kind \"" << note.kind << '"';
    }
    fChanged.reserve(read.changed.size());
    for (const SControlChange& change : read.changed)
        fChanged.push_back(line(change.at) << DescribeChange(change));
    const auto refuse = [&](const TXString& said, uint32_t ordinal)
    {
        fProblem = ordinal == SReadLayout::kHeld ? RefusalText(said, TXString("on the layer"), 0)
                                                 : RefusalText(said, path, lineOf(ordinal));
    };
    // A name or a value of the user's as a part of the refusal, within a share of it.
    const auto quoted = [](const TXString& text, uint32_t limit)
    { return TXString("\"") << QXFC::QXUI::CAlertText::CutAtWord(text, limit) << '"'; };
    if (!read.badIDs.empty())
    {
        const SReadLayout::SNote& first = read.badIDs.front();
        TXString said = Text(kFileTexts, kBadIDIndex);
        if (read.badIDs.size() > 1) said.Format(kFileTexts, kBadIDCountIndex, read.badIDs.size());
        said << quoted(first.constName, kNamedShare) << ", ID " << quoted(first.id, kValueShare);
        refuse(said, first.ordinal);
    }
    else if (const auto& over = read.tooMany)
    {
        TXString said = Text(kFileTexts, kTooManyIndex);
        said << std::to_string(over->inFile + over->onLayer).c_str() << " controls ("
             << std::to_string(over->inFile).c_str() << " in the file, "
             << std::to_string(over->onLayer).c_str() << " on the layer), "
             << std::to_string(kControlIDCount).c_str() << " IDs";
        refuse(said, static_cast<uint32_t>(lines.size()));
    }
    else if (const auto& refusal = read.refusedValue)
    {
        TXString said = Text(kFileTexts, refusal->tooLong ? kValueRefusedIndex : kValueInvalidIndex);
        said << quoted(refusal->constName, kNamedShare) << ", parameter "
             << quoted(refusal->parameter, kNamedShare);
        refuse(said, refusal->ordinal);
    }
}

namespace
{
// A length or angle without a unit of its own is read in millimetres.
void AddUnit(int32_t style, TXString& value)
{
    if ((style == 7 || style == 10 || style == 11) && value.Find('"') < 0 && value.Find('\'') < 0 &&
        value.Find('m') < 0)
        value << "mm";
}

// What the import needs of one format, found once: its parameters' names (and
// the index of each by its folded name), their styles and import defaults, and
// the values of a new object of the format, which every new object shares while
// its record holds the same bytes.
struct SFormatFields
{
    std::vector<TXString> names;
    std::unordered_map<std::string, uint32_t> byName; // the first of a folded name
    std::vector<uint32_t> firstOfName;                // per parameter: the first of its folded name
    std::vector<int32_t> styles;
    std::vector<const TXString*> defaults; // null: none

    void Learn(const QXParametricObj& object, const QXFC::QXObjects::ParamBatch& batch,
               const Controls::NoCaseIndex<TXString>& importDefaults)
    {
        const uint32_t count = batch.Count();
        names.clear();
        byName.clear();
        firstOfName.clear();
        styles.clear();
        defaults.clear();
        freshRecord.clear();
        freshValues.clear();
        std::string folded;
        for (uint32_t i = 0; i < count; ++i)
        {
            names.push_back(object.GetParamName(i));
            FoldNoCase(names.back().GetCharPtr() != nullptr ? names.back().GetCharPtr() : "", folded);
            firstOfName.push_back(byName.emplace(folded, i).first->second);
            styles.push_back(batch.GetStyle(i));
            const auto def = importDefaults.find(names.back());
            defaults.push_back(def != importDefaults.end() ? &def->second : nullptr);
        }
    }

    // The batch's value of each parameter before anything is set. The values
    // are those of the last new record while this one holds the same fields'
    // bytes (its header names its object, not its values) of the same format;
    // so are the import defaults that differ from them (`DefaultWrites`).
    const std::vector<TXString>& FreshValues(TQObjectHandle record, const QXFC::QXObjects::ParamBatch& batch)
    {
        const TSmartRecord smart(record);
        int32_t size = 0, first = 0;
        const bool checked = smart.Verify(size, first);
        const int32_t format = checked ? smart.FormatUsed() : 0;
        const char* bytes = checked ? *record + first : nullptr;
        const std::size_t length = checked ? static_cast<std::size_t>(size - first) : 0;
        if (!freshValues.empty() && checked && freshChecked && format == freshFormat &&
            freshRecord.size() == length && std::memcmp(freshRecord.data(), bytes, length) == 0)
            return freshValues;
        freshValues.clear();
        defaultValues.assign(names.size(), TXString());
        defaultWrites.assign(names.size(), false);
        for (uint32_t i = 0; i < names.size(); ++i)
        {
            freshValues.push_back(batch.GetValue(i));
            if (defaults[i] == nullptr) continue;
            defaultValues[i] = *defaults[i];
            AddUnit(styles[i], defaultValues[i]);
            defaultWrites[i] = defaultValues[i].CompareNoCase(freshValues[i]) != 0;
        }
        freshChecked = checked;
        freshFormat = format;
        freshRecord.assign(bytes, bytes + length);
        return freshValues;
    }

    // Per parameter: whether its import default (`DefaultValue`) is written
    // when the file gives none; as of the last `FreshValues`.
    bool DefaultWrites(uint32_t i) const { return defaultWrites[i]; }
    const TXString& DefaultValue(uint32_t i) const { return defaultValues[i]; }

private:
    std::vector<TXString> defaultValues;
    std::vector<bool> defaultWrites;
    bool freshChecked = false;
    int32_t freshFormat = 0;
    std::vector<char> freshRecord;
    std::vector<TXString> freshValues;
};
} // namespace

bool CXMLSerializator::Load(SReadLayout& read)
{
    const Controls::CLayoutData& layout = read.layout;
    std::vector<SControlElement>& elements = read.elements;
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    // The controls as the layer holds them before the import.
    const Controls::CLayerSnapshot held(layer);
    // Each control needs an ID of its own from 4 to 32767: beyond that many, the
    // regenerations would hand out a duplicate. Refused before anything is made.
    const auto inFile = static_cast<std::size_t>(std::count_if(
        elements.begin(), elements.end(),
        [](const SControlElement& element)
        { return element.format.CompareNoCase(Controls::CLayerSnapshot::kControlFormat) == 0; }));
    if (inFile + held.Controls().size() > static_cast<std::size_t>(kControlIDCount))
    {
        read.tooMany = SReadLayout::SOverfull{inFile, held.Controls().size()};
        return false;
    }
    GiveFreeUUIDs(held, elements);
    fSkipped.clear();
    // A format the host does not know is skipped and named; a known one whose
    // object cannot be made (memory) fails the import.
    std::map<TXString, bool, Controls::NoCaseLess> known;
    for (const SControlElement& element : elements)
        if (known.count(element.format) == 0)
            known[element.format] = QXParametricObj::DefineCustomObject(element.format.GetCharPtr(), false);
    std::set<TQObjectHandle> before;
    {
        const QXFC::QXObjects::QXGroupObj group(layer);
        for (auto it = group.GetFirstMemberIterator(); *it != nullptr; ++it)
            before.insert(*it);
    }
    std::vector<TQObjectHandle> created;
    // The controls made that the file gives an ID or a name: what their
    // regenerations change of it is named.
    struct SGiven
    {
        TQObjectHandle handle;
        uint32_t ordinal;
        int32_t id; // 0: none given
        std::optional<TXString> constName;
    };
    std::vector<SGiven> givenAs;
    std::map<TQObjectHandle, SFormatFields> formatFields;
    bool failed = false;
    // Per parameter of the format: the file's value, else null.
    std::vector<const CElementParams::SParam*> given;
    std::string folded;
    TXString value;
    // The host holds the regenerations back until invalidation is on again; by
    // then every new control is on the layer, and one snapshot of it serves them
    // all (without it, each new control would walk the layer).
    CInvalidationPause off;
    for (SControlElement& element : elements)
    {
        // What the file gave is let go as soon as the object holds it.
        const CElementParams params = std::move(element.params);
        if (!known[element.format])
        {
            fSkipped.insert(element.format);
            continue;
        }
        QXParametricObj object(element.format, QXFC::Math::QXPoint2D(element.x, element.y), 0.0);
        if (object.GetThisObject() == nullptr)
        {
            failed = true;
            break;
        }
        created.push_back(object);
        if (!element.hasParams) continue;
        std::optional<TXString> constName;
        if (const CElementParams::SParam* p = params.Find("constName"))
            params.ReadValue(*p, constName.emplace());
        if (element.id != 0 || constName.has_value())
            givenAs.push_back({object.GetThisObject(), element.ordinal, element.id, constName});
        // The record is read once and its texts laid out once for the whole control.
        QXFC::QXObjects::ParamBatch batch(object);
        const uint32_t count = batch.Count();
        SFormatFields& fields = formatFields[object.GetRecordFormat().GetThisObject()];
        if (fields.names.size() != count) fields.Learn(object, batch, fDefaults);
        const std::vector<TXString>& fresh = fields.FreshValues(object.GetRecord().GetThisObject(), batch);
        given.assign(count, nullptr);
        for (const CElementParams::SParam& param : params.Params())
        {
            FoldNoCase(params.Name(param), folded);
            const auto field = fields.byName.find(folded);
            if (field != fields.byName.end() && given[field->second] == nullptr)
                given[field->second] = &param;
        }
        std::vector<uint32_t> refusedHere;
        for (uint32_t i = 0; i < count; ++i)
        {
            const CElementParams::SParam* param = given[fields.firstOfName[i]];
            if (param == nullptr)
            {
                if (fields.DefaultWrites(i) && !batch.SetValue(i, fields.DefaultValue(i)))
                    refusedHere.push_back(i);
                continue;
            }
            params.ReadValue(*param, value);
            AddUnit(fields.styles[i], value);
            if (value.CompareNoCase(fresh[i]) != 0 && !batch.SetValue(i, value)) refusedHere.push_back(i);
        }
        for (const uint32_t i : batch.Commit())
            refusedHere.push_back(i);
        // A value the control cannot hold fails the import, naming the (first such)
        // parameter: a text is refused only for its length, any other for its value.
        if (!read.refusedValue && !refusedHere.empty())
        {
            const uint32_t i = *std::min_element(refusedHere.begin(), refusedHere.end());
            read.refusedValue = {element.ordinal, constName.value_or(TXString()), fields.names[i],
                                 TRecordItem::IsTextType(fields.styles[i])};
        }
    }
    std::vector<SControlElement>().swap(elements);
    read.document = nullptr;
    // A value read into a text that could not grow would come in cut short.
    failed = failed || QXFC::TextGrowthFailures() != fTextMark;
    if (!failed && !read.refusedValue && layout.SaveData(layer))
    {
        Controls::CLayerSnapshot::Scope scope(layer);
        for (TQObjectHandle h : created)
            QXFC::QXObjects::QXObject::ResetObject(h);
        off.End();
        // The regenerations keep the scope's snapshot current: what they changed
        // is found there, for the file's controls and the layer's own alike.
        const Controls::CLayerSnapshot& now = scope.Get();
        const auto compare =
            [&](TQObjectHandle h, uint32_t ordinal, const TXString& constName, bool named, int32_t id)
        {
            if (auto change = ChangeOf(now, h, ordinal, constName, named, id))
                read.changed.push_back(std::move(*change));
        };
        for (const Controls::SSnapControl& control : held.Controls())
            compare(control.handle, SReadLayout::kHeld, control.constName, true, control.id);
        for (const SGiven& control : givenAs)
            compare(control.handle, control.ordinal, control.constName.value_or(TXString()),
                    control.constName.has_value(), control.id);
        return true;
    }
    // What the import added goes again, the links the new controls made with it.
    std::vector<TQObjectHandle> added;
    {
        const QXFC::QXObjects::QXGroupObj group(layer);
        for (auto it = group.GetFirstMemberIterator(); *it != nullptr; ++it)
            if (before.count(*it) == 0) added.push_back(*it);
    }
    for (TQObjectHandle h : added)
        QXFC::QXObjects::QXObject::DeleteObject(h, false);
    off.End();
    return false;
}

void CXMLSerializator::ExportCurrentLayer()
{
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    // Refused before a file is chosen: nothing is written.
    if (!CheckLayerControlIDs(layer)) return;
    Controls::CLayoutData layout;
    layout.ReadData(layer);
    layout.Validate();
    const FileRef file =
        ChooseFile(true, Text(kFileTexts, 1), "xml", Text(kFileTexts, 2), layout.fDialogName);
    if (!file) return;
    const TXString path = PathOf(*file);
    bool exists = false;
    bool locked = false;
    if (file->ExistsOnDisk(exists) == 0 && exists && file->IsFileLocked(locked) == 0 && locked)
    {
        QXFC::QXUI::QXDialog::AlertCritical(QXFC::QXUI::CAlertText::WithPath(Text(kBuilderTexts, 4), path),
                                            TXString());
        return;
    }
    // Written as every generated file is: whole, or the file there before stays.
    CGeneratedFile out(fTextMark);
    out.Open(file.get());
    if (!WriteLayoutLines(out.Text())) out.Text().MarkFailed("the layout could not be written as XML");
    QXFC::Tools::SOutputProblem problem;
    QXFC::Tools::SSettledWrites settled;
    const bool written = QXFC::Tools::COutputStdFile::CommitAll({&out}, &problem, {}, &settled);
    if (!Library::TellSettled(settled, file.get())) return;
    if (written)
        QXFC::QXUI::QXDialog::AlertInform(Text(kFileTexts, 4), TXString(), false);
    else
        QXFC::QXUI::QXDialog::AlertCritical(
            QXFC::QXUI::CAlertText::WithPath(Text(kFileTexts, 3), path, " (" + problem.fCause + ")"),
            TXString());
}

bool CXMLSerializator::ImportFile(Quadrix::Filing::IFileIdentifier& file)
{
    TXString extension;
    {
        TXStringOut out(extension);
        file.GetFileExtension(out);
    }
    if (extension.GetLength() > 0 && static_cast<const TXString&>(extension)[0] == '.')
        extension = extension.Mid(1, extension.GetLength() - 1);
    // A script's text goes once its layout is read; the parsed document stays
    // until the objects are made (see SReadLayout).
    SReadLayout read;
    // What the XML reader refused is told as it says it, at the file's line.
    TXString refused;
    int32_t line = 0;
    const auto tellRefused = [&](int32_t firstLine)
    { fProblem = RefusalText(refused, PathOf(file), line > 0 ? firstLine + line - 1 : 0); };
    fLeftOut.clear();
    fChanged.clear();
    if (extension.CompareNoCase("xml") == 0)
    {
        QXCOMPtr<IXMLFile> xml;
        if (xml.Query(Quadrix::Filing::IID_XMLFile) != 0) return false;
        if (xml->ReadFile(&file) != 0)
        {
            if (RefusedBy(*xml, refused, line)) tellRefused(1);
            return false;
        }
        const bool imported = ReadDocument(xml.Get(), read) && Load(read);
        // The controls named are found by their lines in the file's own text.
        TXString text;
        if (read.Noted() && !ReadWholeFile(file, text)) text.Clear();
        NoteControls(read, PathOf(file), std::string_view(text.GetCharPtr(), text.GetLength()), 1);
        return imported;
    }
    else
    {
        const bool python = extension.CompareNoCase("py") == 0;
        if (!python && extension.CompareNoCase("kx") != 0) return false;
        TXString script;
        TXString embedded;
        if (!ReadWholeFile(file, script) || !ExtractEmbeddedXML(script, python, embedded)) return false;
        const bool imported = ReadText(embedded, read, &refused, &line) && Load(read);
        NoteControls(read, PathOf(file), std::string_view(embedded.GetCharPtr(), embedded.GetLength()),
                     EmbeddedFirstLine(script));
        if (!refused.IsEmpty()) tellRefused(EmbeddedFirstLine(script));
        return imported;
    }
}

void CXMLSerializator::ImportCurrentLayer()
{
    fProblem.Clear();
    CInvalidationPause off;
    const FileRef file = ChooseFile(false, Text(kFileTexts, 11), "xml;kx;py", Text(kFileTexts, 12));
    if (file)
    {
        if (!ImportFile(*file))
            QXFC::QXUI::QXDialog::AlertCritical(
                QXFC::QXUI::CAlertText::WithPath(Text(kFileTexts, 13), PathOf(*file)),
                fProblem.IsEmpty() ? Text(kFileTexts, 14) : fProblem);
        else if (!fSkipped.empty() || !fLeftOut.empty() || !fChanged.empty())
        {
            // Each list counted first, then as many whole names as the alert
            // holds; the file is named once, in the advice.
            std::vector<TXString> kinds;
            for (const TXString& kind : fSkipped)
                kinds.push_back(TXString("\"") << kind << '"');
            QXFC::QXUI::CAlertText text;
            AddNamedLists(text,
                          {{CountedHead(kFileTexts, kSkippedHead, kinds.size()), std::move(kinds), ", "},
                           {CountedHead(kFileTexts, kLeftOutHead, fLeftOut.size()), fLeftOut, "; "},
                           {ChangedHead(fChanged.size()), fChanged, "; "}});
            const bool leftOut = !fSkipped.empty() || !fLeftOut.empty();
            QXFC::QXUI::CAlertText advice;
            advice.Add(Text(kFileTexts, leftOut ? kLeftOutAdvice : kChangedAdvice));
            advice.Add(QXFC::QXUI::CAlertText::CutPath(PathOf(*file), advice.Room()));
            QXFC::QXUI::QXDialog::AlertInform(text.Text(), advice.Text(), false);
        }
        else
            QXFC::QXUI::QXDialog::AlertInform(Text(kFileTexts, 15), TXString(), false);
    }
    QXFC::QXObjects::QXObject::DeselectAll();
}

bool CXMLSerializator::ExtractEmbeddedXML(const TXString& script, bool python, TXString& xml)
{
    xml.Clear();
    const int32_t begin = script.Find(0, "<BEGIN_XML>");
    if (begin < 0) return false;
    // The end marker counts only after the begin marker.
    const int32_t end = script.Find(static_cast<uint32_t>(begin) + 11, "<END_XML>");
    if (end < 0) return false;
    TXString text = script.Mid(static_cast<uint32_t>(begin) + 1, static_cast<uint32_t>(end - begin - 1));
    const int32_t lt = text.Find('<', 1);
    if (lt > 0) text = text.Mid(static_cast<uint32_t>(lt), text.GetLength() - static_cast<uint32_t>(lt));
    if (python)
    {
        // Each line after the first was written as "# " and the line: the blank goes too.
        text.Replace("\r\n# ", "\r\n");
        text.Replace("\n# ", "\n");
        text.Replace("\r# ", "\r");
        text.Replace("#", "");
        text.Replace("%NUM", "#");
    }
    text.Replace("%LB", "{");
    text.Replace("%RB", "}");
    // Last, so an escape spelled out in the text itself comes back as written;
    // scripts written before this escape import as they did.
    text.Replace("%PC", "%");
    xml = text;
    return true;
}

void CXMLSerializator::EmbeddedLines(std::string_view xml, bool python,
                                     const std::function<void(const char* line)>& take)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(xml.data());
    const auto length = static_cast<uint32_t>(xml.size());
    // Line feeds alone, and well-formed UTF-8, are what the XML writer gives: they
    // are escaped and cut here in one pass, a line at a time, instead of through a
    // copy of the whole text per escape and a list of every line. Anything else
    // takes the general way, whose breaks and bytes have rules of their own.
    bool plain = std::memchr(bytes, '\r', length) == nullptr;
    for (uint32_t i = 0, code = 0; plain && i < length; ++i)
        if (bytes[i] >= 0x80)
        {
            const uint32_t size = UTF8Sequence(bytes, length, i, code);
            plain = size != 0;
            if (plain) i += size - 1;
        }
    if (!plain)
    {
        TXString text;
        text.SetEqual(xml.data(), length);
        for (const TXString& line : QXFC::Tools::CutIntoLines(EscapeEmbeddedXML(text, python)))
            take(line.GetCharPtr());
        return;
    }
    CEmbeddedLineWriter lines(python, take);
    lines.Feed(xml);
    lines.Finish();
}

TXString CXMLSerializator::EscapeEmbeddedXML(const TXString& xml, bool python)
{
    TXString text = AsciiXML(xml);
    text.Replace("%", "%PC");
    if (!python)
    {
        text.Replace("{", "%LB");
        text.Replace("}", "%RB");
        return text;
    }
    text.Replace("#", "%NUM");
    text.Replace("\r\n", "%BR");
    text.Replace("\r", "%BR");
    text.Replace("\n", "%BR");
    text.Replace("%BR", "\r\n# ");
    TXString escaped("#");
    escaped << text;
    return escaped;
}
} // namespace DialogBuilder::Library::Serializator
