// The host's object type codes, as its SDK interface reports them; 0 means no
// object. The names are the host's own node names (HostNodeTypes.def).
#pragma once

enum EHostNodeType : short
{
#define HOST_NODE_TYPE(code, name) name = (code),
#include "HostNodeTypes.def"
};
