#include "ConstantExporter.h"

#include "DialogBuilder/Controls/DBControl.h"

namespace DialogBuilder::Library::KXExporter
{
using DialogBuilder::Controls::CControlData;

CConstantExporter::CConstantExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                                     const CScriptDialect& dialect)
    : fFile(file), fOptions(options), fDialect(dialect)
{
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
    TXString line;
    line.Format(fDialect.IsPython() ? "%s = %d" : "    %s = %d;", padded.GetCharPtr(),
                static_cast<int>(data.fID));
    if (IsLeftControl(fOptions, data)) line << "\t" << fDialect.Comment("This is left control");
    return line;
}

void CConstantExporter::Write(const CControlData& data)
{
    const TXString line = ConstantLine(data);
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
