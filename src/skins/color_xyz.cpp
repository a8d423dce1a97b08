/*
 * Keeps XYZ colours inside the D65 white's range by sending the constructor and all three setters
 * through ClampComponent; alpha is stored as given.
 */
#include "skins/color_xyz.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "skins/color_lab.h"

namespace Rodizirezar::Core {

// NaN needs its own test because std::clamp would hand it back; infinity becomes max.
float ClampComponent(float value, float max) {
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, max);
}

// Built from the limits themselves, so clamping leaves it unchanged.
const ColorXYZ ColorXYZ::D65(ColorXYZ::kMaxX, ColorXYZ::kMaxY, ColorXYZ::kMaxZ, 1.0f);

ColorXYZ::ColorXYZ(float x, float y, float z, float alpha)
    : Alpha(alpha), x(ClampComponent(x, kMaxX)), y(ClampComponent(y, kMaxY)),
      z(ClampComponent(z, kMaxZ)) {}

void ColorXYZ::SetX(float value) { x = ClampComponent(value, kMaxX); }
void ColorXYZ::SetY(float value) { y = ClampComponent(value, kMaxY); }
void ColorXYZ::SetZ(float value) { z = ClampComponent(value, kMaxZ); }

bool ColorXYZ::operator==(const ColorXYZ& other) const {
  // Shares the LAB tolerance, so Y 0.500 equals 0.505 but not 0.520.
  constexpr float e = ColorLAB::COLOR_COPARISON_EPSILON;
  return std::abs(x - other.x) < e && std::abs(y - other.y) < e && std::abs(z - other.z) < e;
}

bool ColorXYZ::Equals(const ColorXYZ& other) const { return ToVector() == other.ToVector(); }

std::size_t ColorXYZ::GetHashCode() const { return HashVector(ToVector()); }

}  // namespace Rodizirezar::Core
