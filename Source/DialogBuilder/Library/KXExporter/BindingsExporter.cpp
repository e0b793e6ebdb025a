#include "BindingsExporter.h"

#include "DialogBuilder/Controls/DBControl.h"

#include <array>
#include <string>

namespace DialogBuilder::Library::KXExporter
{
using DialogBuilder::Controls::CControlData;
using DialogBuilder::Controls::EBindType;

CKXBindingsExporter::CKXBindingsExporter(Quadrix::Filing::IStdFile* file, SKXExporterOptions& options,
                                         const CScriptDialect& dialect)
    : fDialect(dialect), fFile(file), fOptions(options)
{
    if (fFile != nullptr) fFile->AddRef();
}

CKXBindingsExporter::~CKXBindingsExporter()
{
    if (fFile != nullptr) fFile->Release();
}

void CKXBindingsExporter::Element(CDBControl* control)
{
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    Write(*control->GetCommonData());
}

void CKXBindingsExporter::Write(const CControlData& data)
{
    // The left control is placed by the host, so it takes no bindings.
    if (fFile == nullptr || IsLeftControl(fOptions, data)) return;
    const std::array<EBindType, 4> sides = {data.fBindLeft, data.fBindRight, data.fBindTop, data.fBindBottom};
    // Each side as "TRUE" or "FALSE": whether it is bound at all, or proportionally.
    const TXString identifier = ControlIdentifier(fOptions, data);
    std::string line;
    auto write = [&](const char* call, bool proportional)
    {
        bool any = false;
        line = "    ";
        line += fDialect.CallPrefix();
        line += call;
        line += "( dialog, ";
        line += identifier.GetCharPtr();
        for (const EBindType side : sides)
        {
            const bool set = proportional ? side == EBindType::kProp
                                          : side == EBindType::kFixed || side == EBindType::kProp;
            line += ", ";
            line += fDialect.Boolean(set);
            any = any || set;
        }
        line += " )";
        line += fDialect.StatementEnd();
        if (any) fFile->WriteLine(line.c_str());
    };
    // The padding lines the two kinds of call up.
    write("SetEdgeBinding        ", false);
    write("SetProportionalBinding", true);
}
} // namespace DialogBuilder::Library::KXExporter
