// The charging objects as the farm's data holds them, played from launch.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/boot/game.h"
#include "app/headless/state_dump.h"
#include "charging/refueling_controller.h"
#include "charging/road_spline.h"
#include "platform/core/scene_object.h"
#include "platform/view/renderer.h"
#include "platform/store/preference_store.h"
#include "shell/level_manager.h"
#include "support/tutorial_done.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FarmDataTest, TheFarmsStationsSendACarWhoseDriverQueuesAtTheRegister) {
  platform::MemoryPreferenceStore prefs;
  test_support::SeedTutorialDone(prefs);
  prefs.SetInt("StorageLevelCapacity", 6);
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  auto& game = created.Value();
  game->Start();

  bool sawCharging = false;
  nlohmann::json state;
  while (game->Engine().Time().gameTime < 30.0) {
    game->Step(kFrame);
    ASSERT_FALSE(game->FatalError()) << *game->FatalError();
    state = DumpState(*game);
    if (state.contains("stations") && state["stations"][0]["charging"] == true) sawCharging = true;
    if (state.contains("register") && state["register"]["queue"] == 1) break;
  }
  ASSERT_TRUE(state.contains("stations"));
  ASSERT_EQ(state["stations"].size(), 4u);
  EXPECT_EQ(state["stations"][0]["name"], "Station1");
  EXPECT_EQ(state["stations"][0]["built"], true);
  EXPECT_EQ(state["stations"][0]["free"], false) << "taken while its driver is at the register";
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(state["stations"][i]["built"], false);
    EXPECT_EQ(state["stations"][i]["open"], false) << "closed until two plants stand";
  }
  EXPECT_TRUE(sawCharging);
  EXPECT_EQ(state["register"]["name"], "CashRegister");
  EXPECT_EQ(state["register"]["queue"], 1);
  EXPECT_EQ(state["register"]["waiting"], 0);
  // The farm's storage had 6: the first station's charge took 2, and the charges started for
  // the cars sent at the same time are still running or done.
  EXPECT_LE(state["storage"]["content"].get<int>(), 4);
}

// The largest car body of the visitor's models, along and across the car.
glm::vec2 LargestCar() {
  std::ifstream file(std::string(AMPFIELD_SOURCE_ASSETS) + "/templates/Visitor.json");
  const nlohmann::json visitor = nlohmann::json::parse(file);
  glm::vec2 largest(0.0f);
  for (const nlohmann::json& car : visitor["children"])
    for (const nlohmann::json& part : car.value("children", nlohmann::json::array()))
      if (part["name"] == "Chassis") {
        largest.x = std::max(largest.x, part["scale"][2].get<float>());
        largest.y = std::max(largest.y, part["scale"][0].get<float>());
      }
  return largest;
}

struct GroundBox {
  glm::vec2 min, max;  // world x, z
  bool Holds(glm::vec2 p, float tolerance) const {
    return p.x >= min.x - tolerance && p.x <= max.x + tolerance && p.y >= min.y - tolerance &&
           p.y <= max.y + tolerance;
  }
};

// A leaving car drives from its charging point round the turn and back down its return lane:
// all of its body stays on the road's own asphalt, off the walkway beyond the turn and off the
// neighbouring ground. (South of the lanes the road runs on off the farm.)
TEST(FarmDataTest, ALeavingCarKeepsItsWholeBodyOnItsOwnRoad) {
  platform::MemoryPreferenceStore prefs;
  test_support::SeedTutorialDone(prefs);
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  ASSERT_TRUE(created.Ok()) << created.Error();
  auto& game = created.Value();
  game->Start();
  for (int i = 0; i < 600 && game->Engine().FindAll<RefuelingController>(true).empty(); ++i)
    game->Step(kFrame);
  const glm::vec2 car = LargestCar();
  ASSERT_GT(car.x, 0.0f);
  const std::vector<RefuelingController*> stations =
      game->Engine().FindAll<RefuelingController>(true);
  ASSERT_EQ(stations.size(), 4u);
  for (RefuelingController* station : stations) {
    std::vector<GroundBox> asphalt;
    float farmEnd = 1.0e9f;
    for (const platform::Renderer* part :
         station->Spline()->Object().GetComponentsInChildren<platform::Renderer>(true)) {
      const glm::vec3 at = part->Transform().Position(), size = part->Transform().LossyScale();
      asphalt.push_back({{at.x - size.x / 2, at.z - size.z / 2}, {at.x + size.x / 2, at.z + size.z / 2}});
      farmEnd = std::min(farmEnd, asphalt.back().min.y);
    }
    ASSERT_FALSE(asphalt.empty()) << station->Name();
    const platform::SplinePath& path = station->Spline()->Path();
    const float from = path.DistanceOfControlPoint(station->RefuelingPoint());
    const float to = path.DistanceOfControlPoint(station->EndPoint());
    for (float d = from; d <= to; d += 0.05f) {
      const platform::SplinePath::Pose pose = path.PoseAtDistance(d);
      const glm::vec2 along(pose.tangent.x, pose.tangent.z), across(along.y, -along.x);
      const glm::vec2 centre(pose.position.x, pose.position.z);
      for (float a : {-0.5f, 0.5f})
        for (float b : {-0.5f, 0.5f}) {
          const glm::vec2 corner = centre + along * (a * car.x) + across * (b * car.y);
          if (corner.y < farmEnd) continue;
          const bool onRoad = std::any_of(asphalt.begin(), asphalt.end(), [&](const GroundBox& box) {
            return box.Holds(corner, 0.1f);
          });
          ASSERT_TRUE(onRoad) << station->Name() << ": a corner of the car at (" << corner.x
                              << ", " << corner.y << "), " << d - from
                              << " m after the charging point, is off its road";
        }
    }
  }
}

}  // namespace
