#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

enum class SplineInterpolation {
  CatmullRom,  // centripetal: smooth, through every point, no cusps or loops within a segment
  Linear,      // straight segments between the points
};

// A path through control points in world space, measured by arc length: every query takes a
// distance along the path, so equal distance steps are equal steps along the curve whatever
// the spacing of the points.
//
// Few points: an empty path has length 0 and sits at the origin; a path whose points all
// coincide (one point, or repeats of one) has length 0 and sits at that point; two distinct
// points make a straight segment in either interpolation. Where the path has no direction
// (length 0) the tangent is +z. Consecutive repeated points are allowed: they share a distance.
//
// Immutable once built; copies are independent. Position and tangent queries are O(log n) in
// the number of points; ClosestDistance scans the whole table, O(n).
class SplinePath {
 public:
  // The empty path.
  SplinePath() = default;
  // REQUIRES: every control point is finite.
  explicit SplinePath(std::vector<glm::vec3> controlPoints,
                      SplineInterpolation interpolation = SplineInterpolation::CatmullRom);

  const std::vector<glm::vec3>& ControlPoints() const { return _controlPoints; }
  int ControlPointCount() const { return static_cast<int>(_controlPoints.size()); }
  SplineInterpolation Interpolation() const { return _interpolation; }
  bool IsEmpty() const { return _controlPoints.empty(); }
  // The same for copies of one path and different for paths built apart (0: the empty path), so
  // that a cache of a query can tell that the path at an address was replaced.
  std::uint64_t Identity() const { return _identity; }

  float Length() const { return _length; }
  // Distance from the start to control point `index`; the first is at 0, the last at Length().
  // REQUIRES: 0 <= index < ControlPointCount().
  float DistanceOfControlPoint(int index) const;
  // Every control point's distance, in point order (non-decreasing).
  const std::vector<float>& ControlPointDistances() const { return _controlPointDistances; }

  // Distances outside [0, Length()] are clamped. REQUIRES: distance is not NaN.
  glm::vec3 PositionAtDistance(float distance) const;
  // Unit direction of travel. At a corner of a linear path, the direction of the segment that
  // starts there (of the last segment at the end).
  glm::vec3 TangentAtDistance(float distance) const;
  // Both of the above at once, for the price of finding the place on the path once.
  struct Pose {
    glm::vec3 position;
    glm::vec3 tangent;
  };
  Pose PoseAtDistance(float distance) const;
  // Distance along the path of the path point nearest to `point`; of equally near ones, the
  // first along the path.
  float ClosestDistance(const glm::vec3& point) const;

 private:
  struct Segment {
    glm::dvec3 p[4];  // neighbour before, start, end, neighbour after
    double knot[4];   // centripetal knots of p
    double startDistance;
    int firstSample;  // index into _samples of the sample at the segment's start
  };
  struct Sample {
    double u;         // parameter within its segment, 0..1
    double distance;  // from the start of the path
    glm::dvec3 position;
  };

  void BuildSegments(const std::vector<glm::dvec3>& points);
  void BuildTable();
  int SamplesPerSegment() const;
  glm::dvec3 Evaluate(const Segment& segment, double u) const;
  glm::dvec3 Derivative(const Segment& segment, double u) const;  // d position / d u
  glm::dvec3 Direction(const Segment& segment, double u) const;   // unit
  double ArcLength(const Segment& segment, double u0, double u1) const;
  // The segment and parameter at a clamped distance.
  const Segment& Locate(double distance, double& u) const;

  std::vector<glm::vec3> _controlPoints;
  SplineInterpolation _interpolation = SplineInterpolation::CatmullRom;
  std::vector<float> _controlPointDistances;
  glm::vec3 _singlePoint{0.0f};  // where a path of length 0 sits
  std::vector<Segment> _segments;
  std::vector<Sample> _samples;
  double _lengthExact = 0.0;
  float _length = 0.0f;
  std::uint64_t _identity = 0;
};

}  // namespace platform
