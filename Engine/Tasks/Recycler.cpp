#include "Engine/Tasks/Recycler.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block waiting for reuse is poisoned but for its link, so a use after free is still caught and the
// leak checker still follows the list.
#define VELTRANE_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define VELTRANE_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define VELTRANE_POISON(block, size) ((void)(block), (void)(size))
#define VELTRANE_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace Engine::Detail
{
    namespace
    {
        struct FreeBlock
        {
            FreeBlock* Next;
        };

        struct FreeLists
        {
            std::array<FreeBlock*, Recycler::CLASSES> Heads{};
            size_t Waiting = 0;
        };

        // Never destroyed: frames may be freed by static destructors after this file's statics.
        FreeLists& Lists()
        {
            static FreeLists* lists = new FreeLists();
            return *lists;
        }

        // The class of a size: 1 to 64 bytes is class 0, 65 to 128 class 1, and so on.
        size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / Recycler::GRANULE; }
    }

    void* Recycler::Allocate(size_t size)
    {
        if (size > LARGEST) return ::operator new(size);
        const size_t index = ClassOf(size);
        FreeLists& lists = Lists();
        if (FreeBlock* block = lists.Heads[index])
        {
            lists.Heads[index] = block->Next;
            --lists.Waiting;
            VELTRANE_UNPOISON(block, (index + 1) * GRANULE);
            return block;
        }
        return ::operator new((index + 1) * GRANULE);
    }

    void Recycler::Free(void* block, size_t size) noexcept
    {
        if (!block) return;
        if (size > LARGEST)
        {
            ::operator delete(block);
            return;
        }
        const size_t index = ClassOf(size);
        FreeLists& lists = Lists();
        auto* freed = static_cast<FreeBlock*>(block);
        freed->Next = lists.Heads[index];
        lists.Heads[index] = freed;
        ++lists.Waiting;
        VELTRANE_POISON(freed + 1, (index + 1) * GRANULE - sizeof(FreeBlock));
    }

    size_t Recycler::Waiting() { return Lists().Waiting; }
}
