#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Engine::Detail
{
    // Recycled memory for the short-lived blocks of tasks (coroutine frames, task states): freed
    // blocks wait in free lists by size class and serve the next request of their class, so a warm
    // program starts and ends tasks without the heap. Blocks above the largest class go to the heap.
    // Main thread only, as every task is.
    class Recycler
    {
    public:
        // Blocks are multiples of this; their alignment is the default new alignment.
        static constexpr size_t GRANULE = 64;
        static constexpr size_t CLASSES = 32;
        static constexpr size_t LARGEST = GRANULE * CLASSES;

        static void* Allocate(size_t size);
        // `size` is the size the block was allocated with.
        static void Free(void* block, size_t size) noexcept;

        // Blocks waiting in the free lists, for tests.
        static size_t Waiting();
    };

    // A standard allocator over the recycler, for std::allocate_shared.
    template <class T>
    struct RecyclingAllocator
    {
        using value_type = T;

        RecyclingAllocator() = default;
        template <class U>
        RecyclingAllocator(const RecyclingAllocator<U>&) noexcept
        {
        }

        T* allocate(size_t count) { return static_cast<T*>(Recycler::Allocate(count * sizeof(T))); }
        void deallocate(T* block, size_t count) noexcept { Recycler::Free(block, count * sizeof(T)); }

        template <class U>
        friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) noexcept
        {
            return true;
        }
    };
}

namespace Engine
{
    // A shared object in the tasks' recycled memory, for small objects made as often as tasks are
    // (the cancel flag of each attack). Main thread only.
    template <class T, class... TArgs>
    std::shared_ptr<T> MakeRecycled(TArgs&&... args)
    {
        return std::allocate_shared<T>(Detail::RecyclingAllocator<T>(), std::forward<TArgs>(args)...);
    }
}
