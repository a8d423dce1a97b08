/*
 * Checks walkable meshes at two levels: first descriptions built straight into a NavMesh and
 * queried, then agents and obstacles driven by a stepping engine. The mesh tests build from small
 * hand-written layouts and compare paths, rays and nearest points with distances worked out from
 * them, or with Detour's own answers. The engine tests build through the Navigation system, spawn
 * objects in the persistent scene and advance time in fixed physics steps, reading agent state
 * between steps. Both levels share one agent radius and cell size, so expected edges lie one
 * radius in from the drawn shapes, give or take a slack tied to the cell size.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/navigation.h"
#include "platform/standard_systems.h"

namespace platform {
namespace {

// Used for the mesh descriptions and for spawned agents alike, so the margin taken off the mesh
// matches the body that walks on it.
constexpr float kRadius = 0.4f;
constexpr float kCell = 0.1f;
// Contour simplification lets the mesh edge stray this far into the eroded margin.
constexpr float kEdgeSlack = 1.5f * kCell;

// How far a ground point lies outside an axis-aligned box footprint (0 inside it).
float DistanceToBox(const glm::vec3& p, const glm::vec2& center, const glm::vec2& size) {
  // The footprint is a vec2 whose y holds the world z. For p = (3, 0, 4) and a 4 by 4 box at the
  // origin, dx = 1 and dz = 2, giving about 2.24. Clamping at 0 keeps a point beside one face from
  // gaining distance along the other axis.
  const float dx = std::max(std::abs(p.x - center.x) - size.x / 2, 0.0f);
  const float dz = std::max(std::abs(p.z - center.y) - size.y / 2, 0.0f);
  return std::hypot(dx, dz);
}

// 20 x 20 m of ground with a 4 x 4 m building in the middle.
NavMeshDescription GroundWithBox() {
  // With the agent radius taken off, the mesh ends near 9.6 at the outer edge and starts near 2.4
  // from the middle of the box. Expected values in many tests below come from these two numbers.
  NavMeshDescription d;
  d.AddGroundRectangle({-10, -10}, {10, 10});
  d.AddBlocked({0, 0, 0}, {4, 4});
  d.agentRadius = kRadius;
  d.cellSize = kCell;
  return d;
}

// Two 8 x 10 m rooms joined by a corridor 2 m wide along x from -2 to 2.
NavMeshDescription TwoRooms() {
  // The corridor rectangle runs from -2.5 to 2.5 and so overlaps both rooms by 0.5 m, which makes
  // the ground continuous through the doorways. Taking 0.4 m off both sides leaves a walkable
  // strip about 1.2 m wide.
  NavMeshDescription d;
  d.AddGroundRectangle({-10, -5}, {-2, 5});
  d.AddGroundRectangle({-2.5f, -1}, {2.5f, 1});
  d.AddGroundRectangle({2, -5}, {10, 5});
  d.agentRadius = kRadius;
  d.cellSize = kCell;
  return d;
}

TEST(NavMeshTest, PathGoesAroundTheBlockedBoxAndKeepsTheAgentRadiusFromIt) {
  const NavMeshBuildResult built = NavMesh::Build(GroundWithBox());
  ASSERT_TRUE(built.IsOk()) << built.error;
  const NavMesh& mesh = *built.mesh;
  const glm::vec3 extent(2.0f);

  const NavPath path = mesh.FindPath({-6, 0, 0}, {6, 0, 0}, extent);
  ASSERT_TRUE(path.complete);
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the box";
  EXPECT_NEAR(path.corners.front().x, -6.0f, 1e-3f);
  EXPECT_NEAR(path.corners.back().x, 6.0f, 1e-3f);
  // The tightest route bends at (-2.4, 2.4) and (2.4, 2.4), or their mirror images: 4.33 + 4.8 +
  // 4.33 is about 13.45 m. The bounds leave room for slack at the edges but rule out the 12 m
  // straight line and a long detour.
  EXPECT_GT(path.Length(), 12.5f);
  EXPECT_LT(path.Length(), 15.0f);
  // Every point of the route stays on the mesh and clear of the building by the agent radius.
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
      // Sampling along the legs catches one that cuts across a corner of the box even though both
      // of its end points are fine. The clearance limit is 0.4 - 0.15 = 0.25 m.
      const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      EXPECT_GE(DistanceToBox(p, {0, 0}, {4, 4}), kRadius - kEdgeSlack) << p.x << ", " << p.z;
      EXPECT_TRUE(mesh.IsWalkable(p)) << p.x << ", " << p.z;
    }

  EXPECT_TRUE(mesh.IsWalkable({-6, 0, 0}));
  EXPECT_FALSE(mesh.IsWalkable({0, 0, 0}));
  EXPECT_FALSE(mesh.IsWalkable({2.1f, 0, 0})) << "within the agent radius of the box";
  EXPECT_FALSE(mesh.IsWalkable({9.9f, 0, 0})) << "within the agent radius of the ground's edge";
  EXPECT_FALSE(mesh.IsWalkable({30, 0, 0}));

  const auto nearest = mesh.NearestPoint({1.5f, 0, 0}, extent);
  ASSERT_TRUE(nearest);
  // From x = 1.5 the nearest mesh edge is at 2.4, which is 0.9 m away and inside the search extent
  // of 2.
  EXPECT_NEAR(nearest->x, 2.0f + kRadius, kEdgeSlack);
  EXPECT_NEAR(nearest->z, 0.0f, kEdgeSlack);
  EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}, extent)) << "the box centre is 2.4 m from any mesh";

  const NavRaycastHit blocked = mesh.Raycast({-6, 0, 0}, {6, 0, 0}, extent);
  EXPECT_TRUE(blocked.hit);
  // The ray starts at x = -6 and meets the mesh edge at -2.4, so it travels 3.6 m. It stops at the
  // edge of the mesh, not at the wall of the box at -2.
  EXPECT_NEAR(blocked.position.x, -2.0f - kRadius, kEdgeSlack);
  EXPECT_NEAR(blocked.distance, 6.0f - 2.0f - kRadius, kEdgeSlack);
  EXPECT_LT(blocked.normal.x, -0.9f) << "the normal points back at the walker";
  // At z = -6 the line passes well clear of the box, whose margin ends near z = -2.4, so the ray
  // reports its own end point.
  const NavRaycastHit clear = mesh.Raycast({-6, 0, -6}, {6, 0, -6}, extent);
  EXPECT_FALSE(clear.hit);
  EXPECT_NEAR(clear.position.x, 6.0f, 1e-3f);
}

// Locating a point must answer exactly as Detour's own nearest-polygon search: the same polygon
// and point, also for points on shared edges and corners, where the first of equals wins.
TEST(NavMeshTest, LocateAgreesWithDetoursNearestPolygonEverywhere) {
  for (const NavMeshDescription& description : {GroundWithBox(), TwoRooms()}) {
    const NavMeshBuildResult built = NavMesh::Build(description);
    ASSERT_TRUE(built.IsOk()) << built.error;
    const NavMesh& mesh = *built.mesh;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_TRUE(dtStatusSucceed(query->init(&mesh.DetourMesh(), 2048)));

    std::vector<glm::vec3> points;
    // The grid runs 1 m past the ground, so it includes points off the mesh. From x = -11 the edge
    // at -9.6 is 1.4 m away: within reach of the larger extent below, out of reach of the smaller
    // one, where both searches must find nothing.
    for (float x = -11.0f; x <= 11.0f; x += 0.35f)
      for (float z = -11.0f; z <= 11.0f; z += 0.35f) points.push_back({x, 0.0f, z});
    // The mesh's own corners and the middles of its edges, which several polygons share.
    const dtNavMesh& detour = mesh.DetourMesh();
    for (int t = 0; t < detour.getMaxTiles(); ++t) {
      const dtMeshTile* tile = detour.getTile(t);
      // Tile slots that hold no tile have no header, and reading their polygons would dereference
      // null.
      if (!tile || !tile->header) continue;
      for (int p = 0; p < tile->header->polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        for (int k = 0; k < poly.vertCount; ++k) {
          // Vertices are stored as runs of three floats, hence the factor 3. The modulo joins the
          // last vertex back to the first, so the closing edge gets its midpoint as well.
          const float* a = &tile->verts[poly.verts[k] * 3];
          const float* b = &tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3];
          points.push_back({a[0], a[1], a[2]});
          // The height of 0.3 lifts these points off the ground, so the search is also compared
          // for points that are not level with the mesh.
          points.push_back({(a[0] + b[0]) / 2, 0.3f, (a[2] + b[2]) / 2});
        }
      }
    }
    for (const glm::vec3 extent : {glm::vec3(2.0f), glm::vec3(0.5f, 1.0f, 0.5f)})
      for (const glm::vec3& point : points) {
        dtPolyRef expected = 0;
        glm::vec3 expectedAt(0.0f);
        // Detour reads and writes three consecutive floats through each pointer, which is why the
        // address of x stands for the whole vector.
        query->findNearestPoly(&point.x, &extent.x, &mesh.Filter(), &expected, &expectedAt.x);
        const glm::vec3 off = glm::abs(expectedAt - point);
        // Detour picks candidates by their bounding boxes, so the nearest point it returns can lie
        // outside the search box. Such a result is turned into "none" here, because Locate is
        // expected to refuse it. A reference of 0 means no polygon.
        if (off.x > extent.x || off.y > extent.y || off.z > extent.z) expected = 0;
        const auto located = mesh.Locate(point, extent);
        ASSERT_EQ(located ? located->polygon : 0, expected) << point.x << ", " << point.z;
        if (located) {
          // The comparison is exact, with no tolerance, so a change to Locate that alters even the
          // rounding of a position fails here.
          ASSERT_EQ(located->position, expectedAt) << point.x << ", " << point.z;
        }
      }
    dtFreeNavMeshQuery(query);
  }
}

TEST(NavMeshTest, TurnedFootprintIsCarvedTurned) {
  NavMeshDescription d;
  d.AddGroundRectangle({-10, -10}, {10, 10});
  d.AddBlocked({0, 0, 0}, {8, 1}, 90.0f);  // 8 m long along x before turning: along z after
  d.cellSize = kCell;
  d.agentRadius = kRadius;
  const NavMeshBuildResult built = NavMesh::Build(d);
  ASSERT_TRUE(built.IsOk()) << built.error;
  // Turned by 90 degrees, the footprint covers z from -4 to 4 but x only from -0.5 to 0.5.
  // Unturned, the two answers would be swapped.
  EXPECT_FALSE(built.mesh->IsWalkable({0, 0, 3.5f}));
  EXPECT_TRUE(built.mesh->IsWalkable({3.5f, 0, 0}));

  // The same description is built again with just the angle changed, so any difference in the
  // result comes from the yaw.
  d.blocked[0].yawDegrees = 45.0f;
  const NavMeshBuildResult diagonal = NavMesh::Build(d);
  ASSERT_TRUE(diagonal.IsOk()) << diagonal.error;
  // Both diagonal points are about 3.54 m from the centre. This one lies along the footprint,
  // whose half length is 4; the other lies across it, far beyond the half width. A yaw of the
  // wrong sign would swap the answers.
  EXPECT_FALSE(
      diagonal.mesh->IsWalkable({2.5f, 0, -2.5f}));  // +x turned 45° about y points to (1, -1)
  EXPECT_TRUE(diagonal.mesh->IsWalkable({2.5f, 0, 2.5f}));
}

TEST(NavMeshTest, BadDescriptionsGiveAClearError) {
  struct Case {
    std::string name;
    std::function<void(NavMeshDescription&)> spoil;
    std::string expected;
  };
  // Each spoil function changes a valid GroundWithBox, which already has ground polygon 0 and
  // footprint 0; added ones therefore get index 1 in the expected messages. The oversized grid
  // comes from 20 m divided by 0.001, which is 20000 cells along each side.
  const std::vector<Case> cases = {
      {"no ground", [](NavMeshDescription& d) { d.ground.clear(); }, "no walkable ground"},
      {"two points",
       [](NavMeshDescription& d) {
         d.ground.push_back({{0, 0}, {1, 1}});
       },
       "ground polygon 1: needs at least 3 points"},
      {"not convex",
       [](NavMeshDescription& d) {
         // The point (1, 1) lies inside the triangle of the other three, so the outline has a dent
         // there.
         d.ground.push_back({{0, 0}, {4, 0}, {1, 1}, {0, 4}});
       },
       "ground polygon 1: is not convex"},
      {"flat polygon",
       [](NavMeshDescription& d) {
         // All three points are on one line, so the polygon passes the count of three and has to
         // be caught by its zero area.
         d.ground.push_back({{0, 0}, {1, 1}, {2, 2}});
       },
       "ground polygon 1: has no area"},
      {"not a number", [](NavMeshDescription& d) { d.ground[0][1].x = std::nanf(""); },
       "ground polygon 0: has a point that is not a finite number"},
      {"zero cell", [](NavMeshDescription& d) { d.cellSize = 0.0f; },
       "cellSize must be a positive"},
      {"negative radius", [](NavMeshDescription& d) { d.agentRadius = -1.0f; },
       "agentRadius must be zero"},
      {"negative footprint",
       [](NavMeshDescription& d) {
         d.AddBlocked({0, 0, 0}, {-1, 1});
       },
       "blocked footprint 1: has a negative size"},
      {"grid too large", [](NavMeshDescription& d) { d.cellSize = 0.001f; }, "raise cellSize"},
      {"everything blocked",
       [](NavMeshDescription& d) {
         // At 30 by 30 m the footprint covers the whole 20 by 20 m ground, so the description is
         // valid but leaves nothing to walk on.
         d.AddBlocked({0, 0, 0}, {30, 30});
       },
       "no walkable area is left"},
  };
  for (const Case& c : cases) {
    NavMeshDescription d = GroundWithBox();
    c.spoil(d);
    const NavMeshBuildResult built = NavMesh::Build(d);
    EXPECT_FALSE(built.IsOk()) << c.name;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the prefix.
    EXPECT_EQ(built.error.rfind("navigation mesh: ", 0), 0u) << c.name << ": " << built.error;
    EXPECT_NE(built.error.find(c.expected), std::string::npos) << c.name << ": " << built.error;
  }
}

// Gives a test an engine with the standard systems and its Navigation system, but no mesh: agents
// can be spawned before or after Build. Time passes only when a test steps the engine, so
// positions read between steps are stable.
class NavTest : public ::testing::Test {
 protected:
  SceneObject* Spawn(const std::string& name, const glm::vec3& position) {
    SceneObject* object = engine.Scenes().PersistentScene().CreateObject(name);
    object->Transform().SetPosition(position);
    return object;
  }
  NavAgent* SpawnAgent(const glm::vec3& position) {
    NavAgent* agent =
        Spawn("Agent" + std::to_string(++_spawned), position)->AddComponent<NavAgent>();
    agent->radius = kRadius;
    return agent;
  }
  void RunSeconds(double seconds) {
    // Rounding matters because the division can land just under a whole number: 49.9999 must give
    // 50 steps, where plain truncation would give 49.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / Time::kPhysicsStep)); ++i)
      engine.Step(Time::kPhysicsStep);
  }
  // Steps until `done` holds, at most `seconds`; calls `each` after every step.
  bool RunUntil(const std::function<bool()>& done, double seconds,
                const std::function<void()>& each = {}) {
    // The order is step, each, done, so `each` also sees the step in which the condition comes
    // true. The condition is not tested before the first step, so one that already holds still
    // costs a step.
    for (int i = 0; i < static_cast<int>(seconds / Time::kPhysicsStep); ++i) {
      engine.Step(Time::kPhysicsStep);
      if (each) each();
      if (done()) return true;
    }
    return false;
  }
  void Build(const NavMeshDescription& d) {
    const Status built = nav.Build(d);
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(built.Ok()) << built.Error();
  }

  // Declaration order is construction order: the engine is given prefs, and nav is a reference
  // into the engine, so neither can move up.
  MemoryPreferenceStore prefs;
  Engine engine{prefs, AddStandardSystems};
  Navigation& nav = engine.System<Navigation>();

 private:
  int _spawned = 0;
};

TEST_F(NavTest, BuildLogsItsTimeAndAFailedBuildKeepsTheCurrentMesh) {
  LogCapture log;
  Build(GroundWithBox());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "navigation mesh built in"));
  const NavMesh* before = nav.Mesh();

  // A default description has no ground, so this build fails. Comparing the mesh pointer before
  // and after shows that the old mesh was neither replaced nor rebuilt.
  const Status failed = nav.Build(NavMeshDescription{});
  ASSERT_FALSE(failed.Ok());
  EXPECT_NE(failed.Error().find("no walkable ground"), std::string::npos) << failed.Error();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no walkable ground"));
  EXPECT_EQ(nav.Mesh(), before);
  EXPECT_TRUE(nav.IsWalkable({-6, 0, 0}));
}

TEST_F(NavTest, AgentReachesItsDestinationAroundTheBoxAndStopsWithinStoppingDistance) {
  Build(GroundWithBox());
  for (float stopping : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE("stoppingDistance " + std::to_string(stopping));
    // Starting at z = 0.3, off the middle line of the box, makes the way round on the +z side
    // slightly shorter instead of leaving two equal routes.
    NavAgent* agent = SpawnAgent({-6, 0, 0.3f});
    agent->stoppingDistance = stopping;
    const glm::vec3 goal(6, 0, 0);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->PathPending());
    // While the path is pending, the remaining distance is the straight line to the goal, about 12
    // m, though the route round the box is about 13.45 m.
    EXPECT_NEAR(agent->RemainingDistance(), glm::distance(agent->Transform().Position(), goal),
                1e-3f);

    // Starting from the largest float lets the first step report any distance, which it needs: the
    // value may rise when the straight line gives way to the route.
    float last = std::numeric_limits<float>::max();
    float lastSpeed = 0.0f;  // in the step before the arrival
    float speed = 0.0f;
    bool faced = false;
    const bool arrived =
        RunUntil([&] { return !agent->HasPath() && !agent->PathPending(); }, 20.0,
                 [&] {
                   const glm::vec3 at = agent->Transform().Position();
                   EXPECT_GE(DistanceToBox(at, {0, 0}, {4, 4}), kRadius - kEdgeSlack)
                       << at.x << ", " << at.z;
                   const float remaining = agent->RemainingDistance();
                   EXPECT_TRUE(std::isfinite(remaining));
                   EXPECT_LE(remaining, last + 0.05f) << "the remaining distance went up";
                   last = remaining;
                   const glm::vec3 v = agent->Velocity();
                   // The previous speed is saved before the new one overwrites it, since the speed
                   // in the arrival step itself says little about whether the agent braked on its
                   // way in.
                   lastSpeed = speed;
                   speed = glm::length(v);
                   // The speed limit keeps normalize away from a zero vector and skips slow
                   // movement, where the facing need not match yet.
                   if (glm::length(v) > 1.0f &&
                       glm::dot(agent->Transform().Forward(), glm::normalize(v)) > 0.95f)
                     faced = true;
                 });
    ASSERT_TRUE(arrived) << "still at " << agent->Transform().Position().x;
    EXPECT_TRUE(faced) << "the agent never faced its movement";
    const glm::vec3 stoppedAt = agent->Transform().Position();
    const float distance = glm::distance(stoppedAt, goal);
    // The upper limits come to about 0.05, 0.5 and 2 m for the three stopping distances. A
    // stopping distance of 0 still allows 0.05 m, because the agent need not hit the goal exactly.
    EXPECT_LE(distance, std::max(stopping, 0.05f) + 1e-3f);
    EXPECT_GE(distance, stopping - 0.3f) << "overshot the stopping point";
    EXPECT_LT(lastSpeed, 1.5f) << "did not brake before arriving (full speed is 3.5)";
    EXPECT_NEAR(agent->RemainingDistance(), distance, 1e-3f);
    EXPECT_NEAR(agent->Destination().x, goal.x, 1e-3f);

    RunSeconds(1.0);
    EXPECT_LT(glm::distance(agent->Transform().Position(), stoppedAt), 0.02f)
        << "kept moving after arriving";
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    // The agent is removed before the next round, so it cannot stand in the way of the next one.
    // The count of 0 after the loop confirms that the removals reached the navigation system.
    engine.Destroy(&agent->Object());
    engine.Step(Time::kPhysicsStep);
  }
  EXPECT_EQ(nav.AgentCount(), 0);
}

TEST_F(NavTest, AgentArrivesNextToAgentsStandingBesideItsDestination) {
  Build(GroundWithBox());
  // The middle worker stands 1.2 m behind the goal. Two radii take up 0.8 m, so the goal is free
  // with a gap of 0.4 m, yet close enough for avoidance to hold the walker off.
  for (float x : {-7.5f, -6.0f, -4.5f}) SpawnAgent({x, 0, 7.2f});  // a row of idle workers
  NavAgent* walker = SpawnAgent({-6, 0, 2});
  const glm::vec3 goal(-6, 0, 6);
  ASSERT_TRUE(walker->SetDestination(goal));
  EXPECT_TRUE(RunUntil([&] { return !walker->HasPath() && !walker->PathPending(); }, 10.0))
      << "hovering " << walker->RemainingDistance() << " m short";
  EXPECT_LE(glm::distance(walker->Transform().Position(), goal), 0.05f + 1e-3f);
}

TEST_F(NavTest, UnreachableDestinationsAreRefusedAndNearOnesMovedOntoTheMesh) {
  NavMeshDescription d;
  d.AddGroundRectangle({-10, -10}, {10, 10});
  // The main ground ends at x = 10 and the island starts at 20. A point on the island is on the
  // mesh, so it has to be refused for lack of a path, unlike the other two targets.
  d.AddGroundRectangle({20, -2}, {24, 2});  // an island no path reaches
  d.AddBlocked({5, 0, 5}, {8, 8});          // its middle is 4.4 m from any mesh
  d.agentRadius = kRadius;
  d.cellSize = kCell;
  Build(d);
  NavAgent* agent = SpawnAgent({-5, 0, -5});
  ASSERT_TRUE(agent->IsOnNavMesh());

  struct Case {
    const char* name;
    glm::vec3 target;
  };
  for (const Case& c :
       {Case{"inside a footprint far from its edge", {5, 0, 5}},
        Case{"far outside the ground", {100, 0, 100}}, Case{"on an island", {22, 0, 0}}}) {
    EXPECT_FALSE(agent->SetDestination(c.target)) << c.name;
    EXPECT_FALSE(agent->PathPending()) << c.name;
    EXPECT_FALSE(agent->HasPath()) << c.name;
    // An agent that has had no accepted destination reports 0, whereas one that has arrived
    // reports its distance from the goal.
    EXPECT_EQ(agent->RemainingDistance(), 0.0f) << c.name;
  }

  // Just off the ground's edge: the agent goes to the nearest point of the mesh instead.
  ASSERT_TRUE(agent->SetDestination({-11, 0, -5}));
  // The target at x = -11 is moved to the mesh edge at -10 + 0.4 = -9.6, and Destination returns
  // the moved point, not the requested one.
  EXPECT_NEAR(agent->Destination().x, -10.0f + kRadius, kEdgeSlack);
  EXPECT_TRUE(RunUntil([&] { return !agent->HasPath() && !agent->PathPending(); }, 10.0));
  EXPECT_NEAR(agent->Transform().Position().x, -10.0f + kRadius, kEdgeSlack);

  // A refused destination keeps the walk already under way.
  ASSERT_TRUE(agent->SetDestination({5, 0, -8}));
  EXPECT_FALSE(agent->SetDestination({100, 0, 100}));
  EXPECT_NEAR(agent->Destination().x, 5.0f, 1e-3f);
  EXPECT_TRUE(RunUntil(
      [&] { return glm::distance(agent->Transform().Position(), glm::vec3(5, 0, -8)) < 0.1f; },
      10.0));
}

TEST_F(NavTest, DirectVelocityKeepsTheAgentOnTheMeshAndSlidesAlongEdges) {
  Build(GroundWithBox());
  struct Case {
    const char* name;
    glm::vec3 start, velocity;
    int slideAxis;  // the axis along the wall, which keeps moving
  };
  // In the first two cases the wall is 3.6 m away and is reached after about 0.9 s at 4 m/s. The
  // sideways drift over 4 s is 4 m and 2 m, so both agents are still sliding along the same wall
  // when the run ends.
  for (const Case& c : {Case{"into the ground's edge", {6, 0, 0}, {4, 0, 1}, 2},
                        Case{"into the building", {-6, 0, -1}, {4, 0, 0.5f}, 2},
                        Case{"into a corner", {6, 0, 6}, {3, 0, 3}, -1}}) {
    SCOPED_TRACE(c.name);
    NavAgent* agent = SpawnAgent(c.start);
    agent->acceleration = 50.0f;
    agent->SetVelocity(c.velocity);
    EXPECT_FALSE(agent->HasPath());
    float slideSpeed = 0.0f;
    // The condition never holds, so the run lasts the full 4 s and its result is ignored. The last
    // value left in slideSpeed is then the settled speed along the wall.
    RunUntil([] { return false; }, 4.0,
             [&] {
               const glm::vec3 at = agent->Transform().Position();
               ASSERT_TRUE(nav.IsWalkable(at)) << at.x << ", " << at.z;
               EXPECT_LE(std::abs(at.x), 10.0f - kRadius + kEdgeSlack);
               EXPECT_LE(std::abs(at.z), 10.0f - kRadius + kEdgeSlack);
               EXPECT_GE(DistanceToBox(at, {0, 0}, {4, 4}), kRadius - kEdgeSlack);
               if (c.slideAxis >= 0) slideSpeed = agent->Velocity()[c.slideAxis];
             });
    const glm::vec3 end = agent->Transform().Position();
    EXPECT_GT(glm::distance(end, c.start), 1.0f) << "the agent did not move";
    if (c.slideAxis >= 0)
      EXPECT_NEAR(slideSpeed, c.velocity[c.slideAxis], 0.1f)
          << "held back instead of sliding along the wall";
    else
      EXPECT_LT(glm::length(agent->Velocity()), 0.05f) << "a corner stops it";
    engine.Destroy(&agent->Object());
    engine.Step(Time::kPhysicsStep);
  }

  // A velocity set while the agent is stopped is remembered, not dropped. Once released, the agent
  // heads for about x = -4 in one second; the limit of -5 allows for speeding up.
  NavAgent* stopped = SpawnAgent({-6, 0, -6});
  stopped->isStopped = true;
  stopped->SetVelocity({2, 0, 0});
  RunSeconds(1.0);
  EXPECT_LT(glm::distance(stopped->Transform().Position(), glm::vec3(-6, 0, -6)), 0.01f);
  stopped->isStopped = false;
  RunSeconds(1.0);
  EXPECT_GT(stopped->Transform().Position().x, -5.0f) << "the velocity did not resume";
}

TEST_F(NavTest, ObstacleBlocksTheCorridorWhileEnabled) {
  Build(TwoRooms());
  const glm::vec3 a(-6, 0, 0), b(6, 0, 0);
  ASSERT_TRUE(nav.FindPath(a, b).complete);

  NavAgent* agent = SpawnAgent(a);
  ASSERT_TRUE(agent->SetDestination(b));
  RunSeconds(0.5);

  SceneObject* gate = Spawn("Gate", {0, 0, 0});
  NavObstacle* obstacle = gate->AddComponent<NavObstacle>();
  // The gate spans z from -1.5 to 1.5, wider than the 2 m corridor, so no gap is left beside it.
  obstacle->size = {1, 1, 3};
  // There is no engine step between adding the obstacle and these queries, so they must take the
  // obstacle into account at once.
  EXPECT_FALSE(nav.FindPath(a, b).complete);
  EXPECT_FALSE(nav.IsWalkable({0, 0, 0}));
  // The agent already on its way walks as near as it can get and stops before the gate.
  RunSeconds(8.0);
  // The gate's near face is at x = -0.5. Taking off the radius and adding the slack gives a limit
  // of -0.75.
  EXPECT_LT(agent->Transform().Position().x, -0.5f - kRadius + kEdgeSlack);
  EXPECT_GT(agent->Transform().Position().x, -2.0f) << "stopped short of the gate";
  EXPECT_FALSE(agent->HasPath());
  EXPECT_FALSE(agent->SetDestination(b));

  obstacle->SetEnabled(false);
  EXPECT_TRUE(nav.FindPath(a, b).complete);
  ASSERT_TRUE(agent->SetDestination(b));
  EXPECT_TRUE(
      RunUntil([&] { return glm::distance(agent->Transform().Position(), b) < 0.1f; }, 10.0));

  // Moving an enabled obstacle carves it where it now stands.
  obstacle->SetEnabled(true);
  EXPECT_FALSE(nav.FindPath(b, a).complete);
  // At z = 20 the gate is outside the ground, so the corridor opens although the obstacle is still
  // enabled. Again no step is needed in between.
  gate->Transform().SetPosition({0, 0, 20});
  EXPECT_TRUE(nav.FindPath(b, a).complete);
  gate->Transform().SetPosition({0, 0, 0});
  engine.Destroy(gate);
  engine.Step(Time::kPhysicsStep);
  EXPECT_TRUE(nav.FindPath(b, a).complete) << "a destroyed obstacle still blocks";
}

TEST_F(NavTest, ObstacleFootprintFollowsTheObjectsYawAndScale) {
  SceneObject* shed = Spawn("Shed", {3, 0, 4});
  shed->Transform().SetEulerAngles({0, 90, 0});
  shed->Transform().SetLocalScale({2, 1, 1});
  NavObstacle* obstacle = shed->AddComponent<NavObstacle>();
  obstacle->size = {2, 5, 1};
  obstacle->center = {0.5f, 0, 0};
  const NavFootprint footprint = obstacle->Footprint();
  // The scale stretches the footprint: 2 times 2 gives 4 along local x. The footprint's y is the
  // local z size, 1, and the obstacle's height of 5 does not appear.
  EXPECT_NEAR(footprint.size.x, 4.0f, 1e-4f);
  EXPECT_NEAR(footprint.size.y, 1.0f, 1e-4f);
  EXPECT_NEAR(footprint.yawDegrees, 90.0f, 1e-3f);
  // The centre offset of 0.5 is scaled to 1 and turned to point along -z, which puts the centre at
  // (3, 0, 3).
  const glm::vec3 expectedCenter = shed->Transform().TransformPoint(obstacle->center);
  EXPECT_NEAR(footprint.center.x, expectedCenter.x, 1e-4f);
  EXPECT_NEAR(footprint.center.z, expectedCenter.z, 1e-4f);
  // The corners are the box's own corners, as the transform places them.
  const std::vector<glm::vec2> corners = footprint.Corners();
  // These are two opposite corners of the local box, which spans x from -0.5 to 1.5 and z from
  // -0.5 to 0.5. In the world they land at (2.5, 5) and (3.5, 1). The search accepts the corners
  // in any order.
  for (const glm::vec3 local : {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(1.5f, 0, 0.5f)}) {
    const glm::vec3 world = shed->Transform().TransformPoint(local);
    const bool found = std::any_of(corners.begin(), corners.end(), [&](const glm::vec2& c) {
      return glm::distance(c, glm::vec2(world.x, world.z)) < 1e-3f;
    });
    EXPECT_TRUE(found) << world.x << ", " << world.z;
  }
}

TEST_F(NavTest, AgentsFollowTheComponentLifecycleAndOutsideMoves) {
  // The agent starts 0.5 m above the ground with no mesh present; the later build has to bring it
  // down to the surface as well as place it.
  NavAgent* early = SpawnAgent({-6, 0.5f, 0.05f});
  EXPECT_FALSE(early->IsOnNavMesh());
  EXPECT_FALSE(early->SetDestination({6, 0, 0}));
  Build(GroundWithBox());
  ASSERT_TRUE(early->IsOnNavMesh()) << "a build places agents made before it";
  EXPECT_NEAR(early->Transform().Position().y, 0.0f, 0.05f);

  early->SetEnabled(false);
  EXPECT_EQ(nav.AgentCount(), 0);
  EXPECT_FALSE(early->IsOnNavMesh());
  EXPECT_FALSE(early->SetDestination({6, 0, 0}));
  // Moved while disabled, the agent has to be placed where its transform stands when it is enabled
  // again, not where it was before.
  early->Transform().SetPosition({-6, 0, 6});
  early->SetEnabled(true);
  ASSERT_TRUE(early->IsOnNavMesh());
  EXPECT_NEAR(early->Transform().Position().z, 6.0f, 1e-3f);

  ASSERT_TRUE(early->SetDestination({6, 0, 6}));
  RunSeconds(0.5);
  // Moving the transform from outside teleports the agent; it keeps its destination.
  early->Transform().SetPosition({-6, 0, -6});
  engine.Step(Time::kPhysicsStep);
  // The tolerance is wide because the agent may already have walked a little towards its kept
  // destination in the same step.
  EXPECT_LT(glm::distance(early->Transform().Position(), glm::vec3(-6, 0, -6)), 0.2f);
  EXPECT_TRUE(RunUntil(
      [&] { return glm::distance(early->Transform().Position(), glm::vec3(6, 0, 6)) < 0.1f; },
      15.0));

  // Stopped agents brake and hold still; their path waits for them.
  ASSERT_TRUE(early->SetDestination({-6, 0, 6}));
  RunSeconds(1.0);
  early->isStopped = true;
  // One second is allowed for braking before the position is recorded; the next second then has to
  // pass almost without movement.
  RunSeconds(1.0);
  const glm::vec3 held = early->Transform().Position();
  RunSeconds(1.0);
  EXPECT_LT(glm::distance(early->Transform().Position(), held), 0.01f);
  EXPECT_TRUE(early->HasPath());
  early->isStopped = false;
  EXPECT_TRUE(RunUntil([&] { return !early->HasPath(); }, 15.0));
  EXPECT_LT(glm::distance(early->Transform().Position(), glm::vec3(-6, 0, 6)), 0.1f);

  EXPECT_TRUE(early->Warp({6, 0, -6}));
  EXPECT_LT(glm::distance(early->Transform().Position(), glm::vec3(6, 0, -6)), 1e-3f);
  EXPECT_FALSE(early->HasPath());
  // A warp to a point far from the mesh fails and must leave the agent where it was.
  EXPECT_FALSE(early->Warp({100, 0, 0}));
  EXPECT_LT(glm::distance(early->Transform().Position(), glm::vec3(6, 0, -6)), 1e-3f);

  ASSERT_TRUE(early->SetDestination({-6, 0, -6}));
  RunSeconds(0.5);
  // The path is gone at once, without a step, but the agent may still be rolling, so it gets a
  // second to brake before its position is compared.
  early->ResetPath();
  EXPECT_FALSE(early->HasPath());
  RunSeconds(1.0);
  const glm::vec3 reset = early->Transform().Position();
  RunSeconds(0.5);
  EXPECT_LT(glm::distance(early->Transform().Position(), reset), 0.01f);

  engine.Destroy(&early->Object());
  engine.Step(Time::kPhysicsStep);
  EXPECT_EQ(nav.AgentCount(), 0);
}

}  // namespace
}  // namespace platform
