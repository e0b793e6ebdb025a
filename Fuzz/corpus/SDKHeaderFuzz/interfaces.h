// Two interfaces, a forward declaration and what the analyser passes over.
#pragma once

#include "SDKPrelude.h"

namespace Quadrix
{
namespace Sample
{
class IForward;

enum ESampleKind
{
    eSampleKindNone,
    eSampleKindSome
};

static const int32_t kSampleLimit = 64;

/* A component that names things.
   Its functions answer QXCOMError. */
class DYNAMIC_ATTRIBUTE INamed : public IQXUnknown
{
public:
    // The name as the host shows it.
    virtual QXCOMError QXCOM_CALLTYPE GetName(TXString& name) = 0;
    virtual QXCOMError QXCOM_CALLTYPE SetName(const TXString& name) = 0;
    virtual Uint32 QXCOM_CALLTYPE GetCount() const = 0;
    virtual void QXCOM_CALLTYPE Reset(void) = 0;
};

class DYNAMIC_ATTRIBUTE IShape : public INamed
{
public:
    typedef Sint16 TKind;

    virtual QXCOMError QXCOM_CALLTYPE Move(const WorldPt& offset, Boolean redraw = (Boolean)1) = 0;
    virtual QXCOMError QXCOM_CALLTYPE GetCorners(WorldPt3 corners[8], unsigned long count) = 0;
    virtual Handle QXCOM_CALLTYPE GetHandle(TQObjectHandle h, InternalIndex* index) = 0;
    virtual const char* QXCOM_CALLTYPE GetLabel(char buffer[64], WorldCoord scale = 1.0) const = 0;
    virtual void* QXCOM_CALLTYPE GetData(unsigned char* bytes, size_t size) = 0;
};
} // namespace Sample
} // namespace Quadrix
