// The test program's allocator: every plain, array and no-throw form of new and
// delete, so AllocationCounter can count what a stretch of code allocates.
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

// Counts the allocations made while gCounting is set; everything else passes through.
// Every plain, array and no-throw form is replaced together, so each pair of new
// and delete meets the same allocator (the sanitizers check that they match).
namespace {
void* countedAlloc(std::size_t size) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
} // namespace
void* operator new(std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace tvxtest {

AllocationCounter::AllocationCounter() {
    gAllocations = 0;
    gCounting = true;
}
AllocationCounter::~AllocationCounter() {
    gCounting = false;
}
long AllocationCounter::count() const {
    return gAllocations.load();
}
long AllocationCounter::stop() {
    gCounting = false;
    return gAllocations.load();
}

} // namespace tvxtest
