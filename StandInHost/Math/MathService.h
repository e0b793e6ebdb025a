// The host's geometry services: polygon definitions, made fresh for every
// query through the registry, and the line intersection host call.
#pragma once

#include <cstddef>

namespace StandIn
{
class RoutineTable;
class Registry;

class MathService
{
public:
    void Install(RoutineTable& routines, Registry& registry);

    // Definitions not yet released by everyone who holds them.
    std::size_t LiveDefinitions() const { return mLive; }
    void DefinitionMade() { ++mLive; }
    void DefinitionGone() { --mLive; }

private:
    std::size_t mLive = 0;
};
} // namespace StandIn
