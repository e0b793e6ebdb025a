/*
 * Implements the event sinks and definitions of the two parametric object types, the dialog
 * builder control and the link between two controls. A control's regeneration writes a true
 * boolean into its kBuilderVariable object variable, then inits and draws itself through
 * CDBControlObj under an invalidation pause. When drawing fails it falls back to a red crossed
 * square, and it saves its parameters either way. Its palette gets every parameter as a widget
 * plus two buttons that open its settings dialogs. A link's regeneration finds its related and
 * parent controls by name, writes the parent's right or bottom handle onto the related control,
 * and draws a three-segment orthogonal connector in its own coordinates.
 */
#include "CExtObjects.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/ControlTables.h"
#include "DialogBuilder/Controls/DBControlObj.h"
#include "DialogBuilder/Controls/NoCase.h"
#include "Framework/Base/HostCallBlocks.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/ParamBatch.h"
#include "Framework/Objects/ParamReader.h"
#include "Framework/Objects/QXLine2DObj.h"
#include "Framework/Objects/QXObjectAttr.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Objects/QXPattern.h"
#include "Framework/Objects/QXPolygon2DObj.h"
#include "Framework/Tools/CRGBColor.h"
#include "Framework/Host/CInvalidationPause.h"

#include <cstring>

namespace DialogBuilder
{
using namespace QXFC::PluginSupport;

namespace
{

constexpr QXIID kControlIID = {
    {0x95, 0x9d, 0x0b, 0x22, 0xba, 0x16, 0xd4, 0x44, 0x85, 0x70, 0xb4, 0xda, 0xf4, 0x83, 0x13, 0x00}};
constexpr QXIID kLinkIID = {
    {0x3e, 0xab, 0x35, 0x29, 0xcd, 0x30, 0x2b, 0x42, 0xa0, 0x8e, 0xaf, 0x76, 0xf3, 0x20, 0x5f, 0x84}};

constexpr short kLinkNames = 13151;
constexpr EFieldStyle kTextStyle = 4;
constexpr EFieldStyle kIntegerStyle = 1;

// The link parameters are the names of the parent and related objects, which Recalculate looks up
// with GetNamedObject, and ParentMode. ParentMode 0 makes a right link and any other value a
// bottom link. The null entry ends the table.
constexpr SParametricDef kLinkDef = {13150, 1, 10, false, false, false, false, false, false};
constexpr SParametricParamDef kLinkParams[] = {
    {"ParentObj", kLinkNames, 1, "", "", kTextStyle, 0},
    {"RelatedObj", kLinkNames, 2, "", "", kTextStyle, 0},
    {"ParentMode", kLinkNames, 3, "0", "0", kIntegerStyle, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
} // namespace

namespace
{
constexpr const char* kControlRecord = "DialogBuilderControl";
constexpr short kBuilderVariable = 800;
constexpr short kPaletteTitles = 13100;
constexpr intptr_t kPushButtonWidget = 12;

// Adds a push-button widget titled by entry titleIndex of the palette string list. Widget ids 1
// and 2 are the values OnObjectUIButtonHit dispatches on.
void AppendButton(intptr_t objectID, intptr_t widgetID, short titleIndex)
{
    TXString title;
    title.Load(kPaletteTitles, titleIndex, kEmptyNotAllowed);
    HX_AppendWidget(gCBP, objectID, kPushButtonWidget, widgetID, static_cast<const unsigned char*>(title), 0);
}

} // namespace

int32_t CObjDBControl_EventSink::OnInitXProperties(intptr_t objectID)
{
    // The result is 0 only when both properties are set, otherwise -2. Because && stops at the
    // first failure, property 3 is not tried when property 1 fails.
    const bool both = HX_SetObjectPropertyChar(gCBP, objectID, 1, 1) != 0 &&
                      HX_SetObjectPropertyChar(gCBP, objectID, 3, 1) != 0;
    const int32_t result = both ? 0 : -2;
    // When property 8 cannot be set, no widgets or buttons are added, and the earlier result is
    // still returned.
    if (HX_SetObjectProperty(gCBP, objectID, 8, true) == 0) return result;
    HX_InsertAllParametersAsWidgets(gCBP, objectID);
    AppendButton(objectID, 1, 1);
    AppendButton(objectID, 2, 3);
    return result;
}

int32_t CObjDBControl_EventSink::Recalculate()
{
    const TQObjectHandle object = GetCurrentObject();
    // A boolean block holding 1 is stored in the object's kBuilderVariable variable before the
    // control is built and drawn.
    TVariableBlock block{};
    block.value[0] = 1;
    block.type = kVariableBoolean;
    HX_SetObjectVariable(gCBP, object, kBuilderVariable, &block);

    Controls::CDBControlObj control(object);
    // Declared before Init, the pause lasts until the return, so init, drawing, handle keeping and
    // saving all run under it.
    CInvalidationPause pause;
    control.Init();
    // A control that fails to draw gets the error shape instead, and its parameters are still
    // saved below.
    if (!control.DrawObject()) CreateErrorObject();
    // The handles are written where they were drawn with the rest of the record, as one.
    if (Controls::CControlData* data = control.GetCommonData()) data->KeepHandlesAsDrawn();
    control.SaveParameters();
    return 0;
}

void CObjDBControl_EventSink::CreateErrorObject()
{
    using QXFC::QXObjects::QXPolygon2DObj;
    QXPolygon2DObj polygon;
    // The first four points are the corners of a 200-unit square centred on the origin. The rest
    // revisit corners so that the closed path traces the square and both diagonals in one polygon.
    static constexpr double kCorners[8][2] = {{100, 100},   {100, -100}, {-100, -100}, {-100, 100},
                                              {-100, -100}, {100, 100},  {100, -100},  {-100, 100}};
    for (const auto& corner : kCorners)
        polygon.AddCornerVertex(corner[0], corner[1], false);
    polygon.SetClosed(true);
    QXFC::QXObjects::QXObjectAttr attributes(polygon);
    // With no fill, only the red outline and cross are seen.
    attributes.SetFillNone();
    attributes.SetPenForeColor(QXFC::Tools::CRGBColor(255, 0, 0));
    attributes.SetPenPattern(QXFC::QXObjects::QXPattern(static_cast<short>(-3)));
}

int32_t CObjDBControl_EventSink::OnObjectUIButtonHit(intptr_t button)
{
    Controls::CDBControlObj control(GetCurrentObject());
    // A control that fails to Init is left untouched: no dialog, save or reset.
    if (!control.Init()) return 0;
    if (button == 1)
        control.ShowCommonSettingsDialog();
    else if (button == 2)
        control.ShowControlPresentationDialog();
    // Saving and resetting happen for any button id, so an unknown id still regenerates the
    // object.
    control.SaveParameters();
    control.ResetObject();
    return 0;
}

int32_t CObjLink_EventSink::Recalculate()
{
    using QXFC::Math::QXPoint2D;
    using QXFC::Math::QXTransformMatrix;
    using QXFC::QXObjects::QXParametricObj;

    // The link's own parameters are read once through linkParams.
    QXParametricObj link(GetCurrentObject());
    // Each record is read under one check, and the parent's written as one.
    const QXFC::QXObjects::ParamReader linkParams(link);
    // The handle parameters are written into the parent: both ends must be controls.
    // The related end is looked at first: a link is made by its parent's
    // regeneration, often before the related control's own has named it.
    // Each end's wrapper tells its format's name: the object is looked up once.
    const auto isControl = [](const QXParametricObj& end)
    { return Controls::EqualNoCase(end.GetParametricName(), kControlRecord); };
    const TXString relatedName = linkParams.GetParamString("RelatedObj");
    const TQObjectHandle relatedHandle = QXFC::SDK().GetNamedObject(relatedName.GetCharPtr());
    // A missing or non-parametric related object, or one that is not a control, ends regeneration
    // with 0 and draws nothing.
    if (!QXParametricObj::IsParametricObject(relatedHandle)) return 0;
    QXParametricObj related(relatedHandle);
    if (!isControl(related)) return 0;
    const TXString parentName = linkParams.GetParamString("ParentObj");
    const TQObjectHandle parentHandle = QXFC::SDK().GetNamedObject(parentName.GetCharPtr());
    // A missing parent likewise leaves the link empty, and the parent's handles are not written.
    if (!QXParametricObj::IsParametricObject(parentHandle)) return 0;
    QXParametricObj parent(parentHandle);
    // An end of the related control's format is a control too.
    if (parent.GetRecordFormat().GetThisObject() != related.GetRecordFormat().GetThisObject() &&
        !isControl(parent))
        return 0;

    QXTransformMatrix parentMatrix, relatedMatrix, linkMatrix;
    parent.GetObjectMatrix(parentMatrix);
    related.GetObjectMatrix(relatedMatrix);
    link.GetObjectMatrix(linkMatrix);
    const int32_t mode = linkParams.GetParamLong("ParentMode");

    const QXFC::QXObjects::ParamReader parentParams(parent);
    const QXFC::QXObjects::ParamReader relatedParams(related);
    const double wp = parentParams.GetParamReal("__fVisControlWidth");
    const double hp = parentParams.GetParamReal("__fVisControlHeight");
    // The related control's height places a right link, its width a bottom one.
    const double hr = mode == 0 ? relatedParams.GetParamReal("__fVisControlHeight") : 0.0;
    const double wr = mode == 0 ? 0.0 : relatedParams.GetParamReal("__fVisControlWidth");
    const QXPoint2D relatedOrigin(relatedMatrix.GetOffset().x, relatedMatrix.GetOffset().y);
    // The inverse maps a world point back into parent space, where the handle parameters are
    // stored.
    const QXTransformMatrix toParent = parentMatrix.GetInverted();

    QXPoint2D p1, p2;
    // Writes are collected in parentWrites and reach the parent together at Commit.
    QXFC::QXObjects::ParamBatch parentWrites(parent);
    const auto set = [&parentWrites](const char* name, double value)
    { parentWrites.SetReal(parentWrites.IndexOf(name), value); };
    if (mode == 0)
    {
        // Right link: p1 is the middle of the parent's right edge, p2 the middle of the related
        // control's left edge. Example: with the parent at the origin unrotated, wp 100 and hp 20
        // give p1 (100,-10). A related origin of (150,40) with hr 30 gives p2 (150,25), and q is
        // also (150,25).
        p1 = parentMatrix * QXPoint2D(wp, -hp / 2);
        p2 = QXPoint2D(relatedOrigin.x, relatedOrigin.y - hr / 2);
        const QXPoint2D q = toParent * p2;
        set("ControlPoint00X", q.x);
        set("ControlPoint00Y", q.y);
        set("__savedHandleRightX", q.x);
        set("__savedHandleRightY", q.y);
    }
    else
    {
        // Bottom link: p1 is the middle of the parent's bottom edge and p2 the middle of the
        // related control's top edge. Example: wp 100 and hp 20 give p1 (50,-20).
        p1 = parentMatrix * QXPoint2D(wp / 2, -hp);
        p2 = QXPoint2D(relatedOrigin.x + wr / 2, relatedOrigin.y);
        const QXPoint2D q = toParent * p2;
        set("ControlPoint01X", q.x);
        set("ControlPoint01Y", q.y);
        set("__savedHandleBottomX", q.x);
        set("__savedHandleBottomY", q.y);
    }
    // All four handle values are written in one step after the branch.
    parentWrites.Commit();

    // Both ends are moved into the link's own space, where its segments are built.
    const QXTransformMatrix toLink = linkMatrix.GetInverted();
    p1 = toLink * p1;
    p2 = toLink * p2;
    using QXFC::QXObjects::QXLine2DObj;
    if (mode == 0)
    {
        // The path runs horizontal to the midway x, vertical to p2's height, then horizontal into
        // p2. With p1 (100,-10) and p2 (150,25) in link space, m is 125 and the segments run
        // through (125,-10) and (125,25).
        const double m = (p1.x + p2.x) * 0.5;
        QXLine2DObj(p1, QXPoint2D(m, p1.y));
        QXLine2DObj(QXPoint2D(m, p1.y), QXPoint2D(m, p2.y));
        QXLine2DObj(QXPoint2D(m, p2.y), p2);
    }
    else
    {
        // The path runs vertical to the midway y, horizontal to p2's x, then vertical into p2.
        const double m = (p1.y + p2.y) * 0.5;
        QXLine2DObj(p1, QXPoint2D(p1.x, m));
        QXLine2DObj(QXPoint2D(p1.x, m), QXPoint2D(p2.x, m));
        QXLine2DObj(QXPoint2D(p2.x, m), p2);
    }
    return 0;
}

const QXIID& SDBControlSpec::IID()
{
    return kControlIID;
}

ParametricDefinitions SDBControlSpec::Definitions()
{
    return {ControlTypeDef(), ControlParams(), ControlChoices()};
}

const QXIID& SDBLinkSpec::IID()
{
    return kLinkIID;
}

ParametricDefinitions SDBLinkSpec::Definitions()
{
    // The link has no choice lists.
    return {kLinkDef, kLinkParams, nullptr};
}
} // namespace DialogBuilder
