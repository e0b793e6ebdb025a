/*
 * Wraps one host layer handle and reaches its properties by four routes: typed object variables
 * through ReadVariable and WriteVariable, direct layer calls for scale, projection, render mode
 * and view, numbered escape calls for elevation and height, and document-wide program variables
 * that need no layer. Building from a name first looks the layer up and creates it only when none
 * exists, so the handle is null when the name is rejected. Getters preset their outputs, so a host
 * that writes nothing yields zero, the inverted rectangle or the sentinel point rather than
 * uninitialised values.
 */
#include "Framework/Objects/QXLayerObj.h"

#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/HostCalls.h"
#include "HostNodeTypes.h"
#include "Framework/Objects/HostObjectAccess.h"

#include <cstring>

namespace QXFC::QXObjects
{
namespace
{
// Object-variable selectors for a layer. Each getter pairs its selector with the block type it
// expects and falls back to a default on any other type.
enum ELayerVariable : short
{
    kVarAmbientOn = 150,
    kVarAmbientBrightness = 151,
    kVarAmbientColor = 152,
    kVarVisibility = 153,
    kVarLayerType = 154,
    kVarSheetPrintDPI = 155,
    kVarDescription = 159,
    kVarExpandedName = 162,
    kVarCropRectangle = 590,
};

// Selectors for document-wide settings. They are read and written without any layer handle.
enum EProgramVariable : short
{
    kVarUseLayerColor = 11,
    kVarLayerOptions = 506,
};

// Escape codes of the layer's heights.
enum EHeightEscape : short
{
    // Reads and writes use separate codes, so each height has one code to get it and another to
    // set it.
    kGetElevation = 1000,
    kGetHeight = 1001,
    kSetElevation = 1002,
    kSetHeight = 1003,
};

// The room GetName starts its text with.
constexpr uint32_t kNameCapacity = 30;

// The x values run from +m down to -m while y runs from -m up to m. The crop and perspective
// getters return this rectangle to mean that the host gave none.
Math::QXRectangle2D InvertedRectangle()
{
    const double m = kMaxOutOfRangeWorldCoord;
    return Math::QXRectangle2D(Math::QXPoint2D(m, -m), Math::QXPoint2D(-m, m));
}

// The host's rectangle, corner by corner and not normalised.
Math::QXRectangle2D FromHost(const WorldRect& r)
{
    return Math::QXRectangle2D(Math::QXPoint2D(r.left, r.top), Math::QXPoint2D(r.right, r.bottom));
}

// Null when the name fails IsHostName. Otherwise it is the named layer, and a layer of `type` is
// created only when the lookup finds none.
TQObjectHandle FindOrCreateLayer(const TXString& name, ELayerType type)
{
    if (!IsHostName(name)) return nullptr;
    // The host calls take the name as unsigned bytes, which this cast yields.
    const auto* pascalName = static_cast<const unsigned char*>(name);
    // An existing layer is taken whatever its type.
    const TQObjectHandle existing = AsObject(HX_GetNamedLayer(gCBP, pascalName));
    return existing != nullptr ? existing : AsObject(HX_CreateLayer(gCBP, pascalName, type));
}

TXString TextOf(const TVariableBlock& block)
{
    // A zeroed fixed buffer receives the block's string before the text is built from it.
    unsigned char text[256] = {};
    block.GetStr255(text);
    return TXString(text);
}
} // namespace

QXLayerObj::QXLayerObj(const TXString& name) : QXLayerObj(name, kDesignLayer)
{
}

// The base's int constructor wraps and creates nothing. The handle is then whatever
// FindOrCreateLayer returns, null included.
QXLayerObj::QXLayerObj(const TXString& name, ELayerType type) : QXGroupObj(0)
{
    mHandle = FindOrCreateLayer(name, type);
}

QXLayerObj::QXLayerObj(TQObjectHandle h) : QXGroupObj(h)
{
}

QXLayerObj::~QXLayerObj() = default;

bool QXLayerObj::IsLayerObject(TQObjectHandle h)
{
    return ObjectType(h) == kLayerNode;
}

TQObjectHandle QXLayerObj::GetCurrentLayer()
{
    return AsObject(HX_GetCurrentLayer(gCBP));
}

void QXLayerObj::SetThisLayerAsCurrent()
{
    HX_SetCurrentLayer(gCBP, mHandle);
}

// ---- Object variables ----

bool QXLayerObj::ReadVariable(short variable, int32_t type, TVariableBlock& block) const
{
    // The long zero preset matters when the host writes nothing: the block stays typed long, the
    // type test fails for every other type, and the caller falls back to its default.
    block = LongZeroBlock();
    HX_GetObjectVariable(gCBP, mHandle, variable, &block);
    return block.type == type;
}

bool QXLayerObj::WriteVariable(short variable, const TVariableBlock& block)
{
    // True when the host answers nonzero.
    return HX_SetObjectVariable(gCBP, mHandle, variable, &block) != 0;
}

ELayerType QXLayerObj::GetLayerType() const
{
    TVariableBlock block;
    return ReadVariable(kVarLayerType, kVariableShort, block) ? ELayerType(BlockValue<int16_t>(block))
                                                              : ELayerType(0);
}

ELayerVisibility QXLayerObj::GetVisibility() const
{
    TVariableBlock block;
    return ReadVariable(kVarVisibility, kVariableShort, block) ? ELayerVisibility(BlockValue<int16_t>(block))
                                                               : ELayerVisibility(0);
}

bool QXLayerObj::SetVisibility(ELayerVisibility visibility)
{
    return WriteVariable(kVarVisibility, BlockOf(kVariableShort, int16_t(visibility)));
}

bool QXLayerObj::IsAmbientLightOn() const
{
    TVariableBlock block;
    // This needs both the type match and a nonzero byte, so a silent host reads as off.
    return ReadVariable(kVarAmbientOn, kVariableBoolean, block) && BlockValue<uint8_t>(block) != 0;
}

bool QXLayerObj::SetAmbientLightOn(unsigned char on)
{
    return WriteVariable(kVarAmbientOn, BlockOf(kVariableBoolean, on));
}

double QXLayerObj::GetAmbientBrightness() const
{
    TVariableBlock block;
    return ReadVariable(kVarAmbientBrightness, kVariableReal, block) ? BlockValue<double>(block) : 0.0;
}

bool QXLayerObj::SetAmbientBrightness(double brightness)
{
    return WriteVariable(kVarAmbientBrightness, BlockOf(kVariableReal, brightness));
}

Tools::CRGBColor QXLayerObj::GetAmbientColor() const
{
    TVariableBlock block;
    // A block of any other type gives a default-constructed colour.
    if (!ReadVariable(kVarAmbientColor, kVariableReals3, block)) return Tools::CRGBColor();
    struct
    {
        double red, green, blue;
    } rgb = BlockValue<decltype(rgb)>(block);
    using Tools::CRGBColor;
    // Each channel is pinned separately. For example, a red of 300.0 and a green of -4.0 become
    // the channel limits.
    return CRGBColor(CRGBColor::PinChannel(rgb.red), CRGBColor::PinChannel(rgb.green),
                     CRGBColor::PinChannel(rgb.blue));
}

bool QXLayerObj::SetAmbientColor(const Tools::CRGBColor& color)
{
    // The channels are widened to doubles to fill the three-real block that the getter reads back.
    const double rgb[3] = {double(color.GetRed()), double(color.GetGreen()), double(color.GetBlue())};
    return WriteVariable(kVarAmbientColor, BlockOf(kVariableReals3, rgb));
}

int32_t QXLayerObj::GetSheetPrintDPI() const
{
    // Written as a 32-bit number, so that is also how the host may answer.
    TVariableBlock block;
    if (ReadVariable(kVarSheetPrintDPI, kVariableShort, block)) return BlockValue<int16_t>(block);
    // ReadVariable has already filled the block, so a 32-bit answer is taken here. A silent host
    // also lands here, because the preset is a long zero, and the result is 0.
    if (block.type == kVariableLong) return BlockValue<int32_t>(block);
    return 0;
}

bool QXLayerObj::SetSheetPrintDPI(int32_t dpi)
{
    return WriteVariable(kVarSheetPrintDPI, BlockOf(kVariableLong, dpi));
}

Math::QXRectangle2D QXLayerObj::GetCropRectangle() const
{
    TVariableBlock block;
    if (!ReadVariable(kVarCropRectangle, kVariableRect, block)) return InvertedRectangle();
    // FromHost keeps the corners as the host gives them, so a stored crop is not re-ordered.
    return FromHost(BlockValue<WorldRect>(block));
}

TXString QXLayerObj::GetDescription() const
{
    TVariableBlock block;
    return ReadVariable(kVarDescription, kVariableString, block) ? TextOf(block) : TXString();
}

TXString QXLayerObj::GetNameExpanded() const
{
    TVariableBlock block;
    return ReadVariable(kVarExpandedName, kVariableString, block) ? TextOf(block) : TXString();
}

// ---- Other properties ----

TXString QXLayerObj::GetName() const
{
    TXString name;
    // Room is reserved before the output adapter lets the SDK write the name into the string.
    name.Init(kNameCapacity);
    TXStringOut out(name);
    QXFC::SDK().GetObjectName(mHandle, out);
    return name;
}

double QXLayerObj::GetScale() const
{
    double scale = 0.0;
    // The preset 0 is returned unchanged when the host writes nothing.
    HX_GetLayerScaleN(gCBP, mHandle, &scale);
    return scale;
}

void QXLayerObj::SetScale(double scale)
{
    HX_SetLayerScaleN(gCBP, mHandle, scale);
}

double QXLayerObj::Escape(short code) const
{
    // One escape call serves both reads and writes. For a read, the preset 0 comes back if the
    // host leaves the value untouched.
    double value = 0.0;
    HX_Kludge(gCBP, code, mHandle, &value);
    return value;
}

bool QXLayerObj::Escape(short code, double value)
{
    // The value travels by address as the escape call's data. A nonzero answer counts as success.
    return HX_Kludge(gCBP, code, mHandle, &value) != 0;
}

double QXLayerObj::GetElevation() const
{
    return Escape(kGetElevation);
}

bool QXLayerObj::SetElevation(double elevation)
{
    return Escape(kSetElevation, elevation);
}

double QXLayerObj::GetHeight() const
{
    return Escape(kGetHeight);
}

bool QXLayerObj::SetHeight(double height)
{
    return Escape(kSetHeight, height);
}

ELayerProjection QXLayerObj::GetProjection() const
{
    return ELayerProjection(HX_GetProjection(gCBP, mHandle));
}

void QXLayerObj::SetProjection(ELayerProjection projection, unsigned char flag1, unsigned char flag2)
{
    HX_SetProjection(gCBP, mHandle, projection, flag1, flag2);
}

ELayerRender QXLayerObj::GetRenderMode() const
{
    return ELayerRender(HX_GetRenderMode(gCBP, mHandle));
}

bool QXLayerObj::SetRenderMode(ELayerRender mode, unsigned char flag1, unsigned char flag2)
{
    return HX_SetRenderMode(gCBP, mHandle, mode, flag1, flag2) != 0;
}

void QXLayerObj::GetPerspectiveInfo(double& a, double& b, Math::QXRectangle2D& clip) const
{
    // Both outputs are zeroed first so that a silent host leaves known values.
    a = 0.0;
    b = 0.0;
    // Whatever the host writes is taken corner by corner, even an inverted
    // rectangle; only an untouched preset gives the inverted result.
    WorldRect rect = kEmptyWorldRect;
    HX_GetPerspectiveInfo(gCBP, mHandle, &a, &b, &rect);
    clip = std::memcmp(&rect, &kEmptyWorldRect, sizeof rect) == 0 ? InvertedRectangle() : FromHost(rect);
}

void QXLayerObj::GetViewMatrix(Math::QXTransformMatrix& matrix) const
{
    // The host copy is seeded from the caller's matrix, so if the host writes nothing the matrix
    // comes back unchanged.
    TransformMatrix host = static_cast<const TransformMatrix&>(matrix);
    HX_GetViewMatrix(gCBP, mHandle, &host);
    matrix = Math::QXTransformMatrix(host);
}

void QXLayerObj::SetViewMatrix(const Math::QXTransformMatrix& matrix)
{
    const TransformMatrix host = static_cast<const TransformMatrix&>(matrix);
    HX_SetViewMatrix(gCBP, mHandle, &host);
}

Math::QXPoint2D QXLayerObj::GetSheetOrigin() const
{
    // This sentinel stays when the host does not answer.
    WorldPt origin = {kMaxLegalWorldCoord, kMaxLegalWorldCoord};
    HX_GetSheetLayerUserOrigin(gCBP, mHandle, &origin);
    return Math::QXPoint2D(origin);
}

bool QXLayerObj::SetSheetOrigin(const Math::QXPoint2D& origin)
{
    const WorldPt host = origin;
    return HX_SetSheetLayerUserOrigin(gCBP, mHandle, &host) != 0;
}

TQObjectHandle QXLayerObj::GetStory() const
{
    // The story is found in two steps: the layer's story link, then the story that link names. A
    // missing link gives null without the second call.
    const TQObjectHandle link = QXFC::SDK().GetStoryLink(mHandle);
    return link != nullptr ? QXFC::SDK().GetStoryOfLink(link) : nullptr;
}

// ---- Document settings ----

unsigned char QXLayerObj::GetProgramVar_UseLayerColor()
{
    unsigned char use = 0;
    // The read goes into a preset zero, so a silent host reports 0.
    HX_GetProgramVariable(gCBP, kVarUseLayerColor, &use);
    return use;
}

bool QXLayerObj::SetProgramVar_UseLayerColor(unsigned char use)
{
    return HX_SetProgramVariable(gCBP, kVarUseLayerColor, &use) != 0;
}

ELayerOptions QXLayerObj::GetProgramVar_LayerOptions()
{
    int16_t options = 0;
    // The options are read as a 16-bit value into a preset zero. A host that writes nothing
    // therefore gives 0.
    HX_GetProgramVariable(gCBP, kVarLayerOptions, &options);
    return ELayerOptions(options);
}

bool QXLayerObj::GetProgramVar_LayerOptions(ELayerOptions options)
{
    // The options are copied into a 16-bit local so that the host reads a short through the
    // pointer.
    const int16_t value = options;
    return HX_SetProgramVariable(gCBP, kVarLayerOptions, &value) != 0;
}
} // namespace QXFC::QXObjects
