#include "LayoutCommands.h"

#include "DialogBuilder/Controls/LayerSnapshot.h"
#include "DialogBuilder/Library/ControlArranger.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "DialogBuilder/Library/Serializator/XMLSerializator.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Host/CInvalidationPause.h"

namespace DialogBuilder::LayoutCommands
{
void ResetCurrentLayer()
{
    const TQObjectHandle layer = QXFC::QXObjects::QXLayerObj::GetCurrentLayer();
    Controls::CLayerSnapshot::Scope scope(layer);
    Library::CLayerTraverser(layer).ResetAllObjects();
}

void ArrangeCurrentLayer()
{
    Library::CControlArranger(QXFC::QXObjects::QXLayerObj::GetCurrentLayer()).DoArrange();
}

// The import regenerates every control it makes, so invalidation is off meanwhile,
// and back on however the import ends, cancelled or not.
void ImportIntoCurrentLayer()
{
    Library::Serializator::CXMLSerializator serializator;
    CInvalidationPause pause;
    serializator.ImportCurrentLayer();
}
} // namespace DialogBuilder::LayoutCommands
