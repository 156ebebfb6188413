#pragma once
// Counts heap allocations of the program that links AllocationCounter.cpp
// (tests and benchmarks only): every malloc, calloc, realloc and aligned
// allocation, whoever makes it, so libraries written in C are seen too.
// Under the address sanitizer, which owns malloc, only the global operator
// new is counted.
#include <cstddef>
#include <initializer_list>

namespace support {

// Allocations since the program started, less those set aside.
std::size_t allocationCount();

// True when allocationCount sees malloc itself, not just operator new.
bool countsMalloc();

// From now on, allocations called directly from code of a loaded shared
// library whose file name contains one of `names` are counted apart (in
// setAsideCount), as a GL driver's own are. Replaces the previous set.
void setAsideCallersIn(std::initializer_list<const char*> names);
std::size_t setAsideCount();

}  // namespace support
