/*
 * Checks a registry that gathers named pieces of engine state into one JSON object and keeps a
 * separate set of happening names. The fixture registers three keys whose callbacks cover a
 * constant, no value, and a value read from the engine.
 */
#include "platform/data/state_registry.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace platform::test {
namespace {

class StateRegistryTest : public EngineFixture {
 protected:
  void SetUp() override {
    registry.AddKey("level", [](Engine&) -> std::optional<nlohmann::json> { return 3; });
    registry.AddKey("shop", [](Engine&) -> std::optional<nlohmann::json> { return std::nullopt; });
    registry.AddKey("time", [](Engine& e) -> std::optional<nlohmann::json> {
      return nlohmann::json{{"game", e.Time().gameTime}};
    });
  }
  StateRegistry registry;
};

TEST_F(StateRegistryTest, TheStateIsEveryKeyThatHasAValueNowAndAKeyCanBeAskedAlone) {
  Step(6);
  // Read after the last step, so the callback sees the same game time and the doubles can be
  // compared exactly.
  const double now = engine->Time().gameTime;
  EXPECT_EQ(registry.Write(*engine), (nlohmann::json{{"level", 3}, {"time", {{"game", now}}}}))
      << "a key without a value (a level without a shop) is left out";
  EXPECT_EQ(registry.Write(*engine, "level"), nlohmann::json(3));
  EXPECT_EQ(registry.Write(*engine, "shop"), std::nullopt);
  EXPECT_EQ(registry.Write(*engine, "sky"), std::nullopt) << "not registered";
}

TEST_F(StateRegistryTest, HappeningsAreKnownByTheNamesRegistered) {
  registry.AddHappening("unload");
  EXPECT_TRUE(registry.HasHappening("unload"));
  EXPECT_FALSE(registry.HasHappening("level")) << "keys and happenings are apart";
}

TEST_F(StateRegistryTest, AKeyOrHappeningRegisteredTwiceEndsTheRun) {
  // The threadsafe style runs the test again in a new process for the child, so SetUp has
  // registered "level" there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(registry.AddKey("level", [](Engine&) { return std::optional<nlohmann::json>(); }),
               "register each state key once.*: level");
  // The first registration stays outside the death check, so only the second one can end the
  // child.
  registry.AddHappening("built");
  EXPECT_DEATH(registry.AddHappening("built"), "register each happening once.*: built");
}

}  // namespace
}  // namespace platform::test
