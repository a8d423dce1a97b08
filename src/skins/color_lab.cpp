/*
 * Converts sRGB colours to L*a*b* in two steps, RGBtoXYZ and then XYZtoLab, and compares and
 * hashes the result. White (1, 1, 1) becomes the D65 white in XYZ and so L 100, A 0, B 0.
 */
#include "skins/color_lab.h"

#include <cmath>
#include <functional>

#include "platform/core/assert.h"

namespace Rodizirezar::Core {
namespace {

// sRGB's transfer function undone (IEC 61966-2-1).
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

// Multiplying by 31 before each addition makes the order of the components count.
std::size_t HashVector(const glm::vec4& v) {
  std::size_t hash = 0;
  for (int i = 0; i < 4; ++i)
    hash = hash * 31u + std::hash<float>{}(v[i]);
  return hash;
}

// The conversion yields alpha 1, so the source's alpha is put back afterwards.
ColorLAB::ColorLAB(const glm::vec4& rgba) : ColorLAB(RGBtoLab(rgba.r, rgba.g, rgba.b)) {
  Alpha = rgba.a;
}

ColorXYZ ColorLAB::RGBtoXYZ(float r, float g, float b) {
  r = Linear(r);
  g = Linear(g);
  b = Linear(b);
  return ColorXYZ(0.4124f * r + 0.3576f * g + 0.1805f * b, 0.2126f * r + 0.7152f * g + 0.0722f * b,
                  0.0193f * r + 0.1192f * g + 0.9505f * b, 1.0f);
}

// The cube root and the straight line meet at the threshold, where both give about 0.207, so the
// curve has no visible jump.
float ColorLAB::Fxyz(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

ColorLAB ColorLAB::XYZtoLab(float x, float y, float z, float alpha) {
  const ColorXYZ& white = ColorXYZ::D65;
  const float fx = Fxyz(x / white.X()), fy = Fxyz(y / white.Y()), fz = Fxyz(z / white.Z());
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz), alpha};
}

float& ColorLAB::operator[](int index) {
  AMPFIELD_ASSERT(index >= 0 && index <= 3, "a LAB colour has components 0 (L) to 3 (alpha)");
  switch (index) {
    case 0: return L;
    case 1: return A;
    case 2: return B;
    default: return Alpha;
  }
}

// Shares the other overload's index check; the reference is only read, so the const object stays
// unchanged.
float ColorLAB::operator[](int index) const { return (*const_cast<ColorLAB*>(this))[index]; }

bool ColorLAB::operator==(const ColorLAB& other) const {
  return std::abs(L - other.L) < COLOR_COPARISON_EPSILON &&
         std::abs(A - other.A) < COLOR_COPARISON_EPSILON &&
         std::abs(B - other.B) < COLOR_COPARISON_EPSILON;
}

// Goes with Equals, not operator==: colours within the tolerance can hash differently.
std::size_t ColorLAB::GetHashCode() const { return HashVector(ToVector()); }

}  // namespace Rodizirezar::Core
