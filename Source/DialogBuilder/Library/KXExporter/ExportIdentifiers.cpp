#include "ExportIdentifiers.h"

#include "DialogBuilder/Controls/DBControl.h"

#include <algorithm>
#include <vector>

namespace DialogBuilder::Library::KXExporter
{
namespace
{
class CIdentifierCollector final : public IElementsListener
{
public:
    void Element(CDBControl* control) override
    {
        if (control != nullptr && control->GetCommonData() != nullptr)
            controls.push_back(control->GetCommonData());
    }

    std::vector<const Controls::CControlData*> controls;
};
} // namespace

void BuildExportIdentifiers(SKXExporterOptions& options, CLayerTraverser& traverser)
{
    CIdentifierCollector collector;
    traverser.RunElementsByArray(&collector);
    // In ID order, so the lower ID keeps the plain name.
    std::stable_sort(collector.controls.begin(), collector.controls.end(),
                     [](const auto* a, const auto* b) { return a->fID < b->fID; });
    // A control named like a layout variable would declare it twice.
    std::vector<Controls::SVariable> variables;
    options.fLayoutData.GetVariables(variables);
    std::vector<TXString> taken;
    for (const Controls::SVariable& variable : variables)
        taken.push_back(ScriptIdentifier(variable.fName));
    options.fIdentifiers.Build(options.fLayoutData.fControlsPrefix, collector.controls, taken);
}
} // namespace DialogBuilder::Library::KXExporter
