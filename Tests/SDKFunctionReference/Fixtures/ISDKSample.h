// The SDK's own interface, outside any namespace, and one more beside it.
#pragma once

#include "SDKPrelude.h"

using namespace std;

struct SSampleRecord
{
    int32_t a;
};

class ISDK
{
public:
    virtual bool QXCOM_CALLTYPE IsReady() = 0;
    virtual short QXCOM_CALLTYPE GetMode(long& mode, const TransformMatrix& matrix) = 0;
    virtual TXString QXCOM_CALLTYPE GetText(short index, Sint16 flags = (Sint16)0) = 0;
};

class IEmpty : public ISDK
{
};
