#include "ExtensionHost.h"

#include "Session/HostSession.h"

#include <algorithm>
#include <stdexcept>

namespace StandIn
{
using namespace Quadrix::Extension;

ExtensionHost::Extension* ExtensionHost::Create(const QXIID& iid, intptr_t* code)
{
    QXIID requested = iid;
    void* object = nullptr;
    const intptr_t answer = mSession.CallModule(kPluginAction_Create, &requested, &object);
    if (code != nullptr) *code = answer;
    if (answer != 0 || object == nullptr) return nullptr;
    // The entry hands the object over as its root interface; every extension group's
    // interface starts with IExtension.
    auto* extension = static_cast<IExtension*>(static_cast<IQXUnknown*>(object));
    extension->AddRef();
    mCreated.push_back(std::make_unique<Extension>(
        Extension{iid, extension, nullptr, mSession.Registry().DeleteNotices().size()}));
    return mCreated.back().get();
}

ExtensionHost::Extension* ExtensionHost::Adopt(const QXIID& iid, IExtension* object)
{
    if (object == nullptr) return nullptr;
    object->AddRef();
    mCreated.push_back(std::make_unique<Extension>(
        Extension{iid, object, nullptr, mSession.Registry().DeleteNotices().size(), true}));
    return mCreated.back().get();
}

intptr_t ExtensionHost::Destroy(Extension& extension)
{
    ReleaseProviders(extension);
    extension.object->Release();
    if (extension.adopted)
    {
        std::erase_if(mCreated, [&](const auto& e) { return e.get() == &extension; });
        return 0;
    }
    QXIID iid = extension.iid;
    void* object = static_cast<IQXUnknown*>(extension.object);
    const intptr_t code = mSession.CallModule(kPluginAction_Destroy, &iid, &object);
    std::erase_if(mCreated, [&](const auto& e) { return e.get() == &extension; });
    return code;
}

void ExtensionHost::DestroyAll()
{
    while (!mCreated.empty())
        Destroy(*mCreated.back());
}

ILegacyEventSink* ExtensionHost::Sink(Extension& extension)
{
    if (extension.sink == nullptr)
        extension.sink =
            static_cast<ILegacyEventSink*>(extension.object->QueryEventSink(IID_LegacyEventSink));
    return extension.sink;
}

IMenuChunk2Provider* ExtensionHost::MenuChunks(Extension& extension)
{
    IEventSink* provider = extension.object->QueryEventSink(IID_MenuChunk2Provider);
    if (provider == nullptr) return nullptr;
    mHeldProviders.emplace_back(&extension, provider);
    return static_cast<IMenuChunk2Provider*>(provider);
}

IParametricParamsProvider* ExtensionHost::Parameters(Extension& extension)
{
    IEventSink* provider = extension.object->QueryEventSink(IID_ParametricParamsProvider);
    if (provider == nullptr) return nullptr;
    mHeldProviders.emplace_back(&extension, provider);
    return static_cast<IParametricParamsProvider*>(provider);
}

void ExtensionHost::ReleaseProviders(Extension& extension)
{
    for (auto& [owner, provider] : mHeldProviders)
        if (owner == &extension) provider->Release();
    std::erase_if(mHeldProviders, [&](const auto& held) { return held.first == &extension; });
}

intptr_t ExtensionHost::Send(Extension& extension, intptr_t action, intptr_t message1, intptr_t message2)
{
    ILegacyEventSink* sink = Sink(extension);
    if (sink == nullptr) throw std::runtime_error("the extension hands out no event sink");
    return sink->LegacyMain(action, message1, message2);
}

intptr_t ExtensionHost::ChooseMenuItem(Extension& extension, int16_t subCommand)
{
    MenuChunkInfo info{{0, 0, 0}, subCommand};
    return Send(extension, kMenuAction_Do, reinterpret_cast<intptr_t>(&info), 0);
}

intptr_t ExtensionHost::QueryMenuItemEnabled(Extension& extension, int16_t subCommand)
{
    return Send(extension, kMenuAction_GetEnabled, subCommand, 0);
}

intptr_t ExtensionHost::Recalculate(Extension& extension, TQObjectHandle object)
{
    return Send(extension, kParametricAction_Recalculate, reinterpret_cast<intptr_t>(object), 0);
}

bool ExtensionHost::DeleteNotified(const Extension& extension) const
{
    const auto& notices = mSession.Registry().DeleteNotices();
    const IQXUnknown* object = extension.object;
    return std::find(notices.begin() +
                         static_cast<std::ptrdiff_t>(std::min(extension.noticeMark, notices.size())),
                     notices.end(), object) != notices.end();
}
} // namespace StandIn
