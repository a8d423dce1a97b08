/*
 * Serves each request from the pool for its rounded-up size, or from the heap when it is too
 * large.
 */
#include "platform/core/sized_pools.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define AMPFIELD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AMPFIELD_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef AMPFIELD_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

BlockPool* SizedPools::PoolFor(std::size_t bytes) {
  // Rounds up: with a step of 16, 17 bytes give (17 + 15) / 16 = 2, and 1008 bytes give 63, the
  // last pooled index.
  const std::size_t index = (bytes + kSizeStep - 1) / kSizeStep;
  return index < kPooledSizes ? &_pools[index] : nullptr;
}

void* SizedPools::Allocate(std::size_t bytes) {
  BlockPool* pool = PoolFor(bytes);
  if (!pool) return ::operator new(bytes);
  void* block = pool->Allocate(bytes);
#ifdef AMPFIELD_ADDRESS_SANITIZER
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
  return block;
}

// The size must be the one allocated with, since it alone picks the pool or the heap.
void SizedPools::Free(void* block, std::size_t bytes) {
  BlockPool* pool = PoolFor(bytes);
  if (!pool) {
    ::operator delete(block);
    return;
  }
  pool->Free(block, bytes);
#ifdef AMPFIELD_ADDRESS_SANITIZER
  ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

}  // namespace platform
