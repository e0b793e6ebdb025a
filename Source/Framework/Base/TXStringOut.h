// A TXString that the host fills through its text-answer interface.
#pragma once

#include "Framework/Base/TXString.h"
#include "HostTextOut.h"

class TXStringOut final : public IHostTextOut
{
public:
    explicit TXStringOut(TXString& text) : fText(text) {}
    void Assign(const char* bytes, std::size_t length) override
    {
        fText.SetEqual(bytes, static_cast<uint32_t>(length));
    }

private:
    TXString& fText;
};
