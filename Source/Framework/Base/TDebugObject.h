// The root of the host interface's value classes: no state, a virtual destructor.
#pragma once

class TDebugObject
{
public:
    virtual ~TDebugObject() = default;
};
