// The order an exchange sort leaves: for each place i in turn, every later entry
// whose key is below the one at i is swapped into i. Generated files keep the
// order of equal keys that this sort has always given them, which no stable sort
// reproduces; this finds the same order without comparing every pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DialogBuilder::Library
{
// The entries' original indexes in the order the exchange sort leaves them.
std::vector<std::size_t> ExchangeSortOrder(const std::vector<int64_t>& keys);
} // namespace DialogBuilder::Library
