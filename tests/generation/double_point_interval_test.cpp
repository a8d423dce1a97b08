/*
 * Checks how a piece's two ends are found among its children and how the piece is placed by them.
 * Each test builds bare pieces in a fresh scene, wraps the transform in an interval and reads the
 * ends in world space. Ends that are not found fall back to the piece's own pivot, so a plain
 * piece has both ends at one point.
 */
#include "generation/double_point_interval.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "support/engine_fixture.h"

namespace Rodizirezar::Core {
namespace {

using platform::SceneObject;

class DoublePointIntervalTest : public platform::test::EngineFixture {
 protected:
  // A null name leaves that child out. The beginning stays at the pivot, and length shifts only
  // the ending along local z.
  SceneObject* Piece(const char* beginning, const char* ending, float length) {
    SceneObject* piece = scene.CreateObject("Piece");
    if (beginning) piece->CreateChild(beginning);
    if (ending) piece->CreateChild(ending)->Transform().SetLocalPosition({0, 0, length});
    return piece;
  }
  platform::Scene& scene = OpenScene("Level");
};

TEST_F(DoublePointIntervalTest, EndsAreFoundByTrimmedCaseFreeNamesOrAreThePivot) {
  SceneObject* named = Piece("  Start ", "END", 4);
  named->CreateChild("Decoration");
  const DoublePointInterval interval(&named->Transform());
  EXPECT_EQ(interval.Beginning->Object().Name(), "  Start ");
  EXPECT_EQ(interval.Ending->Object().Name(), "END");
  EXPECT_FLOAT_EQ(interval.Distance(), 4.0f);

  SceneObject* plain = Piece(nullptr, nullptr, 0);
  const DoublePointInterval bare(&plain->Transform());
  EXPECT_EQ(bare.Beginning, &plain->Transform());
  EXPECT_EQ(bare.Ending, &plain->Transform());

  // Both "ending" at 2 and "end" at 9 match; the distance of 9 shows that the later child wins.
  SceneObject* later = Piece("beginning", "ending", 2);
  later->CreateChild("end")->Transform().SetLocalPosition({0, 0, 9});
  EXPECT_FLOAT_EQ(DoublePointInterval(&later->Transform()).Distance(), 9.0f);
}

TEST_F(DoublePointIntervalTest, PlacingPutsTheBeginningOnTheAnchorFacingItsWay) {
  SceneObject* piece = Piece("Beginning", "Ending", 10);
  piece->FindChild("Beginning")->Transform().SetLocalPosition({0, 0, -2});
  const DoublePointInterval interval(&piece->Transform());
  const glm::quat left = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

  // The beginning sits 2 behind the pivot, so the pivot itself must land at (7, 0, 5) and the
  // ending at (17, 0, 5).
  PlaceAt(interval, {5, 0, 5}, left);
  const glm::vec3 beginning = interval.Beginning->Position();
  EXPECT_NEAR(glm::distance(beginning, glm::vec3(5, 0, 5)), 0.0f, 1e-4f);
  // The piece turned with the anchor: its ending lies 12 units along the anchor's forward.
  const glm::vec3 forward = left * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::distance(interval.Ending->Position(), glm::vec3(5, 0, 5) + forward * 12.0f),
              0.0f, 1e-4f);
}

}  // namespace
}  // namespace Rodizirezar::Core
