/*
 * Counts the program's heap requests by replacing the C allocator and the global operator new,
 * then passing each request on to the real allocator. Every entry point hands its caller's return
 * address to note(), which adds to one of two totals depending on whether that address lies in a
 * library chosen through setAsideCallersIn(). With the address sanitizer the C functions are left
 * alone and only operator new is counted. Frees are not counted, so the totals only grow and a
 * measurement is the difference between two readings.
 */
#include "support/AllocationCounter.h"

#include <link.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SUPPORT_SANITIZED_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This test is nested because a preprocessor without __has_feature could not parse the call in the
// same condition.
#define SUPPORT_SANITIZED_MALLOC 1
#endif
#endif

// glibc's allocator under its own names, so the definitions below can count
// and pass every call on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Constant-initialised, so allocations made by static constructors before main already find
// working counters.
std::atomic<std::size_t> counted{0};
std::atomic<std::size_t> setAside{0};

// Code ranges of the libraries whose calls are set aside; written only
// between counts, by setAsideCallersIn.
struct CodeRange {
    std::uintptr_t begin, end;
};
// Segments beyond this many are left out, and calls from them are counted as usual.
constexpr int kMaxRanges = 256;
CodeRange ranges[kMaxRanges];
std::atomic<int> rangeCount{0};

// Runs inside malloc, so neither this nor note() may allocate: that would recurse. The acquire
// load pairs with the release store in setAsideCallersIn(), so the entries below the count are
// seen filled in.
bool setAsideCaller(const void* caller) {
    auto at = reinterpret_cast<std::uintptr_t>(caller);
    int n = rangeCount.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        if (at >= ranges[i].begin && at < ranges[i].end) return true;
    return false;
}

void note(const void* caller) { (setAsideCaller(caller) ? setAside : counted).fetch_add(1, std::memory_order_relaxed); }

struct RangeSearch {
    // Does not own the names; they last as long as the caller's list, which covers the search.
    std::initializer_list<const char*> names;
    int found = 0;
};

// Called by dl_iterate_phdr for each loaded object; returning 0 keeps the walk going. Names match
// anywhere in the file's base name, so "foo" matches "libfoo.so.1". The main program is reported
// with an empty name, and the check on *base keeps it out.
int collectRanges(dl_phdr_info* info, std::size_t, void* data) {
    auto& search = *static_cast<RangeSearch*>(data);
    const char* file = info->dlpi_name ? info->dlpi_name : "";
    const char* base = std::strrchr(file, '/');
    base = base ? base + 1 : file;
    bool wanted = false;
    for (const char* name : search.names) wanted = wanted || (*base && std::strstr(base, name));
    if (!wanted) return 0;
    for (int i = 0; i < info->dlpi_phnum && search.found < kMaxRanges; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        // Return addresses point into code, so data segments are of no use.
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        // Segment addresses are relative to where the object was loaded: load address 0x10000,
        // p_vaddr 0x2000 and size 0x500 give 0x12000 up to, but not including, 0x12500.
        std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        ranges[search.found++] = {begin, begin + segment.p_memsz};
    }
    return 0;
}

#ifdef SUPPORT_SANITIZED_MALLOC
void* newBlock(std::size_t size, std::size_t alignment, const void* caller) {
    note(caller);
    // operator new must return a non-null pointer even for size 0.
    if (size == 0) size = 1;
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 *
    // 64 = 128.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
#else
void* newBlock(std::size_t size, std::size_t alignment, const void* caller) {
    note(caller);
    if (size == 0) size = 1;
    // Plain new passes alignment 0 and takes the malloc branch, which already suits any type up to
    // max_align_t.
    void* p = alignment > alignof(std::max_align_t) ? __libc_memalign(alignment, size) : __libc_malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
#endif
}  // namespace

namespace support {
std::size_t allocationCount() { return counted.load(std::memory_order_relaxed); }

#ifdef SUPPORT_SANITIZED_MALLOC
bool countsMalloc() { return false; }
#else
bool countsMalloc() { return true; }
#endif

void setAsideCallersIn(std::initializer_list<const char*> names) {
    // Hides the old ranges from new lookups while the table is rewritten; the new count is
    // published once the entries are in place. Each call replaces the earlier choice, and an empty
    // list sets nothing aside.
    rangeCount.store(0, std::memory_order_release);
    RangeSearch search{names};
    dl_iterate_phdr(collectRanges, &search);
    rangeCount.store(search.found, std::memory_order_release);
}

std::size_t setAsideCount() { return setAside.load(std::memory_order_relaxed); }
}  // namespace support

#ifndef SUPPORT_SANITIZED_MALLOC
// The C allocator, seen by every library in the program. The caller is the
// code that asked: operator new below goes to glibc directly and counts once.
extern "C" {
void* malloc(std::size_t size) noexcept {
    // Has to be read here: inside note() it could name this function instead of the code that
    // asked.
    note(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    // Counts as one request even when the block shrinks or stays in place.
    note(__builtin_return_address(0));
    return __libc_realloc(block, size);
}
void free(void* block) noexcept { __libc_free(block); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    // The second test finds powers of two: 24 is a multiple of 8, but 24 & 23 is 16, so it is
    // refused. Errors are returned as codes and leave *out untouched.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
// Must match the allocator newBlock() used. It also takes aligned blocks, so every delete can
// ignore size and alignment.
#define SUPPORT_FREE __libc_free
#else
#define SUPPORT_FREE std::free
#endif

// Every form of the global operator new comes through here; the deletes free
// what the allocator gave.
void* operator new(std::size_t size) { return newBlock(size, 0, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return newBlock(size, 0, __builtin_return_address(0)); }
void* operator new(std::size_t size, std::align_val_t a) {
    return newBlock(size, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return newBlock(size, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Calls newBlock() directly rather than the throwing operator new, so the address noted is
    // still that of the real caller.
    try {
        return newBlock(size, 0, __builtin_return_address(0));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return newBlock(size, 0, __builtin_return_address(0));
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { SUPPORT_FREE(p); }
void operator delete[](void* p) noexcept { SUPPORT_FREE(p); }
void operator delete(void* p, std::size_t) noexcept { SUPPORT_FREE(p); }
void operator delete[](void* p, std::size_t) noexcept { SUPPORT_FREE(p); }
void operator delete(void* p, std::align_val_t) noexcept { SUPPORT_FREE(p); }
void operator delete[](void* p, std::align_val_t) noexcept { SUPPORT_FREE(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { SUPPORT_FREE(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { SUPPORT_FREE(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { SUPPORT_FREE(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { SUPPORT_FREE(p); }
