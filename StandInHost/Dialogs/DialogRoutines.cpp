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
    // The routines hold no service of their own and reach the dialogs of whichever session is
    // current when they are called.
    return CurrentDialogs();
}

DialogLayout* Layout(intptr_t dialog)
{
    // The module's pointer-sized dialog handle is narrowed to the 32-bit layout id.
    return Service().Find(static_cast<int32_t>(dialog));
}

DialogItem* Item(intptr_t dialog, intptr_t item)
{
    return Service().FindItem(static_cast<int32_t>(dialog), static_cast<int32_t>(item));
}

namespace
{
// Each alert keeps only its two Pascal texts; the remaining button-text and option parameters are
// there to match the row's signature and are ignored.
void InstallAlerts(RoutineTable& r)
{
    r.Install<HXRow_AlertCritical>(
        [](const unsigned char* text, const unsigned char* advice)
        { Service().Alert(AlertRecord::Kind::Critical, FromPascal(text), FromPascal(advice)); });
    r.Install<HXRow_AlertInform>(
        [](const unsigned char* text, const unsigned char* advice, int32_t, const unsigned char*,
           const unsigned char*, const unsigned char*)
        { Service().Alert(AlertRecord::Kind::Inform, FromPascal(text), FromPascal(advice)); });
    r.Install<HXRow_AlertQuestion>(
        [](const unsigned char* question, const unsigned char* advice, int32_t defaultButton,
           const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*,
           const unsigned char*, const unsigned char*, const unsigned char*) -> short
        {
            // Only the question alert hands the service's answer back to the caller, with the
            // default button narrowed to 16 bits.
            return Service().Alert(AlertRecord::Kind::Question, FromPascal(question), FromPascal(advice),
                                   static_cast<int16_t>(defaultButton));
        });
}
} // namespace
} // namespace DialogRoutines

// Fills one routine table with every family in turn, in the order the families are declared in
// DialogRoutines.h, ending with the alerts defined in this file.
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
    InstallCustomControls(routines);
    InstallAlerts(routines);
}
} // namespace StandIn
