#pragma once

#include <cstdlib>
#include <new>

// Counts every allocation of the test program that includes this header (in exactly one source
// file), so tests can show that a path allocates nothing.
namespace Testing
{
    inline long g_Allocations = 0;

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
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
