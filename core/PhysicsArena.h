#pragma once
// Blocks for the physics world's records and the physics library's objects,
// packed into large chunks of their own: what a step walks (world objects,
// tree nodes, proxies, shapes, part records) lies together in few pages
// instead of among the engine's objects, so a large world stays within the
// address cache's reach. Freed blocks go onto a free list of their size class
// and are handed out again. Single-threaded; blocks stay until the program ends.
#include <cstddef>

namespace core::physics_arena {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

}  // namespace core::physics_arena
