#include "CDBUpdateSupport.h"

namespace DialogBuilder
{
CDBUpdateSupport::CDBUpdateSupport(CallBackBlock* cbp) : mCBP(cbp)
{
}

CDBUpdateSupport::~CDBUpdateSupport() = default;
} // namespace DialogBuilder
