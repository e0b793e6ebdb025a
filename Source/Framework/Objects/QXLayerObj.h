// A host layer: found or created by name, with its properties (object
// variables, scale, heights, projection, view) and the document's layer settings.
#pragma once

#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Tools/CRGBColor.h"

namespace QXFC::QXObjects
{
// The host's layer enumerations; their values pass through unchanged.
enum ELayerType : short
{
    kDesignLayer = 1,
    kSheetLayer = 2,
};
enum ELayerVisibility : short
{
    kLayerVisible = 0,
};
enum ELayerProjection : short
{
    kLayerProjectionUnknown = -1,
};
enum ELayerRender : short
{
    kLayerRenderUnknown = -1,
};
enum ELayerOptions : short
{
    kLayerOptionsNone = 0,
};

class QXLayerObj : public QXGroupObj
{
public:
    // The layer of that name, created (as a design layer, or of `type`) when
    // there is none; an existing layer is taken whatever its type. A name of
    // 64 characters or more leaves the wrapper null.
    explicit QXLayerObj(const TXString& name);
    QXLayerObj(const TXString& name, ELayerType type);
    explicit QXLayerObj(TQObjectHandle h);
    QXLayerObj(const QXLayerObj& other) = default;
    QXLayerObj& operator=(const QXLayerObj& other) = default;
    ~QXLayerObj() override;

    static bool IsLayerObject(TQObjectHandle h);
    // Null when the document has no active layer.
    static TQObjectHandle GetCurrentLayer();
    void SetThisLayerAsCurrent();

    // ---- Object variables; each getter answers its default when the host's answer has another type ----
    ELayerType GetLayerType() const;
    ELayerVisibility GetVisibility() const;
    bool SetVisibility(ELayerVisibility visibility);
    bool IsAmbientLightOn() const;
    bool SetAmbientLightOn(unsigned char on);
    double GetAmbientBrightness() const;
    bool SetAmbientBrightness(double brightness);
    // Black when the host does not answer; components outside 0..255 are pinned.
    Tools::CRGBColor GetAmbientColor() const;
    bool SetAmbientColor(const Tools::CRGBColor& color);
    // Read whether the host holds it as a 16-bit or a 32-bit number.
    int32_t GetSheetPrintDPI() const;
    bool SetSheetPrintDPI(int32_t dpi);
    // The inverted rectangle, corners (M, -M) and (-M, M), when the layer has no crop.
    Math::QXRectangle2D GetCropRectangle() const;
    TXString GetDescription() const;
    TXString GetNameExpanded() const;

    TXString GetName() const;
    // 0 when the host does not answer.
    double GetScale() const;
    void SetScale(double scale);
    double GetElevation() const;
    bool SetElevation(double elevation);
    double GetHeight() const;
    bool SetHeight(double height);
    ELayerProjection GetProjection() const;
    void SetProjection(ELayerProjection projection, unsigned char flag1, unsigned char flag2);
    ELayerRender GetRenderMode() const;
    bool SetRenderMode(ELayerRender mode, unsigned char flag1, unsigned char flag2);
    // The clip is the inverted rectangle when the host gives none.
    void GetPerspectiveInfo(double& a, double& b, Math::QXRectangle2D& clip) const;
    void GetViewMatrix(Math::QXTransformMatrix& matrix) const;
    void SetViewMatrix(const Math::QXTransformMatrix& matrix);
    // (1e100, 1e100) when the host does not answer.
    Math::QXPoint2D GetSheetOrigin() const;
    bool SetSheetOrigin(const Math::QXPoint2D& origin);
    // The story the layer belongs to; null when it has no story link.
    TQObjectHandle GetStory() const;

    static unsigned char GetProgramVar_UseLayerColor();
    static bool SetProgramVar_UseLayerColor(unsigned char use);
    static ELayerOptions GetProgramVar_LayerOptions();
    // Writes the document's layer options.
    static bool GetProgramVar_LayerOptions(ELayerOptions options);

private:
    // The variable's block when the host answers it with `type`.
    bool ReadVariable(short variable, int32_t type, TVariableBlock& block) const;
    bool WriteVariable(short variable, const TVariableBlock& block);
    double Escape(short code) const;
    bool Escape(short code, double value);
};
} // namespace QXFC::QXObjects
