#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/motion/spline.h"

// A road in the scene: a spline through control points given in this object's local space. The
// world path is made on first use and kept, since roads stand still once the level is laid out.
class RoadSpline : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_points", _points);
    v("_interpolation", _interpolation);
  }

  // The path in world space.
  const platform::SplinePath& Path();
  int ControlPointCount() const { return static_cast<int>(_points.size()); }

 private:
  std::vector<glm::vec3> _points;
  platform::SplineInterpolation _interpolation = platform::SplineInterpolation::CatmullRom;
  std::optional<platform::SplinePath> _path;
};
