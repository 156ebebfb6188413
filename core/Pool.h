#pragma once
// Recycled blocks for objects the engine makes and drops every frame
// (sequence frames, life tokens, physics records): freed blocks go onto a
// free list of their size class and are handed out again, so a steady game
// stops asking the heap. Single-threaded, like the rest of the engine; blocks
// stay with the pool until the program ends.
#include <cstddef>

namespace core::pool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// Class-level operators for a type whose instances come and go often.
#define SNACKBOX_POOLED_NEW                                                              \
    static void* operator new(std::size_t size) { return ::core::pool::allocate(size); } \
    static void operator delete(void* block, std::size_t size) noexcept { ::core::pool::release(block, size); }

}  // namespace core::pool
