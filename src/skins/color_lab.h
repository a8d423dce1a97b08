#pragma once

#include <cstddef>

#include <glm/vec4.hpp>

#include "skins/color_xyz.h"

namespace Rodizirezar::Core {

// A colour in CIE 1976 L*a*b*, from gamma-encoded sRGB by way of XYZ with the D65 white.
struct ColorLAB {
  static constexpr float COLOR_COPARISON_EPSILON = 0.01f;

  ColorLAB() = default;
  ColorLAB(float l, float a, float b, float alpha = 1.0f) : L(l), A(a), B(b), Alpha(alpha) {}
  // L, A and B from the colour's red, green and blue; alpha from its alpha.
  explicit ColorLAB(const glm::vec4& rgba);

  float L = 0.0f, A = 0.0f, B = 0.0f, Alpha = 1.0f;

  static ColorXYZ RGBtoXYZ(float r, float g, float b);
  static ColorLAB RGBtoLab(float r, float g, float b) { return XYZtoLab(RGBtoXYZ(r, g, b)); }
  static ColorLAB XYZtoLab(const ColorXYZ& c) { return XYZtoLab(c.X(), c.Y(), c.Z(), c.Alpha); }
  static ColorLAB XYZtoLab(float x, float y, float z, float alpha);
  static float Fxyz(float t);

  // 0 L, 1 A, 2 B, 3 Alpha. REQUIRES: 0 <= index <= 3.
  float& operator[](int index);
  float operator[](int index) const;

  glm::vec4 ToVector() const { return {L, A, B, Alpha}; }
  static ColorLAB FromVector(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

  // L, A and B each within 0.01; alpha ignored.
  bool operator==(const ColorLAB& other) const;
  // All four exactly.
  bool Equals(const ColorLAB& other) const { return ToVector() == other.ToVector(); }
  std::size_t GetHashCode() const;
};

// A hash of the four components.
std::size_t HashVector(const glm::vec4& v);

}  // namespace Rodizirezar::Core
