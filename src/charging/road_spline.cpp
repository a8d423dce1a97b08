#include "charging/road_spline.h"

#include <cmath>
#include <string>

#include "platform/core/transform.h"
#include "platform/data/data_error.h"

const platform::SplinePath& RoadSpline::Path() {
  if (!_path) {
    std::vector<glm::vec3> world;
    world.reserve(_points.size());
    for (std::size_t i = 0; i < _points.size(); ++i) {
      glm::vec3 point = Transform().TransformPoint(_points[i]);
      // Each number is within a float's range, but the object's transform can carry a point
      // beyond it. That is bad data: the run ends with it, and until then the road keeps its
      // points (stand-ins at the origin) so that their indices stay valid.
      if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        platform::ReportDataError(*this, "RoadSpline._points[" + std::to_string(i) + "]",
                                  "the point lies beyond the range of positions once placed by "
                                  "the object's transform");
        point = glm::vec3(0.0f);
      }
      world.push_back(point);
    }
    _path.emplace(std::move(world), _interpolation);
  }
  return *_path;
}
