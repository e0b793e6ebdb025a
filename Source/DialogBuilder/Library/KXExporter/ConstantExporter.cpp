/*
 * Writes one "NAME = ID" constant line for each control. The indent, the semicolon and the comment
 * form come from the script dialect. The left control's line also gets a trailing comment, and its
 * help call is remembered for later. The file is held by reference count for the exporter's
 * lifetime.
 */
#include "ConstantExporter.h"

#include "DialogBuilder/Controls/DBControl.h"

#include <charconv>
#include <string>

namespace DialogBuilder::Library::KXExporter
{
using DialogBuilder::Controls::CControlData;

CConstantExporter::CConstantExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                                     const CScriptDialect& dialect)
    : fFile(file), fOptions(options), fDialect(dialect)
{
    // A null file is allowed: Write then still builds the line and records the left control's
    // help, but writes nothing.
    if (fFile != nullptr) fFile->AddRef();
}

CConstantExporter::~CConstantExporter()
{
    if (fFile != nullptr) fFile->Release();
}

TXString CConstantExporter::ConstantLine(const CControlData& data) const
{
    const TXString identifier = ControlIdentifier(fOptions, data);
    // The offset pads the name after the prefix.
    const auto width = static_cast<uint32_t>(fTextOffset + fOptions.fLayoutData.fControlsPrefix.GetLength());
    const TXString padded = CNameMaxLenListener::GetTabbedName(identifier, width);
    // "NAME = ID", appended: no format is read per line.
    std::string text(fDialect.IsPython() ? "" : "    ");
    text += padded.GetCharPtr();
    text += " = ";
    // Sixteen characters hold any int's sign and digits. to_chars returns the end of what it
    // wrote, and only that much is appended, so ID 1200 adds exactly "1200".
    char digits[16];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<int>(data.fID)).ptr);
    if (!fDialect.IsPython()) text += ';';
    TXString line(text.c_str());
    if (IsLeftControl(fOptions, data)) line << "\t" << fDialect.Comment("This is left control");
    return line;
}

void CConstantExporter::Write(const CControlData& data)
{
    const TXString line = ConstantLine(data);
    // Only a left-control record sets this help line. A later left-control record replaces it, and
    // other records leave it as it is.
    if (IsLeftControl(fOptions, data))
        fLeftControlHelp.Format("%sSetHelpText(dialog, 12605, GetHelpStr(%s));", fDialect.CallPrefix(),
                                ControlIdentifier(fOptions, data).GetCharPtr());
    if (fFile != nullptr) fFile->WriteLine(line.GetCharPtr());
}

void CConstantExporter::Element(CDBControl* control)
{
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    Write(*control->GetCommonData());
}
} // namespace DialogBuilder::Library::KXExporter
