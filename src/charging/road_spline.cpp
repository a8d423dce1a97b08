#include "charging/road_spline.h"

#include "platform/core/transform.h"

const platform::SplinePath& RoadSpline::Path() {
  if (!_path) {
    std::vector<glm::vec3> world;
    world.reserve(_points.size());
    for (const glm::vec3& local : _points) world.push_back(Transform().TransformPoint(local));
    _path.emplace(std::move(world), _interpolation);
  }
  return *_path;
}
