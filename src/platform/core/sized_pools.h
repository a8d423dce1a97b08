#pragma once

#include <array>
#include <cstddef>

#include "platform/core/block_pool.h"

namespace platform {

// One BlockPool for each size, in steps of the largest alignment, for objects of many sizes
// that are made and dropped often and walked in the order they were made (components, routine
// frames): those of one size lie together. Larger requests go to the heap. A freed block stays
// unreadable to the address sanitizer until it is handed out again. Not thread safe.
class SizedPools {
 public:
  void* Allocate(std::size_t bytes);
  void Free(void* block, std::size_t bytes);

 private:
  static constexpr std::size_t kSizeStep = alignof(std::max_align_t);
  static constexpr std::size_t kPooledSizes = 64;
  BlockPool* PoolFor(std::size_t bytes);

  std::array<BlockPool, kPooledSizes> _pools;
};

}  // namespace platform
