// Root interfaces of the host's component model. Operations are counted from 0
// in declaration order: the two destructor entries, AddRef and Release are 0 to 3.
#pragma once

#include <cstdint>

class IQXUnknown
{
public:
    virtual ~IQXUnknown() = default;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
};

// The same root for interfaces that the host queries with run-time type information.
class IQXUnknownRTTI : public IQXUnknown
{
};
