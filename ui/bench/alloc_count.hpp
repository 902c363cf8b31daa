#pragma once
// Counts every allocation of the program through a replaced global operator new.

#include <cstdint>

namespace bench {

std::uint64_t allocations();

}  // namespace bench
