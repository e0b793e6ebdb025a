// Overloads: by parameter types the C# side can tell apart, and by two it
// cannot (Sint32 and long both pass as int there), with default arguments.
#pragma once

#include "SDKPrelude.h"

namespace Quadrix
{
namespace Overloads
{
class DYNAMIC_ATTRIBUTE IOverloaded : public IQXUnknown
{
public:
    virtual QXCOMError QXCOM_CALLTYPE Find(const TXString& name) = 0;
    virtual QXCOMError QXCOM_CALLTYPE Find(Sint16 index, Boolean exact = (Boolean)1) = 0;
    virtual QXCOMError QXCOM_CALLTYPE Find(const WorldPt& point, WorldCoord radius = 0.5) = 0;
    virtual QXCOMError QXCOM_CALLTYPE Find() = 0;
    virtual QXCOMError QXCOM_CALLTYPE Count(Sint32 id, long& count) = 0;
    virtual QXCOMError QXCOM_CALLTYPE Count(long id, long& count) = 0;
    virtual void QXCOM_CALLTYPE Clear() = 0;
};
} // namespace Overloads
} // namespace Quadrix
