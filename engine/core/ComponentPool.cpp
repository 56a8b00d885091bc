#include "engine/core/ComponentPool.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HUNT_COMPONENT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUNT_COMPONENT_POOL 0
#endif
#endif
#ifndef HUNT_COMPONENT_POOL
#define HUNT_COMPONENT_POOL 1
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGranule = 16;          // block sizes are multiples of this (and aligned to it)
constexpr std::size_t kLargestPooled = 1024;  // bigger components use the heap
constexpr std::size_t kSlabBytes = 64 * 1024; // slabs are carved into blocks of one size
constexpr std::size_t kSlabAlignment = 64;    // a cache line: blocks of 64 bytes fill one each
constexpr std::size_t kClasses = kLargestPooled / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    void* Allocate(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (free_[c] == nullptr) {
            Refill(c);
        }
        FreeBlock* block = free_[c];
        free_[c] = block->next;
        return block;
    }

    void Free(void* p, std::size_t size) noexcept {
        std::size_t c = ClassOf(size);
        auto* block = static_cast<FreeBlock*>(p);
        block->next = free_[c];
        free_[c] = block;
    }

private:
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

    // Carves a new slab into blocks, linked so that they are handed out in address order.
    void Refill(std::size_t c) {
        std::size_t blockSize = (c + 1) * kGranule;
        void* slab = std::aligned_alloc(kSlabAlignment, kSlabBytes);
        if (slab == nullptr) {
            throw std::bad_alloc();
        }
        slabs_.push_back(slab);
        auto* bytes = static_cast<std::byte*>(slab);
        std::size_t count = kSlabBytes / blockSize;
        FreeBlock* head = nullptr;
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(bytes + i * blockSize);
            block->next = head;
            head = block;
        }
        free_[c] = head;
    }

    std::array<FreeBlock*, kClasses> free_{};
    std::vector<void*> slabs_; // kept for the whole run: components may outlive any static's lifetime
};

// Never destroyed: a component freed during static destruction must still find its pool.
Pool& ThePool() {
    alignas(Pool) static std::byte storage[sizeof(Pool)];
    static Pool* pool = ::new (storage) Pool();
    return *pool;
}

} // namespace

void* AllocateComponent(std::size_t size) {
    if (!HUNT_COMPONENT_POOL || size > kLargestPooled) {
        return ::operator new(size);
    }
    return ThePool().Allocate(size);
}

void FreeComponent(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!HUNT_COMPONENT_POOL || size > kLargestPooled) {
        ::operator delete(block, size);
        return;
    }
    ThePool().Free(block, size);
}

} // namespace engine::detail
