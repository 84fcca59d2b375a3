#pragma once

#include "Tests/AllocationCount.h"

#include <cstdlib>
#include <new>

// Counts every allocation of the test program that includes this header (in exactly one source
// file), so tests can show that a path allocates nothing; other sources of the program read the
// count through Tests/AllocationCount.h.
namespace Testing
{
    inline void* CountedAllocate(std::size_t size)
    {
        ++g_Allocations;
        if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
        throw std::bad_alloc();
    }
}

// The replaced operators pair malloc with free themselves; g++ cannot see that through the calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) { return Testing::CountedAllocate(size); }
void* operator new[](std::size_t size) { return Testing::CountedAllocate(size); }
// The non-throwing forms too, so that every block the program frees with free() came from malloc().
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++Testing::g_Allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
