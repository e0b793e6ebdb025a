// The framework's tool-provider factory: a fresh provider of the framework's
// own kind for every event.
#include "CDrawProvider.h"
#include "CModeBarProviders.h"
#include "CStatusProvider.h"
#include "CToolPropertiesProvider.h"

namespace QXFC::PluginSupport
{
namespace
{
// The class holds no state. Each Make call allocates a new provider and hands its ownership to the
// caller.
class CFrameworkToolProviders final : public IToolProviderFactory
{
public:
    std::unique_ptr<IToolModeBarProvider> MakeModeBarProvider() override
    {
        return std::make_unique<CModeBarProvider>();
    }
    std::unique_ptr<IToolModeBar2InitProvider> MakeModeBarInitProvider() override
    {
        return std::make_unique<CModeBarInitProvider>();
    }
    std::unique_ptr<IToolDrawProvider> MakeDrawProvider() override
    {
        return std::make_unique<CDrawProvider>();
    }
    std::unique_ptr<IToolStatusProvider> MakeStatusProvider() override
    {
        return std::make_unique<CStatusProvider>();
    }
    // The properties reference is given to the provider's constructor, and the provider keeps it
    // for its calls.
    std::unique_ptr<IToolPropertiesProvider> MakePropertiesProvider(int32_t reference) override
    {
        return std::make_unique<CToolPropertiesProvider>(reference);
    }
};
} // namespace

IToolProviderFactory& GetToolProviderFactory()
{
    // A function-local static is built on the first call and lives to program exit, so every
    // caller shares one factory.
    static CFrameworkToolProviders factory;
    return factory;
}
} // namespace QXFC::PluginSupport
