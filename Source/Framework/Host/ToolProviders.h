// The providers a tool's event sink hands its operations: small objects that
// turn the framework's values and 0-based numbering into the host's calls for
// drawing, status, the mode bar and tool properties. Each lives for one host
// event only; a sink must not keep one.
//
// The sink obtains them from the framework's provider factory, so that the
// providers' implementation stays apart from the dispatch that hands them out.
#pragma once

#include <cstdint>
#include <memory>

class TXString;
class TXStringArray;

namespace QXFC::Math
{
class QXPoint2D;
class QXLine2D;
class QXLine3D;
class QXRectangle2D;
class QXArc2D;
class QXTransformMatrix;
} // namespace QXFC::Math

namespace QXFC::PluginSupport
{
class IToolDrawProvider
{
public:
    virtual ~IToolDrawProvider() = default;

    virtual void DrawDefaultRect() = 0;
    virtual void DrawDefault2D() = 0;
    virtual void DrawDefault3D() = 0;
    virtual void DrawLine2D(const Math::QXLine2D& line) = 0;
    virtual void DrawLine3D(const Math::QXLine3D& line) = 0;
    virtual void DrawRect(const Math::QXRectangle2D& rect) = 0;
    virtual void DrawArc(const Math::QXArc2D& arc) = 0;
    virtual void DrawEllipse(const Math::QXRectangle2D& rect) = 0;
    virtual void DrawPolyBegin() = 0;
    virtual void DrawPoly_AddCornerVertex(const Math::QXPoint2D& pt) = 0;
    virtual void DrawPoly_AddBezierVertex(const Math::QXPoint2D& pt) = 0;
    virtual void DrawPoly_AddCubicVertex(const Math::QXPoint2D& pt) = 0;
    virtual void DrawPoly_AddArcVertex(const Math::QXPoint2D& pt, double radius) = 0;
    virtual void DrawPolyEnd() = 0;
    virtual void DrawPolyEnd(const Math::QXTransformMatrix& matrix) = 0;
    virtual void DrawObject(char** object, bool flag) = 0;
    virtual void DrawNurbsObject(char** object) = 0;
    virtual void DrawDataDisplayBar(bool flag) = 0;
    virtual void SetPenSize(short size) = 0;
    virtual void SetPenPattern(short pattern) = 0;
};

class IToolStatusProvider
{
public:
    virtual ~IToolStatusProvider() = default;

    virtual int32_t GetOnePointToolStatus() const = 0;
    virtual int32_t GetTwoPointToolStatus() const = 0;
    virtual int32_t GetThreePointToolStatus() const = 0;
    virtual int32_t GetPolyToolStatus() const = 0;
    virtual int32_t GetClickDragToolStatus() const = 0;
};

// Mode groups and their values count from 0 here.
class IToolModeBarProvider
{
public:
    virtual ~IToolModeBarProvider() = default;

    virtual void EnableModeGroup(uint32_t group, bool enable) const = 0;
    virtual void SetHelpString(const TXString& text) const = 0;
    virtual void SetHighlightedHelpString(const TXString& text) const = 0;
    virtual int32_t GetModeGroupValue(uint32_t group) const = 0;
    virtual void SetModeGroupValue(uint32_t group, int32_t value) const = 0;
    virtual void InsertPullDownMenuItem(uint32_t group, const TXString& text) const = 0;
    virtual void SetPullDownMenuSelection(uint32_t group, uint32_t item) const = 0;
    virtual bool SetButtonsHelpText(const TXStringArray& texts) const = 0;
};

class IToolModeBarInitProvider : public IToolModeBarProvider
{
public:
    virtual void AddButtonModeGroup(short iconID) const = 0;
    virtual void AddCheckModeGroup(short iconID, bool initialState) const = 0;
    virtual void AddPullDownMenuModeGroup(const TXString& label) const = 0;
    virtual void AddRadioModeGroup(uint32_t initialSelection, uint32_t second, short icon1, short icon2,
                                   short icon3, short icon4, short icon5, short icon6) const = 0;
    virtual void AddTextButtonModeGroup(const TXString& label) const = 0;
};

class IToolModeBar2InitProvider : public IToolModeBarInitProvider
{
public:
    virtual void AddButtonModeGroup2(const TXString& imageSpec) const = 0;
    virtual void AddCheckModeGroup2(const TXString& imageSpec, bool initialState) const = 0;
    virtual void AddRadioModeGroup2(uint32_t initialSelection, const TXStringArray& imageSpecs) const = 0;
};

class IToolPropertiesProvider
{
public:
    virtual ~IToolPropertiesProvider() = default;

    virtual bool SetProperty(int32_t propertyID, bool value) = 0;
    virtual bool SetPropertyChar(int32_t propertyID, char value) = 0;
};

// Makes the providers of one tool event.
class IToolProviderFactory
{
public:
    virtual ~IToolProviderFactory() = default;

    virtual std::unique_ptr<IToolModeBarProvider> MakeModeBarProvider() = 0;
    virtual std::unique_ptr<IToolModeBar2InitProvider> MakeModeBarInitProvider() = 0;
    virtual std::unique_ptr<IToolDrawProvider> MakeDrawProvider() = 0;
    virtual std::unique_ptr<IToolStatusProvider> MakeStatusProvider() = 0;
    // `reference` is the host's reference of the tool's properties, handed to every property call.
    virtual std::unique_ptr<IToolPropertiesProvider> MakePropertiesProvider(int32_t reference) = 0;
};

// The framework's providers.
IToolProviderFactory& GetToolProviderFactory();
} // namespace QXFC::PluginSupport
