#include "core/PhysicsArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SNACKBOX_ARENA_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNACKBOX_ARENA_POOL 1
#endif
#endif
#ifdef SNACKBOX_ARENA_POOL
#include "core/Pool.h"
#endif

namespace core::physics_arena {

#ifdef SNACKBOX_ARENA_POOL
// Under the address checker blocks come from the engine's pool, which poisons
// what it holds, so overruns and uses after release are caught.
void* allocate(std::size_t size) { return pool::allocate(size); }
void release(void* block, std::size_t size) noexcept { pool::release(block, size); }
#else
namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 128;  // blocks up to 2 KiB; larger ones go to the heap
// Each size class carves its own chunks, so records of one kind (world
// objects, tree nodes, part records) lie side by side in the order they were
// made, and a walk over them reads memory in order. A class's chunks double
// from a small first one, so a world of a few colliders stays small, up to the
// size the system can back with one large page.
constexpr std::size_t kFirstChunk = std::size_t{16} << 10;
constexpr std::size_t kLargeChunk = std::size_t{2} << 20;

struct FreeBlock {
    FreeBlock* next;
};
struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
    std::size_t nextChunk = kFirstChunk;
};
SizeClass classes[kClasses];

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

void newChunk(SizeClass& sc) {
    std::size_t size = sc.nextChunk;
#if defined(MADV_HUGEPAGE)
    bool largePage = size == kLargeChunk;  // a large page must start on its own boundary
#else
    bool largePage = false;
#endif
    auto* chunk = static_cast<char*>(std::aligned_alloc(largePage ? size : kGranule, size));
    if (!chunk) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    if (largePage) madvise(chunk, size, MADV_HUGEPAGE);
#endif
    // The tail of the previous chunk, smaller than one block, is left unused.
    sc.cursor = chunk;
    sc.end = chunk + size;
    sc.nextChunk = std::min(size * 2, kLargeChunk);
}
}  // namespace

void* allocate(std::size_t size) {
    std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    SizeClass& sc = classes[c];
    if (FreeBlock* b = sc.free) {
        sc.free = b->next;
        return b;
    }
    std::size_t bytes = (c + 1) * kGranule;
    if (static_cast<std::size_t>(sc.end - sc.cursor) < bytes) newChunk(sc);
    void* block = sc.cursor;
    sc.cursor += bytes;
    return block;
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = classes[c].free;
    classes[c].free = b;
}
#endif

}  // namespace core::physics_arena
