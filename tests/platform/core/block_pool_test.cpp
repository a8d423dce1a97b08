#include "platform/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(BlockPoolTest, FreedBlocksAreHandedOutAgainAndOtherSizesGoToTheHeap) {
  BlockPool pool;
  std::vector<void*> blocks;
  for (int i = 0; i < 600; ++i) blocks.push_back(pool.Allocate(40));  // past one chunk
  const std::set<void*> distinct(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), blocks.size());
  for (void* block : blocks)
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
  // Consecutive requests get neighbouring blocks.
  EXPECT_EQ(static_cast<char*>(blocks[1]) - static_cast<char*>(blocks[0]), 48);

  pool.Free(blocks[7], 40);
  EXPECT_EQ(pool.Allocate(40), blocks[7]);

  void* other = pool.Allocate(400);  // not the pool's size: from the heap, and back to it
  EXPECT_EQ(distinct.count(other), 0u);
  pool.Free(other, 400);
  for (void* block : blocks) pool.Free(block, 40);
}

TEST(BlockPoolTest, ObjectsAndWeakReferencesKeepThePoolAlive) {
  auto pool = std::make_shared<BlockPool>();
  std::weak_ptr<int> handle;
  {
    auto value = std::allocate_shared<int>(PoolAllocator<int>(pool), 7);
    handle = value;
    pool.reset();  // the objects made from the pool keep it
    EXPECT_EQ(*handle.lock(), 7);
  }
  EXPECT_TRUE(handle.expired());  // the weak reference still holds the pool for its block
}

}  // namespace
}  // namespace platform
