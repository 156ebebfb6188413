#pragma once
// Counts heap allocations made through the global operator new of the program
// that links AllocationCounter.cpp (tests and benchmarks only).
#include <cstddef>

namespace support {

// Allocations since the program started.
std::size_t allocationCount();

}  // namespace support
