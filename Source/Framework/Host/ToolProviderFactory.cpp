// The framework's tool-provider factory. The providers that speak to the host
// come with the tool-drawing part of the framework; until they are in place the
// factory hands out providers that ask nothing of the host and answer neutral
// values (status 0, mode value 0, false).
#include "ToolProviders.h"

namespace QXFC::PluginSupport
{
namespace
{
class CNullDrawProvider final : public IToolDrawProvider
{
public:
    void DrawDefaultRect() override {}
    void DrawDefault2D() override {}
    void DrawDefault3D() override {}
    void DrawLine2D(const Math::QXLine2D&) override {}
    void DrawLine3D(const Math::QXLine3D&) override {}
    void DrawRect(const Math::QXRectangle2D&) override {}
    void DrawArc(const Math::QXArc2D&) override {}
    void DrawEllipse(const Math::QXRectangle2D&) override {}
    void DrawPolyBegin() override {}
    void DrawPoly_AddCornerVertex(const Math::QXPoint2D&) override {}
    void DrawPoly_AddBezierVertex(const Math::QXPoint2D&) override {}
    void DrawPoly_AddCubicVertex(const Math::QXPoint2D&) override {}
    void DrawPoly_AddArcVertex(const Math::QXPoint2D&, double) override {}
    void DrawPolyEnd() override {}
    void DrawPolyEnd(const Math::QXTransformMatrix&) override {}
    void DrawObject(char**, bool) override {}
    void DrawNurbsObject(char**) override {}
    void DrawDataDisplayBar(bool) override {}
    void SetPenSize(short) override {}
    void SetPenPattern(short) override {}
};

class CNullStatusProvider final : public IToolStatusProvider
{
public:
    int32_t GetOnePointToolStatus() const override { return 0; }
    int32_t GetTwoPointToolStatus() const override { return 0; }
    int32_t GetThreePointToolStatus() const override { return 0; }
    int32_t GetPolyToolStatus() const override { return 0; }
    int32_t GetClickDragToolStatus() const override { return 0; }
};

class CNullModeBarProvider final : public IToolModeBar2InitProvider
{
public:
    void EnableModeGroup(uint32_t, bool) const override {}
    void SetHelpString(const TXString&) const override {}
    void SetHighlightedHelpString(const TXString&) const override {}
    int32_t GetModeGroupValue(uint32_t) const override { return 0; }
    void SetModeGroupValue(uint32_t, int32_t) const override {}
    void InsertPullDownMenuItem(uint32_t, const TXString&) const override {}
    void SetPullDownMenuSelection(uint32_t, uint32_t) const override {}
    bool SetButtonsHelpText(const TXStringArray&) const override { return false; }
    void AddButtonModeGroup(short) const override {}
    void AddCheckModeGroup(short, bool) const override {}
    void AddPullDownMenuModeGroup(const TXString&) const override {}
    void AddRadioModeGroup(uint32_t, uint32_t, short, short, short, short, short, short) const override {}
    void AddTextButtonModeGroup(const TXString&) const override {}
    void AddButtonModeGroup2(const TXString&) const override {}
    void AddCheckModeGroup2(const TXString&, bool) const override {}
    void AddRadioModeGroup2(uint32_t, const TXStringArray&) const override {}
};

class CNullPropertiesProvider final : public IToolPropertiesProvider
{
public:
    bool SetProperty(int32_t, bool) override { return false; }
    bool SetPropertyChar(int32_t, char) override { return false; }
};

class CFrameworkToolProviders final : public IToolProviderFactory
{
public:
    std::unique_ptr<IToolModeBarProvider> MakeModeBarProvider() override
    {
        return std::make_unique<CNullModeBarProvider>();
    }
    std::unique_ptr<IToolModeBar2InitProvider> MakeModeBarInitProvider() override
    {
        return std::make_unique<CNullModeBarProvider>();
    }
    std::unique_ptr<IToolDrawProvider> MakeDrawProvider() override
    {
        return std::make_unique<CNullDrawProvider>();
    }
    std::unique_ptr<IToolStatusProvider> MakeStatusProvider() override
    {
        return std::make_unique<CNullStatusProvider>();
    }
    std::unique_ptr<IToolPropertiesProvider> MakePropertiesProvider(int32_t) override
    {
        return std::make_unique<CNullPropertiesProvider>();
    }
};
} // namespace

IToolProviderFactory& GetToolProviderFactory()
{
    static CFrameworkToolProviders factory;
    return factory;
}
} // namespace QXFC::PluginSupport
