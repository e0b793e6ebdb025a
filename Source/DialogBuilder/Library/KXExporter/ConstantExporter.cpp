#include "ConstantExporter.h"

#include "DialogBuilder/Controls/DBControl.h"

namespace DialogBuilder::Library::KXExporter
{
using DialogBuilder::Controls::CControlData;

CConstantExporter::CConstantExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                                     bool python)
    : fFile(file), fOptions(options), fPython(python)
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
    line.Format(fPython ? "%s = %d" : "    %s = %d;", padded.GetCharPtr(), static_cast<int>(data.fID));
    if (IsLeftControl(fOptions, data))
        line << (fPython ? "\t# This is left control" : "\t{This is left control}");
    return line;
}

void CConstantExporter::Write(const CControlData& data)
{
    const TXString line = ConstantLine(data);
    if (IsLeftControl(fOptions, data))
        fLeftControlHelp.Format(fPython ? "kx.SetHelpText(dialog, 12605, GetHelpStr(%s));"
                                        : "SetHelpText(dialog, 12605, GetHelpStr(%s));",
                                ControlIdentifier(fOptions, data).GetCharPtr());
    if (fFile != nullptr) fFile->WriteLine(line.GetCharPtr());
}

void CConstantExporter::Element(CDBControl* control)
{
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    Write(*control->GetCommonData());
}
} // namespace DialogBuilder::Library::KXExporter
