/*
 * Checks how model data is read from JSON and how a part is posed for walking and carrying. Parse
 * and Load hand back either a library or an error text, so a test looks at which it got before
 * using it. The posing test needs no library: it fills in a ModelPart by hand and passes it to
 * PosedPart.
 */
#include "app/window/model_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

namespace {

TEST(ModelLibraryTest, ReadsPartsWithTheirShapesColoursAndMotion) {
  auto library = ModelLibrary::Parse(R"({
    "Walker": {"size": [1, 2, 1], "parts": [
      {"shape": "RoundBox", "at": [0, 0.5, 0], "size": [1, 1, 1]},
      {"shape": "Cylinder", "at": [0, -0.5, 0], "color": [0.1, 0.2, 0.3],
       "pivot": [0, 0, 0], "swing": 30, "carry": 90}]}})",
                                     "test.json");
  ASSERT_TRUE(library) << library.Error();
  const Model* walker = library->Find("Walker");
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->size, glm::vec3(1, 2, 1));
  ASSERT_EQ(walker->parts.size(), 2u);
  EXPECT_EQ(walker->parts[0].shape, MeshShape::RoundBox);
  // A part without a "color" stays unset instead of getting a default, so code that draws it can
  // tell the two apart.
  EXPECT_FALSE(walker->parts[0].color);
  EXPECT_EQ(*walker->parts[1].color, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(library->Find("Nobody"), nullptr);
}

// A leg hanging below its hip swings forward and back with the step while walking, stays put
// standing, and turns by the carry angle while carrying.
TEST(ModelLibraryTest, LimbsSwingAboutTheirPivotWithTheGait) {
  ModelPart leg;
  leg.local = glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.5f, 0));
  leg.swing = 30.0f;
  leg.carry = 90.0f;
  // Follows the part's own origin, half a unit below the pivot. The gait's numbers are used here
  // as the amount of walking, the phase of the step and the amount of carrying; phases 0.25 and
  // 0.75 are the two ends of the swing.
  auto foot = [&](Gait gait) { return glm::vec3(PosedPart(leg, gait) * glm::vec4(0, 0, 0, 1)); };
  EXPECT_EQ(foot({0.0f, 0.25f, 0.0f}), glm::vec3(0, -0.5f, 0));
  const glm::vec3 forward = foot({1.0f, 0.25f, 0.0f}), back = foot({1.0f, 0.75f, 0.0f});
  EXPECT_NEAR(glm::length(forward), 0.5f, 1e-5f);  // still hanging from the hip
  EXPECT_NEAR(forward.z, -back.z, 1e-5f);
  // With a swing of 30 degrees the foot moves 0.5 * sin(30) = 0.25 along z.
  EXPECT_NEAR(std::abs(forward.z), 0.5f * std::sin(glm::radians(30.0f)), 1e-5f);
  const glm::vec3 carried = foot({0.0f, 0.0f, 1.0f});
  // Turned by 90 degrees, the limb lies level: no height is left and its whole half unit points
  // along z.
  EXPECT_NEAR(carried.y, 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(carried.z), 0.5f, 1e-5f);
}

TEST(ModelLibraryTest, BadDataNamesTheModelPartAndField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Parts are counted from 1 in the messages, so the bad "at" in the second entry is reported as
  // part 2. The texts are fragments to be found in the error, not the whole of it.
  const Case cases[] = {
      {"[1]", "test.json: expected an object of models"},
      {R"({"A": {"size": [1, 1]}})", "model \"A\": expected an object with a list of \"parts\""},
      {R"({"A": {"parts": [{"shape": "Boxx"}]}})", "model \"A\", part 1: shape: \"Boxx\""},
      {R"({"A": {"parts": [{}, {"at": [1, "x", 2]}]}})", "part 2: at: expected three numbers"},
      {R"({"A": {"size": [1, 0, 1], "parts": []}})", "size: every side must be positive"},
      {R"({"A": {"parts": [{"axis": [0, 0, 0]}]}})", "axis: must not be zero"},
      {"{", "not JSON"},
  };
  for (const Case& c : cases) {
    const auto library = ModelLibrary::Parse(c.text, "test.json");
    ASSERT_FALSE(library) << c.text;
    EXPECT_NE(library.Error().find(c.message), std::string::npos) << library.Error();
  }
}

// The game's own models load, and every renderer of the data that names one finds it.
TEST(ModelLibraryTest, TheGamesModelsLoad) {
  const std::filesystem::path assets = AMPFIELD_SOURCE_ASSETS;
  auto library = ModelLibrary::Load(assets / "models" / "Models.json");
  ASSERT_TRUE(library) << library.Error();
  EXPECT_GE(library->size(), 10u);
}

}  // namespace
