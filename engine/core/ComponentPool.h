#pragma once

#include <cstddef>

namespace engine::detail {

// Memory for components: blocks of one size come from the same slabs, so that the behaviours of a scene
// (many of one type, made one after another) sit side by side and the frame loop walks them in order.
// Freed blocks are reused for the next component of that size. Sanitizer builds use the global heap so
// that use-after-free is still caught. Main thread only, as components are.
void* AllocateComponent(std::size_t size);
void FreeComponent(void* block, std::size_t size) noexcept;

} // namespace engine::detail
