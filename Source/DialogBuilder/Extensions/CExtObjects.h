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

// Regenerates a control: checks it against its layer, draws its mock-up and
// keeps its links.
class CDBControlSink : public QXFC::PluginSupport::QXParametric_EventSink
{
public:
    using QXParametric_EventSink::QXParametric_EventSink;
    int32_t Recalculate() override;
};

struct SDBControlSpec
{
    using Base = QXFC::PluginSupport::QXExtensionParametric;
    using Sink = CDBControlSink;
    static constexpr const char* kUniversalName = "DialogBuilderControl";
    static const QXIID& IID();
    static ParametricDefinitions Definitions();
};
using CExtObjDBControl = QXFC::PluginSupport::QXExtensionOf<SDBControlSpec>;

struct SDBLinkSpec
{
    using Base = QXFC::PluginSupport::QXExtensionParametric;
    // Drawing the connector comes with the dialog builder's link.
    using Sink = QXFC::PluginSupport::QXParametric_EventSink;
    static constexpr const char* kUniversalName = "Dialog Builder Link";
    static const QXIID& IID();
    static ParametricDefinitions Definitions();
};
using CExtObjLink = QXFC::PluginSupport::QXExtensionOf<SDBLinkSpec>;
} // namespace DialogBuilder
