// The module's side of texts that cross the host interface: receivers that put
// what the host hands back into TXStrings, and the one way a TXString goes out.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Base/TXStringOut.h"
#include "HostTextOut.h"

#include <vector>

namespace QXFC::PluginSupport
{
using ::TXStringOut;

class TXStringListOut final : public IHostTextListOut
{
public:
    explicit TXStringListOut(std::vector<TXString>& texts) : mTexts(texts) {}
    void Clear() override { mTexts.clear(); }
    void Append(const char* text, std::size_t length) override
    {
        mTexts.emplace_back();
        mTexts.back().SetEqual(text, static_cast<uint32_t>(length));
    }

private:
    std::vector<TXString>& mTexts;
};

inline void GiveText(IHostTextOut& out, const TXString& text)
{
    out.Assign(text.GetCharPtr(), text.GetLength());
}
} // namespace QXFC::PluginSupport
