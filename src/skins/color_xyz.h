#pragma once

#include <glm/vec4.hpp>

namespace Rodizirezar::Core {

// A colour in CIE XYZ, each component clamped to the D65 white's range whenever it is written.
class ColorXYZ {
 public:
  static constexpr float kMaxX = 0.9505f, kMaxY = 1.0f, kMaxZ = 1.089f;
  static const ColorXYZ D65;

  ColorXYZ(float x, float y, float z, float alpha = 1.0f);
  explicit ColorXYZ(const glm::vec4& v) : ColorXYZ(v.x, v.y, v.z, v.w) {}

  float X() const { return x; }
  float Y() const { return y; }
  float Z() const { return z; }
  void SetX(float value);
  void SetY(float value);
  void SetZ(float value);
  float Alpha = 1.0f;

  glm::vec4 ToVector() const { return {x, y, z, Alpha}; }

  // X, Y and Z each within 0.01; alpha ignored.
  bool operator==(const ColorXYZ& other) const;
  // All four exactly.
  bool Equals(const ColorXYZ& other) const;
  std::size_t GetHashCode() const;

 private:
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// A component clamped to 0..max; NaN reads as 0.
float ClampComponent(float value, float max);

}  // namespace Rodizirezar::Core
