// The host's receivers of texts the module hands back (HostTextOut.h).
#pragma once

#include "HostTextOut.h"

#include <string>
#include <vector>

namespace StandIn
{
// Holds the last text handed back; each Assign replaces it with exactly length chars, so no
// terminator is needed.
class TextOut final : public IHostTextOut
{
public:
    TextOut() = default;
    explicit TextOut(std::string initial) : text(std::move(initial)) {}

    void Assign(const char* chars, std::size_t length) override { text.assign(chars, length); }

    std::string text;
};

// Collects texts in call order; Clear starts a fresh list before a new run of Append.
class TextListOut final : public IHostTextListOut
{
public:
    void Clear() override { texts.clear(); }
    void Append(const char* chars, std::size_t length) override { texts.emplace_back(chars, length); }

    std::vector<std::string> texts;
};
} // namespace StandIn
