#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Counts heap allocations made by the whole program, so a benchmark can report the allocations of
// the work it measures. Include this header in exactly one source file of a benchmark program.
namespace Bench
{
    inline std::atomic<uint64_t> g_Allocations{0};

    inline uint64_t Allocations() { return g_Allocations.load(std::memory_order_relaxed); }
}

#include <cstdlib>
#include <new>

// The replaced operators pair malloc with free themselves; g++ cannot see that through the calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    Bench::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
