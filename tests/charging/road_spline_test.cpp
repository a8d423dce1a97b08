// Roads: the world path through the control points, and a road whose points leave the range of
// positions once placed.

#include "charging/road_spline.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "support/engine_fixture.h"
#include "support/set_field.h"

namespace charging_test {
namespace {

using test_support::SetField;

class RoadSplineTest : public platform::test::EngineFixture {
 protected:
  RoadSpline& Road(const glm::vec3& position, const glm::vec3& scale,
                   const std::vector<glm::vec3>& points) {
    platform::Scene& scene = OpenScene("Farm");
    platform::SceneObject* object = scene.CreateObject("Road");
    object->Transform().SetLocalPosition(position);
    object->Transform().SetLocalScale(scale);
    auto* road = object->AddComponent<RoadSpline>();
    SetField(*road, "_points", points);
    SetField(*road, "_interpolation", platform::SplineInterpolation::Linear);
    return *road;
  }
};

TEST_F(RoadSplineTest, ThePathRunsThroughThePointsPlacedByTheObject) {
  RoadSpline& road = Road({10, 0, 0}, {2, 2, 2}, {{0, 0, 0}, {0, 0, 5}});
  const platform::SplinePath& path = road.Path();
  EXPECT_EQ(path.ControlPointCount(), 2);
  EXPECT_FLOAT_EQ(path.Length(), 10.0f);
  EXPECT_FALSE(engine->FatalError().has_value());
}

// Every number fits a float, but scaled or moved by the object a point overflows: the run stops
// naming the point, and the road keeps its points so that stations' indices stay valid.
TEST_F(RoadSplineTest, APointPlacedBeyondTheRangeOfPositionsStopsTheRunNamingThePoint) {
  const float huge = std::numeric_limits<float>::max() / 2;
  const struct {
    const char* name;
    glm::vec3 position, scale;
  } cases[] = {{"scaled", {0, 0, 0}, {10, 10, 10}}, {"moved", {0, 0, huge * 1.5f}, {1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
    platform::LogCapture log;
    RoadSpline& road = Road(c.position, c.scale, {{0, 0, 0}, {0, 0, huge}, {0, 0, 1}});
    EXPECT_EQ(road.Path().ControlPointCount(), 3);
    ASSERT_TRUE(engine->FatalError().has_value());
    EXPECT_NE(engine->FatalError()->find("/Road: RoadSpline._points[1]: the point lies beyond"),
              std::string::npos)
        << *engine->FatalError();
  }
}

}  // namespace
}  // namespace charging_test
