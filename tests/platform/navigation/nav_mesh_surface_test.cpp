// The walkable surface that a level declares: what it builds from its data, and what a data
// mistake does.

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/navigation.h"
#include "platform/standard_systems.h"

namespace {

// Load fills surface and agent, which stay null until the scene builder has run, so a test calls
// it before reading either. Both are plain pointers to components that were added to scene
// objects; the fixture does not delete them.
class NavMeshSurfaceTest : public ::testing::Test {
 protected:
  // Loads a scene with a surface on "Ground" and a standing agent after it.
  void Load(std::function<void(platform::NavMeshSurface&, platform::Scene&)> setUp) {
    engine.Scenes().SetBuildList(
        {{"Level", [this, setUp](platform::Scene& scene) {
            surface = scene.CreateObject("Ground")->AddComponent<platform::NavMeshSurface>();
            // The surface gets its data after AddComponent has returned, so a build made while the
            // component is being added would find no ground. The agent is created last, after
            // everything setUp puts in the scene.
            setUp(*surface, scene);
            agent = scene.CreateObject("Walker")->AddComponent<platform::NavAgent>();
          }}});
    const auto level = engine.Scenes().LoadSceneNow("Level");
    ASSERT_TRUE(level.Ok()) << level.Error();
  }

  // Members are constructed in this order and destroyed in reverse: the engine is given prefs in
  // its constructor, so prefs has to come first.
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine{prefs, platform::AddStandardSystems};
  platform::NavMeshSurface* surface = nullptr;
  platform::NavAgent* agent = nullptr;
};

TEST_F(NavMeshSurfaceTest, BuildsWhenTheLevelIsCreatedSoThatAgentsStartOnTheMesh) {
  platform::LogCapture log;
  Load([](platform::NavMeshSurface& s, platform::Scene&) {
    s.ground.push_back({{-10, -10}, {10, 10}});
  });
  EXPECT_TRUE(engine.System<platform::Navigation>().HasMesh());
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "navigation mesh built in"));
  EXPECT_FALSE(engine.FatalError());
}

TEST_F(NavMeshSurfaceTest, ObstaclesOfTheSceneAreCarvedByTheOneBuildAtItsLoad) {
  platform::LogCapture log;
  Load([](platform::NavMeshSurface& s, platform::Scene& scene) {
    s.ground.push_back({{-10, -10}, {10, 10}});
    platform::SceneObject* crate = scene.CreateObject("Crate");  // enabled after the surface
    crate->Transform().SetPosition({3, 0, 3});
    // Centred on (3, 3) with a size of 2 by 2, the crate covers x and z from 2 to 4, so its middle
    // is checked below.
    crate->AddComponent<platform::NavObstacle>()->size = {2, 1, 2};
  });
  auto& navigation = engine.System<platform::Navigation>();
  EXPECT_FALSE(navigation.IsWalkable({3, 0, 3}));
  EXPECT_TRUE(agent->IsOnNavMesh());
  // A step after the load gives a rebuild that was merely put off the chance to run, so the count
  // of 1 covers that step too.
  engine.Step(1.0 / 60.0);
  int builds = 0;
  for (const std::string& message : log.Messages(platform::LogLevel::Info))
    if (message.find("navigation mesh built in") != std::string::npos) ++builds;
  EXPECT_EQ(builds, 1);
}

TEST_F(NavMeshSurfaceTest, FootprintsStandWhereTheirObjectsStandAndTurnWithThem) {
  platform::SceneObject* shed = nullptr;
  Load([&](platform::NavMeshSurface& s, platform::Scene& scene) {
    s.ground.push_back({{-10, -10}, {10, 10}});
    shed = scene.CreateObject("Shed");
    shed->Transform().SetPosition({4, 0, 2});
    shed->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    shed->Transform().SetLocalScale({3, 3, 3});  // scale does not stretch a footprint
    s.footprints.push_back({shed, {1, 0, 0}, {4, 1}, 0.0f});
    s.footprints.push_back({nullptr, {-5, 0, -5}, {2, 2}, 30.0f});
  });
  const platform::NavMeshDescription d = surface->Describe();
  ASSERT_EQ(d.blocked.size(), 2u);
  // Its local x points along world -z after a quarter turn.
  EXPECT_NEAR(d.blocked[0].center.x, 4.0f, 1e-4f);
  // The offset (1, 0, 0) turns into (0, 0, -1), and 2 - 1 = 1. Had the scale of 3 been applied,
  // the centre would be at z = -1.
  EXPECT_NEAR(d.blocked[0].center.z, 1.0f, 1e-4f);
  EXPECT_NEAR(d.blocked[0].yawDegrees, 90.0f, 1e-3f);
  EXPECT_EQ(d.blocked[0].size, glm::vec2(4, 1));
  EXPECT_EQ(d.blocked[1].center, glm::vec3(-5, 0, -5));
  EXPECT_FLOAT_EQ(d.blocked[1].yawDegrees, 30.0f);

  auto& navigation = engine.System<platform::Navigation>();
  // The turned 4 by 1 footprint covers x from 3.5 to 4.5 and z from -1 to 3. The point at z = -0.5
  // is blocked because the long side now runs along z; unturned, it would reach only from z = 0.5
  // to 1.5.
  EXPECT_FALSE(navigation.IsWalkable({4, 0, 1}));
  EXPECT_FALSE(navigation.IsWalkable({4, 0, -0.5f}));
  EXPECT_TRUE(navigation.IsWalkable({6.5f, 0, 1}));
}

TEST_F(NavMeshSurfaceTest, AMeshThatDoesNotBuildStopsTheRunNamingTheSurface) {
  platform::LogCapture log;
  Load([](platform::NavMeshSurface&, platform::Scene&) {});  // no ground at all
  // Load has already asserted that the scene load itself succeeded, so a failed mesh build is
  // reported through FatalError and the log, not through the load's result.
  ASSERT_TRUE(engine.FatalError());
  EXPECT_NE(engine.FatalError()->find("/Ground: NavMeshSurface: the navigation mesh did not build"),
            std::string::npos)
      << *engine.FatalError();
  EXPECT_FALSE(log.Messages(platform::LogLevel::Error).empty());
}

}  // namespace
