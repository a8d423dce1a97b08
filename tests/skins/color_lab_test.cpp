// Colours in CIE XYZ and L*a*b*: conversion from sRGB, clamping and comparison.

#include "skins/color_lab.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/vec3.hpp>

namespace {

using Rodizirezar::Core::ColorLAB;
using Rodizirezar::Core::ColorXYZ;

// Checks the colour types against known values, then their clamping, their two kinds of equality
// and their indexer. Conversions are compared with a tolerance because they pass through powers
// and cube roots. For the grey, 0.5 is about 0.214 in linear light, and 116 times its cube root
// less 16 gives 53.39.
TEST(ColorLabTest, ConvertsScreenColoursByWayOfXyz) {
  struct Case {
    glm::vec3 rgb, lab;
  } cases[] = {
      {{1, 1, 1}, {100, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
      {{1, 0, 0}, {53.24f, 80.09f, 67.20f}},  // the usual figures for sRGB red under D65
      {{0.5f, 0.5f, 0.5f}, {53.39f, 0, 0}},
  };
  for (const Case& c : cases) {
    const ColorLAB lab = ColorLAB::RGBtoLab(c.rgb.r, c.rgb.g, c.rgb.b);
    EXPECT_NEAR(lab.L, c.lab.x, 0.2f) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
    EXPECT_NEAR(lab.A, c.lab.y, 0.3f);
    EXPECT_NEAR(lab.B, c.lab.z, 0.3f);
  }
  EXPECT_FLOAT_EQ(ColorLAB(glm::vec4(1, 1, 1, 0.25f)).Alpha, 0.25f);
}

TEST(ColorLabTest, XyzIsClampedOnEveryWrite) {
  // Each component has its own ceiling, that of the D65 white: 0.9505, 1 and 1.089. Alpha is not
  // clamped and keeps its 7.
  ColorXYZ xyz(2.0f, -1.0f, NAN, 7.0f);
  EXPECT_FLOAT_EQ(xyz.X(), 0.9505f);
  EXPECT_FLOAT_EQ(xyz.Y(), 0.0f);
  EXPECT_FLOAT_EQ(xyz.Z(), 0.0f);  // NaN never passes
  EXPECT_FLOAT_EQ(xyz.Alpha, 7.0f);
  xyz.SetZ(5.0f);
  EXPECT_FLOAT_EQ(xyz.Z(), 1.089f);
  EXPECT_FLOAT_EQ(ColorXYZ(glm::vec4(3, 3, 3, 1)).Y(), 1.0f);
}

TEST(ColorLabTest, EqualityIsWithinATolerancePreciseEqualsIsExact) {
  // b is 0.005 away in L and also differs in alpha, yet the operator accepts it, so alpha does not
  // count there. At 0.02 away, c is refused.
  const ColorLAB a(50, 10, 10, 1), b(50.005f, 10, 10, 0.5f), c(50.02f, 10, 10, 1);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a.Equals(ColorLAB::FromVector(a.ToVector())));
  EXPECT_EQ(a.GetHashCode(), ColorLAB(50, 10, 10, 1).GetHashCode());
  EXPECT_TRUE(ColorXYZ(0.5f, 0.5f, 0.5f) == ColorXYZ(0.505f, 0.5f, 0.5f, 0.0f));
  EXPECT_FALSE(ColorXYZ(0.5f, 0.5f, 0.5f).Equals(ColorXYZ(0.505f, 0.5f, 0.5f)));

  ColorLAB d = a;
  // Index 1 writes through to A, and index 3 reads alpha.
  d[1] = 3.0f;
  EXPECT_FLOAT_EQ(d.A, 3.0f);
  EXPECT_FLOAT_EQ(d[3], 1.0f);
}

TEST(ColorLabDeathTest, TheIndexerRefusesAnIndexOutsideItsComponents) {
  ColorLAB lab;
  EXPECT_DEATH(lab[4], "components 0");
  EXPECT_DEATH(lab[-1], "components 0");
}

}  // namespace
