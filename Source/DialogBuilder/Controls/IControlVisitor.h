// What a code generator is handed for each control: one operation per kind,
// called by the kind's definition with the control's record.
#pragma once

namespace DialogBuilder::Controls
{
class CControlData;

class IControlVisitor
{
public:
    virtual ~IControlVisitor() = default;

#define DB_KIND(position, name, cls, visit, desc) virtual void Visit_##visit(CControlData& data) = 0;
#include "ControlKinds.def"
};
} // namespace DialogBuilder::Controls
