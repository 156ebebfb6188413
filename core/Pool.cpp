#include "core/Pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SNACKBOX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNACKBOX_ASAN 1
#endif
#endif
#ifdef SNACKBOX_ASAN
#include <sanitizer/asan_interface.h>
// A block on a free list is poisoned past its link, so a use after release is
// still caught while the leak checker can follow the list.
#define SNACKBOX_POISON(p, n) \
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(static_cast<void*>(p)) + sizeof(FreeBlock), (n) - sizeof(FreeBlock))
#define SNACKBOX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SNACKBOX_POISON(p, n) ((void)(p), (void)(n))
#define SNACKBOX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace core::pool {

namespace {
constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 64;  // blocks up to 2 KiB; larger ones go to the heap
// Within a size class, one alignment fits every block.
constexpr std::size_t kAlignment = alignof(std::max_align_t);
static_assert(kGranule % kAlignment == 0);

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeLists[kClasses] = {};

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
}  // namespace

void* allocate(std::size_t size) {
    std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = freeLists[c]) {
        SNACKBOX_UNPOISON(b, (c + 1) * kGranule);
        freeLists[c] = b->next;
        return b;
    }
    return ::operator new((c + 1) * kGranule);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[c];
    freeLists[c] = b;
    SNACKBOX_POISON(b, (c + 1) * kGranule);
}

}  // namespace core::pool
