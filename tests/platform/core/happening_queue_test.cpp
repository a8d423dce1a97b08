/*
 * Checks that the queue keeps nothing before Listen is called, then hands out whatever was pushed,
 * oldest first, and is empty again after a Take. Entries wait across frames, so those pushed on
 * either side of a Step come out together. A happening stays in the list after its object is gone,
 * but then gives null for it.
 */
#include "platform/core/happening_queue.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/engine_fixture.h"

namespace platform::test {
namespace {

class HappeningQueueTest : public EngineFixture {
 protected:
  // The views outlast the taken list, so the text behind what must live longer, as the literals
  // pushed here do.
  std::vector<std::string_view> TakeNames() {
    std::vector<std::string_view> names;
    for (const Happening& happening : engine->Happenings().Take()) names.push_back(happening.what);
    return names;
  }
};

TEST_F(HappeningQueueTest, NothingIsKeptUntilAFrontEndListensThenEverythingUntilTakenOldestFirst) {
  Scene& scene = OpenScene("Level", [](Scene& s) { s.CreateObject("Storage"); });
  SceneObject& storage = *scene.Find("/Storage");
  HappeningQueue& queue = engine->Happenings();
  queue.Push("unload", storage);
  EXPECT_TRUE(TakeNames().empty()) << "a run without a front end keeps nothing";

  queue.Listen();
  queue.Push("unload", storage);
  Step();
  queue.Push("built", storage);
  EXPECT_EQ(TakeNames(), (std::vector<std::string_view>{"unload", "built"}));
  EXPECT_TRUE(TakeNames().empty());
}

TEST_F(HappeningQueueTest, AHappeningKeepsItsObjectOnlyWhileTheObjectLives) {
  Scene& scene =
      OpenScene("Level", [](Scene& s) { s.CreateObject("Car"), s.CreateObject("Station"); });
  SceneObject* car = scene.Find("/Car");
  HappeningQueue& queue = engine->Happenings();
  queue.Listen();
  queue.Push("carLeft", *car);
  queue.Push("carLeft", *scene.Find("/Station"));
  // The Step gives the destruction a frame to finish, so the entry is taken after its object is
  // gone.
  engine->Destroy(car);
  Step();
  const std::vector<Happening> taken = queue.Take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].Object(), nullptr);
  EXPECT_EQ(taken[1].Object(), scene.Find("/Station"));
}

}  // namespace
}  // namespace platform::test
