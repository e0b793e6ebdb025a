// The host's escape call: the registry table, layer heights (kept with the
// drawing's layers) and object associations.
#pragma once

#include "QXTypes.h"

#include <vector>

namespace StandIn
{
class RoutineTable;

struct Association
{
    int16_t requestCode; // 19 add, 20 remove
    TQObjectHandle holder;
    int16_t kind;
    TQObjectHandle associated;
};

class Escape
{
public:
    void Install(RoutineTable& routines);

    const std::vector<Association>& Associations() const { return mAssociations; }

private:
    static Boolean Kludge(int32_t code, void* in, void* out, int32_t one);

    std::vector<Association> mAssociations;
};
} // namespace StandIn
