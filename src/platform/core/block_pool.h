#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// Blocks of one size, handed out again once freed, for objects that are made and dropped all the
// time: after warm-up, making one allocates nothing. Blocks come in chunks, so objects made
// together lie together in memory. The size is fixed by the first request; a request of another
// size goes to the heap. Not thread safe.
class BlockPool {
 public:
  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Allocate(std::size_t bytes) {
    if (_blockSize == 0) _blockSize = RoundUp(bytes);
    if (RoundUp(bytes) != _blockSize) return ::operator new(bytes);
    if (_free.empty()) Grow();
    void* block = _free.back();
    _free.pop_back();
    return block;
  }
  void Free(void* block, std::size_t bytes) {
    if (RoundUp(bytes) != _blockSize) {
      ::operator delete(block);
      return;
    }
    _free.push_back(block);
  }

 private:
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  static constexpr std::size_t kBlocksPerChunk = 256;
  static std::size_t RoundUp(std::size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

  void Grow() {
    _chunks.push_back(std::make_unique<std::byte[]>(_blockSize * kBlocksPerChunk));
    std::byte* chunk = _chunks.back().get();
    _free.reserve(_chunks.size() * kBlocksPerChunk);
    // Handed out from the chunk's start, so that consecutive requests get neighbouring blocks.
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) _free.push_back(chunk + i * _blockSize);
  }

  std::size_t _blockSize = 0;
  std::vector<std::unique_ptr<std::byte[]>> _chunks;
  std::vector<void*> _free;
};

// An allocator over a shared BlockPool, for std::allocate_shared: the pool lives as long as any
// object (or weak reference to one) made from it.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;

  explicit PoolAllocator(std::shared_ptr<BlockPool> pool) : _pool(std::move(pool)) {}
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) : _pool(other._pool) {}

  T* allocate(std::size_t n) {
    return n == 1 ? static_cast<T*>(_pool->Allocate(sizeof(T)))
                  : static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1) {
      _pool->Free(p, sizeof(T));
    } else {
      ::operator delete(p);
    }
  }

  template <class U>
  bool operator==(const PoolAllocator<U>& other) const {
    return _pool == other._pool;
  }

 private:
  template <class U>
  friend class PoolAllocator;
  std::shared_ptr<BlockPool> _pool;
};

}  // namespace platform
