// The numbered host calls of the layout-dialog service, installed by family;
// each works on the item state of DialogService.
#include "DialogRoutines.h"

#include "Core/CurrentSession.h"
#include "Core/PascalText.h"
#include "Core/RoutineTable.h"

namespace StandIn
{
namespace DialogRoutines
{
DialogService& Service()
{
    return CurrentDialogs();
}

DialogLayout* Layout(intptr_t dialog)
{
    return Service().Find(static_cast<int32_t>(dialog));
}

DialogItem* Item(intptr_t dialog, intptr_t item)
{
    return Service().FindItem(static_cast<int32_t>(dialog), static_cast<int32_t>(item));
}

namespace
{
void InstallAlerts(RoutineTable& r)
{
    r.Install<HXRow_AlertCritical>(
        [](intptr_t text, intptr_t advice)
        { Service().Alert(AlertRecord::Kind::Critical, FromPascal(text), FromPascal(advice)); });
    r.Install<HXRow_AlertInform>(
        [](intptr_t text, intptr_t advice, int32_t, intptr_t, intptr_t, intptr_t)
        { Service().Alert(AlertRecord::Kind::Inform, FromPascal(text), FromPascal(advice)); });
    r.Install<HXRow_AlertQuestion>(
        [](intptr_t question, intptr_t advice, int32_t defaultButton, intptr_t, intptr_t, intptr_t, intptr_t,
           intptr_t, intptr_t, intptr_t) -> short
        {
            return Service().Alert(AlertRecord::Kind::Question, FromPascal(question), FromPascal(advice),
                                   static_cast<int16_t>(defaultButton));
        });
}
} // namespace
} // namespace DialogRoutines

void DialogService::Install(RoutineTable& routines)
{
    using namespace DialogRoutines;
    InstallLayouts(routines);
    InstallItemState(routines);
    InstallCreation(routines);
    InstallValues(routines);
    InstallChoices(routines);
    InstallImagePopups(routines);
    InstallListBrowsers(routines);
    InstallListSettings(routines);
    InstallAlerts(routines);
}
} // namespace StandIn
