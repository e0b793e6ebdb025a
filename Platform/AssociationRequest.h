// The request block of the escape call that adds or removes an association
// between two drawing objects. It passes only between the module and the host
// during one call, so its pointer and handle fields are pointer-wide here.
#pragma once

#include "QXTypes.h"

#include <cstddef>

struct HXAssociationRequest
{
    int16_t requestCode; // 19 add, 20 remove
    void* dataArea;      // address of the data area that starts at `reserved`
    int32_t reserved;
    TQObjectHandle holder; // the object that holds the association
    int16_t kind;          // 4, plus 1 when the caller's flag is set
    TQObjectHandle associated;
};
static_assert(offsetof(HXAssociationRequest, dataArea) == 8);
static_assert(offsetof(HXAssociationRequest, reserved) == 16);
static_assert(offsetof(HXAssociationRequest, holder) == 24);
static_assert(offsetof(HXAssociationRequest, kind) == 32);
static_assert(offsetof(HXAssociationRequest, associated) == 40);

inline constexpr int16_t kAssociationAdd = 19;
inline constexpr int16_t kAssociationRemove = 20;
