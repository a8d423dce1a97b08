/*
 * Checks values that are either a constant or drawn at random between two bounds. Reading returns
 * the remembered value, and generating replaces it with the constant or a fresh draw.
 */
#include "utilities/generative_values.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace GOAP {
namespace {

TEST(GenerativeValuesTest, AConstantReadsAsItselfAtOnceAndAfterGenerating) {
  FloatGenerative constant(3.0f);
  EXPECT_EQ(static_cast<float>(constant), 3.0f);
  EXPECT_EQ(constant.GenerateValue(), 3.0f);
  EXPECT_EQ(constant.GetMinValue(), 3.0f);
  EXPECT_EQ(constant.GetMaxValue(), 3.0f);
  // SetValue changes just the remembered value; the constant behind it stays 3, so the next
  // GenerateValue brings 3 back.
  constant.SetValue(8.0f);
  EXPECT_EQ(static_cast<float>(constant), 8.0f);
  EXPECT_EQ(constant.GenerateValue(), 3.0f);
}

TEST(GenerativeValuesTest, ARandomValueIsDrawnOnlyWhenGeneratedAndThenRemembered) {
  platform::Random::InitState(11);
  IntGenerative coin(1, 2);
  EXPECT_EQ(coin.GetValue(), 0);
  // The upper bound is left out of integer draws, so a range of 1 to 2 can give nothing but 1,
  // though GetMaxValue still reports 2.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(coin.GenerateValue(), 1);
  EXPECT_EQ(coin.GetMinValue(), 1);
  EXPECT_EQ(coin.GetMaxValue(), 2);

  FloatGenerative between(2.0f, 4.0f);
  const float drawn = between.GenerateValue();
  EXPECT_GE(drawn, 2.0f);
  EXPECT_LE(drawn, 4.0f);
  EXPECT_EQ(static_cast<float>(between), drawn);
  EXPECT_EQ(static_cast<float>(between), drawn);

  // Equal ends pin x and y to 0 and 1; z alone can vary.
  Vector3Generative vector(glm::vec3(0, 1, 2), glm::vec3(0, 1, 3));
  const glm::vec3 v = vector.GenerateValue();
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 1.0f);
  EXPECT_TRUE(v.z >= 2.0f && v.z <= 3.0f);
}

TEST(GenerativeValuesTest, AnUnknownModeKeepsTheValueAndHasNoBounds) {
  IntGenerative odd(5);
  odd.Mode = static_cast<IntGenerative::DisplayMode>(7);
  EXPECT_EQ(odd.GenerateValue(), 5);
  EXPECT_EQ(odd.GetMaxValue(), 0);
  EXPECT_EQ(odd.GetMinValue(), 0);
}

}  // namespace
}  // namespace GOAP
