/*
 * Replaces the global operator new and operator delete with versions built on malloc and free that
 * count each allocating call on its own thread. The throwing forms go through two helpers, while
 * the nothrow forms count for themselves. Freeing doesn't lower the count, so a caller measures a
 * stretch of code by subtracting two readings.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread, so other threads can't disturb a measurement. The constant initial value needs no
// start-up code, so allocations made before main can count too.
thread_local uint64_t t_allocations = 0;

void* CountedAlloc(std::size_t size) {
    ++t_allocations;
    // malloc(0) may return null, which would be mistaken for a failure below.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    ++t_allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 give 35 / 16 * 16 = 32. Zero
    // bytes stay 0 and take one whole alignment unit next.
    std::size_t rounded = (size + a - 1) / a * a;
    if (rounded == 0) rounded = a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}
} // namespace

uint64_t Crashmoor::Testing::AllocationCount() { return t_allocations; }

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    // Failure comes back as null here, since this form must not throw.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
