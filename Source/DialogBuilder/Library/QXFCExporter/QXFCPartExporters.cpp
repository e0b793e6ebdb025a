/*
 * Writes the lines a generated dialog class needs for each control. Each exporter takes controls
 * one at a time through Element. CConstantExporter reads a control's common data directly. The
 * data-exchange and handler exporters have the control visit them, which calls CKindWriter::Write
 * with the kind's name. The data-exchange exporter then picks its row in kDDXKinds, and the
 * handler exporter acts only on push buttons. Flags fixed at construction choose which form of
 * line is written, and an exporter holds a reference on its file from construction to destruction.
 */
#include "QXFCPartExporters.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Controls/LeftControl.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace DialogBuilder::Library::QXFCExporter
{
using DialogBuilder::Controls::ERealEditType;

namespace
{
// Column width that member types are padded to in declarations, so the member names after them
// line up.
constexpr uint32_t kMemberTypeWidth = 25;

// clang-format off
constexpr SDDXKind kDDXKinds[] = {
    {"CheckButton",      "bool",              "",      nullptr, nullptr, "AddDDX_CheckButton",        SDDXKind::kNoExtra},
    {"RadioButton",      "bool",              "",      nullptr, nullptr, "AddDDX_RadioButton",        SDDXKind::kNoExtra},
    {"EditIntegerBox",   "long",              "",      nullptr, nullptr, "AddDDX_EditInteger",        SDDXKind::kNoExtra},
    {"EditRealBox",      "double",            "",      nullptr, nullptr, "AddDDX_EditReal",           SDDXKind::kRealEditType},
    {"EditTextBox",      "TXString",          "",      nullptr, nullptr, "AddDDX_EditText",           SDDXKind::kMultiLine},
    {"TextPopup",        "short",             "",      nullptr, nullptr, "AddDDX_PulldownMenu",       SDDXKind::kNoExtra},
    {"MarkerPopup",      "SMarkerPopupValue", "",      nullptr, nullptr, "AddDDX_MarkerPopup",        SDDXKind::kNoExtra},
    {"PatternPopup",     "short",             "Index", "Tools::CRGBColor", "Color", "AddDDX_PatternPopup", SDDXKind::kNoExtra},
    {"LineWeightPopup",  "short",             "",      nullptr, nullptr, "AddDDX_LineWeightPopup",    SDDXKind::kNoExtra},
    {"LineStylePopup",   "short",             "",      nullptr, nullptr, "AddDDX_LineStylePopup",     SDDXKind::kNoExtra},
    {"LineAttribsPopup", "short",             "LineStyle", "short", "LineWeight", "AddDDX_LineAttribsPopup", SDDXKind::kNoExtra},
    {"ColorPopup",       "Tools::CRGBColor",  "",      nullptr, nullptr, "AddDDX_ColorPopup",         SDDXKind::kNoExtra},
    {"Slider",           "long",              "",      nullptr, nullptr, "AddDDX_Slider",             SDDXKind::kNoExtra},
    {"CheckGroup",       "bool",              "",      nullptr, nullptr, "AddDDX_CheckGroupBox",      SDDXKind::kNoExtra},
    {"RadioGroup",       "bool",              "",      nullptr, nullptr, "AddDDX_RadioGroupBox",      SDDXKind::kNoExtra},
    {"ClassPopup",       "TXString",          "",      nullptr, nullptr, "AddDDX_ChooseClassPopup",   SDDXKind::kNoExtra},
};
// clang-format on

const char* RealEditTypeName(ERealEditType type)
{
    // Any kind not listed here gets kEditControlReal.
    switch (type)
    {
    case ERealEditType::kEditRealType_Angle:
        return "QXEditRealCtrl::kEditControlAngle";
    case ERealEditType::kEditRealType_Dimension:
        return "QXEditRealCtrl::kEditControlDimension";
    case ERealEditType::kEditRealType_CoordX:
        return "QXEditRealCtrl::kEditControlCoordinateX";
    case ERealEditType::kEditRealType_CoordY:
        return "QXEditRealCtrl::kEditControlCoordinateY";
    default:
        return "QXEditRealCtrl::kEditControlReal";
    }
}

// The line count as a decimal number; anything else counts as one line.
bool IsMultiLine(const TXString& lines)
{
    const char* text = lines.GetCharPtr();
    char* end = nullptr;
    errno = 0;
    const long count = std::strtol(text, &end, 10);
    // No digits at all, or a count beyond long's range, counts as one line: "" and "x" give false.
    if (end == text || errno == ERANGE) return false;
    // Trailing blanks are allowed, so "3 " gives true, while "3x" and "1" give false.
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0' && count >= 2;
}

// A null file drops the line, so an exporter built with no file writes nothing.
void Send(Quadrix::Filing::IStdFile* file, const TXString& line)
{
    if (file != nullptr) file->WriteLine(line.GetCharPtr());
}

// Paired with Drop in each file-mode exporter's constructor and destructor; copying is deleted so
// each reference is released once.
void Hold(Quadrix::Filing::IStdFile* file)
{
    if (file != nullptr) file->AddRef();
}

void Drop(Quadrix::Filing::IStdFile* file)
{
    if (file != nullptr) file->Release();
}
} // namespace

TXString Padded(const TXString& text, uint32_t width)
{
    return CNameMaxLenListener::GetTabbedName(text, width);
}

const SDDXKind* FindDDXKind(const char* visit)
{
    // Linear scan by exact, case-sensitive name. "PushButton" has no row, so it gives null and no
    // data-exchange line.
    for (const SDDXKind& kind : kDDXKinds)
        if (std::strcmp(kind.visit, visit) == 0) return &kind;
    return nullptr;
}

// ---- Constants ----

CConstantExporter::CConstantExporter(Quadrix::Filing::IStdFile* file, SQXFCExporterOptions& options)
    : fFile(file), fOptions(options)
{
    Hold(fFile);
}

// Text mode leaves fFile null, so the destructor releases nothing; a null lineEnd becomes empty
// and the lines then run together.
CConstantExporter::CConstantExporter(const char* lineEnd, SQXFCExporterOptions& options)
    : fOptions(options), fLineEnd(lineEnd != nullptr ? lineEnd : "")
{
}

CConstantExporter::~CConstantExporter()
{
    Drop(fFile);
}

void CConstantExporter::Element(CDBControl* control)
{
    // A control without common data writes nothing and leaves the largest ID unchanged.
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    Write(*control->GetCommonData());
}

void CConstantExporter::Write(const CControlData& data)
{
    // The raw ID counts, the left control's too; a negative one is no largest ID.
    if (data.fID > 0 && static_cast<uint32_t>(data.fID) > fMaxControlID)
        fMaxControlID = static_cast<uint32_t>(data.fID);
    // A left control is written with kLeftControlItem in place of its own ID.
    const bool left = fOptions.fNames.IsLeftControl(data);
    const int value = left ? DialogBuilder::Controls::kLeftControlItem : static_cast<int>(data.fID);
    // Appended rather than formatted: formatting cost more than the rest of the export's line.
    const char* prefix = fOptions.fNames.Prefix().GetCharPtr();
    // The name is padded to fTextOffset, which is 0 unless SetTextOffset was called before the
    // walk.
    const TXString padded = Padded(fOptions.fNames.Control(data), fTextOffset);
    TXString define("#define\t\t");
    // With prefix "k", name "Name" and ID 5, the line is "#define\t\tk", the padded name, a blank
    // and "5".
    define << prefix << padded.GetCharPtr() << ' ';
    if (left)
        define << "12605\t// (" << value << ") This is left control";
    else
        define << value;
    // File mode writes only the define and returns, so fDefines and fEnums stay empty and their
    // getters give text only in text mode.
    if (fFile != nullptr)
    {
        Send(fFile, define);
        return;
    }
    // The enumerator form of the same constant: tab-indented, with " = ID," or the left-control
    // literal followed by a comma.
    TXString enumerator("\t");
    enumerator << prefix << padded.GetCharPtr() << " = ";
    if (left)
        enumerator << "12605,\t// (" << value << ") This is left control";
    else
        enumerator << value << ',';
    fDefines << define << fLineEnd;
    fEnums << enumerator << fLineEnd;
}

// ---- Data exchange ----

CDDXExporter::CDDXExporter(Quadrix::Filing::IStdFile* file, SQXFCExporterOptions& options, bool declaration)
    : fFile(file), fOptions(options), fDeclaration(declaration)
{
    Hold(fFile);
}

CDDXExporter::~CDDXExporter()
{
    Drop(fFile);
}

void CDDXExporter::Element(CDBControl* control)
{
    // The control calls its own Visit_ method, which forwards to Write with the kind's name.
    if (control != nullptr) control->VisitContorl(this);
}

void CDDXExporter::Write(const char* visit, const CControlData& data)
{
    const SDDXKind* kind = FindDDXKind(visit);
    // A kind with no row writes nothing.
    if (kind == nullptr) return;
    const TXString name = fOptions.fNames.Control(data);
    // Declarations take the form "\t<type padded to 25> f<Name><suffix>;". A PatternPopup named
    // Fill gives fFillIndex (short) and then fFillColor (Tools::CRGBColor).
    if (fDeclaration)
    {
        TXString line;
        line.Format("\t%s f%s%s;", Padded(kind->memberType, kMemberTypeWidth).GetCharPtr(), name.GetCharPtr(),
                    kind->memberSuffix);
        Send(fFile, line);
        if (kind->secondType == nullptr) return;
        line.Format("\t%s f%s%s;", Padded(kind->secondType, kMemberTypeWidth).GetCharPtr(), name.GetCharPtr(),
                    kind->secondSuffix);
        Send(fFile, line);
        return;
    }
    TXString line;
    // An EditRealBox named Width with prefix "k" gives "\tthis->AddDDX_EditReal( kWidth, & fWidth,
    // QXEditRealCtrl::kEditControlReal );" for the real-number kind.
    line << "\tthis->" << kind->call << "( " << fOptions.fNames.Prefix() << name << ", & f" << name
         << kind->memberSuffix;
    if (kind->secondType != nullptr) line << ", & f" << name << kind->secondSuffix;
    if (kind->extra == SDDXKind::kRealEditType) line << ", " << RealEditTypeName(data.fRealEditType);
    // The line-count text decides the flag: "2" gives true, "1" or "" gives false.
    if (kind->extra == SDDXKind::kMultiLine)
        line << ", " << (IsMultiLine(data.fCtrlLinesCnt) ? "true" : "false");
    line << " );";
    Send(fFile, line);
}

// ---- Event handlers ----

CEventHandlersExporter::CEventHandlersExporter(Quadrix::Filing::IStdFile* file, SQXFCExporterOptions& options,
                                               bool declaration, bool dispatchMap)
    : fFile(file), fOptions(options), fDeclaration(declaration), fDispatchMap(dispatchMap)
{
    Hold(fFile);
}

CEventHandlersExporter::~CEventHandlersExporter()
{
    Drop(fFile);
}

void CEventHandlersExporter::Element(CDBControl* control)
{
    if (control != nullptr) control->VisitContorl(this);
}

void CEventHandlersExporter::Write(const char* visit, const CControlData& data)
{
    // Only push buttons get handlers; every other kind returns here.
    if (std::strcmp(visit, "PushButton") != 0) return;
    const TXString name = fOptions.fNames.Control(data);
    TXString line;
    // The declaration flag wins over dispatchMap, and with neither flag set the definition is
    // written.
    if (fDeclaration)
    {
        line.Format("\tvoid\t\t\t\tOn%s(long controlID, QXDialogEventArgs& eventArgs);", name.GetCharPtr());
        Send(fFile, line);
    }
    else if (fDispatchMap)
    {
        line.Format("ADD_DISPATCH_EVENT( %s%s, On%s );", fOptions.fNames.Prefix().GetCharPtr(),
                    name.GetCharPtr(), name.GetCharPtr());
        Send(fFile, line);
    }
    else
    {
        // Definition in class "C" plus the dialog name, with an empty body and a blank line after
        // it.
        line.Format("void C%s::On%s(long controlID, QXDialogEventArgs& eventArgs)",
                    fOptions.fNames.DialogName().GetCharPtr(), name.GetCharPtr());
        Send(fFile, line);
        Send(fFile, "{");
        Send(fFile, "}");
        Send(fFile, "");
    }
}
} // namespace DialogBuilder::Library::QXFCExporter
