// The host's side of the module's extensions: it creates them through the
// module's entry, keeps each with its event sink, sends them events the way
// the host's menus, tool palettes and drawing do, and destroys them again.
#pragma once

#include "Quadrix/ExtensionEvents.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace StandIn
{
class HostSession;

class ExtensionHost
{
public:
    // One extension the host has created and not yet destroyed.
    struct Extension
    {
        QXIID iid;
        Quadrix::Extension::IExtension* object;
        Quadrix::Extension::ILegacyEventSink* sink; // null until first asked for
        size_t noticeMark;                          // deletion notices before this one are not its own
        bool adopted = false;                       // not the module's: destroying only lets go of it
    };

    explicit ExtensionHost(HostSession& session) : mSession(session) {}
    ExtensionHost(const ExtensionHost&) = delete;
    ExtensionHost& operator=(const ExtensionHost&) = delete;

    // Asks the module for the extension (action -4) and takes a reference to it.
    // Null when the module refuses; `code` receives the entry's answer.
    Extension* Create(const QXIID& iid, intptr_t* code = nullptr);
    // An extension the host was handed otherwise (another plug-in's, a test's):
    // kept and sent events like the module's; it must outlive its adoption.
    Extension* Adopt(const QXIID& iid, Quadrix::Extension::IExtension* object);
    // Gives up the host's reference and has the module destroy the extension
    // (action -5); answers the entry's code.
    intptr_t Destroy(Extension& extension);
    void DestroyAll();
    const std::vector<std::unique_ptr<Extension>>& Created() const { return mCreated; }

    // The extension's event sink, asked for once (QueryEventSink); null when it has none.
    Quadrix::Extension::ILegacyEventSink* Sink(Extension& extension);
    // The menu command's sub-commands (QueryEventSink); null when it has none. The
    // host holds one reference, which it gives back on destroying the extension.
    Quadrix::Extension::IMenuChunk2Provider* MenuChunks(Extension& extension);
    Quadrix::Extension::IParametricParamsProvider* Parameters(Extension& extension);

    // One event to the extension's sink. Throws std::runtime_error when it has none.
    intptr_t Send(Extension& extension, intptr_t action, intptr_t message1, intptr_t message2);

    // The host's usual events.
    intptr_t ChooseMenuItem(Extension& extension, int16_t subCommand);
    intptr_t QueryMenuItemEnabled(Extension& extension, int16_t subCommand);
    intptr_t Recalculate(Extension& extension, TQObjectHandle object);

    // True when the module has told the registry that the extension's count reached zero.
    bool DeleteNotified(const Extension& extension) const;

private:
    void ReleaseProviders(Extension& extension);

    HostSession& mSession;
    std::vector<std::unique_ptr<Extension>> mCreated;
    std::vector<std::pair<Extension*, IQXUnknown*>> mHeldProviders;
};
} // namespace StandIn
