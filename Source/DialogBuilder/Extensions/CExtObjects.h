// The dialog builder's object types: the control object and the link between
// two controls.
#pragma once

#include "Framework/Host/QXExtensionOf.h"
#include "Framework/Host/QXExtensionParametric.h"

namespace DialogBuilder
{
// What the parametric base takes after the callback block.
using ParametricDefinitions =
    std::tuple<const QXFC::PluginSupport::SParametricDef&, const QXFC::PluginSupport::SParametricParamDef*,
               const QXFC::PluginSupport::SParametricParamChc*>;

// Regenerates a control (checked against its layer, drawn, its links kept),
// builds its palette and runs its two settings dialogs.
class CObjDBControl_EventSink : public QXFC::PluginSupport::QXParametric_EventSink
{
public:
    using QXParametric_EventSink::QXParametric_EventSink;
    int32_t Recalculate() override;
    int32_t OnInitXProperties(intptr_t objectID) override;
    int32_t OnSpecialEditID() override { return 0; }
    int32_t OnObjectUIButtonHit(intptr_t button) override;
    // The red crossed square of a control that cannot be drawn.
    void CreateErrorObject();
};

// Moves the parent control's handle onto the related control and draws the
// orthogonal connector between them.
class CObjLink_EventSink : public QXFC::PluginSupport::QXParametric_EventSink
{
public:
    using QXParametric_EventSink::QXParametric_EventSink;
    int32_t Recalculate() override;
    int32_t OnInitXProperties(intptr_t) override { return 0; }
};

struct SDBControlSpec
{
    using Base = QXFC::PluginSupport::QXExtensionParametric;
    using Sink = CObjDBControl_EventSink;
    static constexpr const char* kUniversalName = "DialogBuilderControl";
    static const QXIID& IID();
    static ParametricDefinitions Definitions();
};
using CExtObjDBControl = QXFC::PluginSupport::QXExtensionOf<SDBControlSpec>;

struct SDBLinkSpec
{
    using Base = QXFC::PluginSupport::QXExtensionParametric;
    using Sink = CObjLink_EventSink;
    static constexpr const char* kUniversalName = "Dialog Builder Link";
    static const QXIID& IID();
    static ParametricDefinitions Definitions();
};
using CExtObjLink = QXFC::PluginSupport::QXExtensionOf<SDBLinkSpec>;
} // namespace DialogBuilder
