#include "ExportIdentifiers.h"

#include "DialogBuilder/Controls/DBControl.h"

#include <algorithm>
#include <utility>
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
        if (control == nullptr || control->GetCommonData() == nullptr) return;
        const auto& data = *control->GetCommonData();
        controls.emplace_back(data.fID, data.fConstName);
        if (data.fIsLeftCtrl) leftControl = std::max(leftControl, data.fID);
    }

    std::vector<std::pair<int32_t, TXString>> controls;
    int32_t leftControl = 0;
};
} // namespace

void BuildExportIdentifiers(SKXExporterOptions& options, CLayerTraverser& traverser)
{
    CIdentifierCollector collector;
    traverser.RunElementsByArray(&collector);
    // In ID order, so the lower ID keeps the plain name.
    std::stable_sort(collector.controls.begin(), collector.controls.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A control named like a layout variable would declare it twice.
    std::vector<Controls::SVariable> variables;
    options.fLayoutData.GetVariables(variables);
    std::vector<TXString> taken;
    for (const Controls::SVariable& variable : variables)
        taken.push_back(ScriptIdentifier(variable.fName));
    options.fIdentifiers.Build(options.fLayoutData.fControlsPrefix, collector.controls, taken);
    options.fIdentifiers.SetLeftControl(collector.leftControl);
}
} // namespace DialogBuilder::Library::KXExporter
