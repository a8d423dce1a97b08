#include "platform/motion/spline.h"

// The curve maths is written here rather than taken from a library: Debian packages no
// maintained spline library that does centripetal Catmull-Rom with arc-length queries.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/assert.h"

namespace platform {
namespace {

// Points closer than this are one point: a zero knot interval would divide by zero.
constexpr double kSamePoint = 1e-5;
// Table resolution of a curved segment; between samples, distances are found by Newton steps
// on the exact arc length, so this only sets the starting guesses and the closest-point search.
constexpr int kCurveSamples = 16;

// Five-point Gauss-Legendre on [-1, 1]: exact for the polynomial speed terms of a cubic
// segment up to degree 9, so the table is accurate to far below float precision.
constexpr double kGaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                   -0.9061798459386640, 0.9061798459386640};
constexpr double kGaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                     0.2369268850561891, 0.2369268850561891};

std::string Describe(const glm::vec3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

double CheckedDistance(float distance, const char* query) {
  AMPFIELD_ASSERT(!std::isnan(distance), std::string("give SplinePath::") + query +
                                             " a distance that is a number, not NaN");
  return distance;
}

}  // namespace

SplinePath::SplinePath(std::vector<glm::vec3> controlPoints, SplineInterpolation interpolation)
    : _controlPoints(std::move(controlPoints)), _interpolation(interpolation) {
  // Paths may be built on several threads (tests run engines side by side).
  static std::atomic<std::uint64_t> built{0};
  _identity = built.fetch_add(1, std::memory_order_relaxed) + 1;
  for (std::size_t i = 0; i < _controlPoints.size(); ++i) {
    const glm::vec3& p = _controlPoints[i];
    AMPFIELD_ASSERT(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z),
                    "give a SplinePath finite control points (point " + std::to_string(i) + " is " +
                        Describe(p) + ")");
  }
  if (_controlPoints.empty()) return;
  _singlePoint = _controlPoints.front();

  // Repeats collapse into one curve point; each control point remembers its curve point.
  std::vector<glm::dvec3> unique;
  std::vector<int> curveIndexOf;
  for (const glm::vec3& p : _controlPoints) {
    const glm::dvec3 d(p);
    if (unique.empty() || glm::distance(unique.back(), d) > kSamePoint) unique.push_back(d);
    curveIndexOf.push_back(static_cast<int>(unique.size()) - 1);
  }
  if (unique.size() >= 2) {
    BuildSegments(unique);
    BuildTable();
  }

  _length = static_cast<float>(_lengthExact);
  _controlPointDistances.reserve(_controlPoints.size());
  for (int curveIndex : curveIndexOf) {
    // The last curve point is the end of the last segment, not the start of a segment.
    const double d = curveIndex < static_cast<int>(_segments.size())
                         ? _segments[static_cast<std::size_t>(curveIndex)].startDistance
                         : _lengthExact;
    _controlPointDistances.push_back(static_cast<float>(d));
  }
}

void SplinePath::BuildSegments(const std::vector<glm::dvec3>& points) {
  const std::size_t n = points.size();
  // Mirrored neighbours at both ends make the end segments leave along their chords.
  auto pointAt = [&](std::ptrdiff_t i) -> glm::dvec3 {
    if (i < 0) return 2.0 * points[0] - points[1];
    if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0 * points[n - 1] - points[n - 2];
    return points[static_cast<std::size_t>(i)];
  };
  _segments.resize(n - 1);
  for (std::size_t s = 0; s + 1 < n; ++s) {
    Segment& segment = _segments[s];
    for (int k = 0; k < 4; ++k) segment.p[k] = pointAt(static_cast<std::ptrdiff_t>(s) - 1 + k);
    segment.knot[0] = 0.0;
    for (int k = 1; k < 4; ++k)
      segment.knot[k] =
          segment.knot[k - 1] + std::sqrt(glm::distance(segment.p[k - 1], segment.p[k]));
  }
}

int SplinePath::SamplesPerSegment() const {
  return _interpolation == SplineInterpolation::Linear ? 1 : kCurveSamples;
}

void SplinePath::BuildTable() {
  const int perSegment = SamplesPerSegment();
  double distance = 0.0;
  _samples.reserve(_segments.size() * static_cast<std::size_t>(perSegment + 1));
  for (Segment& segment : _segments) {
    segment.startDistance = distance;
    segment.firstSample = static_cast<int>(_samples.size());
    double previousU = 0.0;
    for (int j = 0; j <= perSegment; ++j) {
      const double u = static_cast<double>(j) / perSegment;
      if (j > 0) distance += ArcLength(segment, previousU, u);
      _samples.push_back({u, distance, Evaluate(segment, u)});
      previousU = u;
    }
  }
  _lengthExact = distance;
}

glm::dvec3 SplinePath::Evaluate(const Segment& s, double u) const {
  if (u <= 0.0) return s.p[1];
  if (u >= 1.0) return s.p[2];
  if (_interpolation == SplineInterpolation::Linear) return s.p[1] + (s.p[2] - s.p[1]) * u;
  // Barry-Goldman pyramid: the non-uniform Catmull-Rom curve on the centripetal knots.
  const double* t = s.knot;
  const double x = t[1] + (t[2] - t[1]) * u;
  const glm::dvec3 a1 = ((t[1] - x) * s.p[0] + (x - t[0]) * s.p[1]) / (t[1] - t[0]);
  const glm::dvec3 a2 = ((t[2] - x) * s.p[1] + (x - t[1]) * s.p[2]) / (t[2] - t[1]);
  const glm::dvec3 a3 = ((t[3] - x) * s.p[2] + (x - t[2]) * s.p[3]) / (t[3] - t[2]);
  const glm::dvec3 b1 = ((t[2] - x) * a1 + (x - t[0]) * a2) / (t[2] - t[0]);
  const glm::dvec3 b2 = ((t[3] - x) * a2 + (x - t[1]) * a3) / (t[3] - t[1]);
  return ((t[2] - x) * b1 + (x - t[1]) * b2) / (t[2] - t[1]);
}

glm::dvec3 SplinePath::Derivative(const Segment& s, double u) const {
  if (_interpolation == SplineInterpolation::Linear) return s.p[2] - s.p[1];
  // The pyramid differentiated level by level (product rule on each blend).
  const double* t = s.knot;
  const double x = t[1] + (t[2] - t[1]) * std::clamp(u, 0.0, 1.0);
  const glm::dvec3 a1 = ((t[1] - x) * s.p[0] + (x - t[0]) * s.p[1]) / (t[1] - t[0]);
  const glm::dvec3 a2 = ((t[2] - x) * s.p[1] + (x - t[1]) * s.p[2]) / (t[2] - t[1]);
  const glm::dvec3 a3 = ((t[3] - x) * s.p[2] + (x - t[2]) * s.p[3]) / (t[3] - t[2]);
  const glm::dvec3 da1 = (s.p[1] - s.p[0]) / (t[1] - t[0]);
  const glm::dvec3 da2 = (s.p[2] - s.p[1]) / (t[2] - t[1]);
  const glm::dvec3 da3 = (s.p[3] - s.p[2]) / (t[3] - t[2]);
  const glm::dvec3 b1 = ((t[2] - x) * a1 + (x - t[0]) * a2) / (t[2] - t[0]);
  const glm::dvec3 b2 = ((t[3] - x) * a2 + (x - t[1]) * a3) / (t[3] - t[1]);
  const glm::dvec3 db1 = (a2 - a1 + (t[2] - x) * da1 + (x - t[0]) * da2) / (t[2] - t[0]);
  const glm::dvec3 db2 = (a3 - a2 + (t[3] - x) * da2 + (x - t[1]) * da3) / (t[3] - t[1]);
  const glm::dvec3 dc = (b2 - b1 + (t[2] - x) * db1 + (x - t[1]) * db2) / (t[2] - t[1]);
  return dc * (t[2] - t[1]);
}

glm::dvec3 SplinePath::Direction(const Segment& segment, double u) const {
  const glm::dvec3 derivative = Derivative(segment, u);
  const double speed = glm::length(derivative);
  // Distinct centripetal knots keep the speed above 0; the chord is a guard, not a case.
  return speed > 0.0 ? derivative / speed : glm::normalize(segment.p[2] - segment.p[1]);
}

double SplinePath::ArcLength(const Segment& segment, double u0, double u1) const {
  if (_interpolation == SplineInterpolation::Linear)
    return glm::distance(segment.p[1], segment.p[2]) * (u1 - u0);
  const double half = 0.5 * (u1 - u0), mid = 0.5 * (u0 + u1);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i)
    sum += kGaussWeights[i] * glm::length(Derivative(segment, mid + half * kGaussNodes[i]));
  return sum * half;
}

const SplinePath::Segment& SplinePath::Locate(double distance, double& u) const {
  // The segment that starts at or before the distance: at a joint, the one leaving it.
  auto segIt = std::upper_bound(_segments.begin(), _segments.end(), distance,
                                [](double d, const Segment& s) { return d < s.startDistance; });
  const Segment& segment = segIt == _segments.begin() ? _segments.front() : *std::prev(segIt);

  const int perSegment = SamplesPerSegment();
  const auto first = _samples.begin() + segment.firstSample;
  const auto last = first + perSegment;  // the segment's end sample
  auto it = std::upper_bound(first, last + 1, distance,
                             [](double d, const Sample& s) { return d < s.distance; });
  auto lo = it == first ? first : std::prev(it);
  if (lo == last) {
    if (&segment == &_segments.back()) {
      u = 1.0;
      return segment;
    }
    lo = std::prev(last);  // past the segment's end by rounding: its last interval
  }
  const Sample& a = *lo;
  const Sample& b = *std::next(lo);
  const double span = b.distance - a.distance;
  const double target = distance - a.distance;
  if (span <= 0.0 || target <= 0.0) {
    u = a.u;
    return segment;
  }
  if (target >= span) {
    u = b.u;
    return segment;
  }
  // Newton on arc length: f(u) = length(a.u, u) - target, f'(u) = speed at u.
  double x = a.u + (b.u - a.u) * (target / span);
  for (int iteration = 0; iteration < 4; ++iteration) {
    const double f = ArcLength(segment, a.u, x) - target;
    const double speed = glm::length(Derivative(segment, x));
    if (speed <= 0.0) break;
    const double next = std::clamp(x - f / speed, a.u, b.u);
    const bool settled = std::abs(next - x) < 1e-12;
    x = next;
    if (settled) break;
  }
  u = x;
  return segment;
}

float SplinePath::DistanceOfControlPoint(int index) const {
  AMPFIELD_ASSERT(index >= 0 && index < ControlPointCount(),
                  "give SplinePath::DistanceOfControlPoint an index below ControlPointCount() (" +
                      std::to_string(index) + " of " + std::to_string(ControlPointCount()) + ")");
  return _controlPointDistances[static_cast<std::size_t>(index)];
}

glm::vec3 SplinePath::PositionAtDistance(float distance) const {
  const double d = CheckedDistance(distance, "PositionAtDistance");
  if (_segments.empty()) return _singlePoint;
  double u = 0.0;
  const Segment& segment = Locate(std::clamp(d, 0.0, _lengthExact), u);
  return glm::vec3(Evaluate(segment, u));
}

glm::vec3 SplinePath::TangentAtDistance(float distance) const {
  const double d = CheckedDistance(distance, "TangentAtDistance");
  if (_segments.empty()) return {0.0f, 0.0f, 1.0f};
  double u = 0.0;
  const Segment& segment = Locate(std::clamp(d, 0.0, _lengthExact), u);
  return glm::vec3(Direction(segment, u));
}

SplinePath::Pose SplinePath::PoseAtDistance(float distance) const {
  const double d = CheckedDistance(distance, "PoseAtDistance");
  if (_segments.empty()) return {_singlePoint, {0.0f, 0.0f, 1.0f}};
  double u = 0.0;
  const Segment& segment = Locate(std::clamp(d, 0.0, _lengthExact), u);
  return {glm::vec3(Evaluate(segment, u)), glm::vec3(Direction(segment, u))};
}

float SplinePath::ClosestDistance(const glm::vec3& point) const {
  if (_segments.empty()) return 0.0f;
  const glm::dvec3 p(point);

  // Coarse: the nearest chord of the table. Chords are the path itself when it is linear.
  double bestSq = std::numeric_limits<double>::infinity();
  double best = 0.0, bestSpan = 0.0;
  const int perSegment = SamplesPerSegment();
  for (const Segment& segment : _segments) {
    for (int j = 0; j < perSegment; ++j) {
      const Sample& a = _samples[static_cast<std::size_t>(segment.firstSample + j)];
      const Sample& b = _samples[static_cast<std::size_t>(segment.firstSample + j + 1)];
      const glm::dvec3 chord = b.position - a.position;
      const double chordSq = glm::dot(chord, chord);
      const double f =
          chordSq > 0.0 ? std::clamp(glm::dot(p - a.position, chord) / chordSq, 0.0, 1.0) : 0.0;
      const glm::dvec3 offset = p - (a.position + chord * f);
      const double sq = glm::dot(offset, offset);
      if (sq < bestSq) {
        bestSq = sq;
        best = a.distance + (b.distance - a.distance) * f;
        bestSpan = b.distance - a.distance;
      }
    }
  }
  if (_interpolation == SplineInterpolation::Linear) return static_cast<float>(best);

  // Fine: slide along the curve by the offset's tangential part, near the chord found.
  const double lo = std::max(0.0, best - 2.0 * bestSpan);
  const double hi = std::min(_lengthExact, best + 2.0 * bestSpan);
  auto squaredDistanceAt = [&](double d, glm::dvec3* tangent) {
    double u = 0.0;
    const Segment& segment = Locate(d, u);
    if (tangent) *tangent = Direction(segment, u);
    const glm::dvec3 offset = p - Evaluate(segment, u);
    return glm::dot(offset, offset);
  };
  glm::dvec3 tangent;
  bestSq = squaredDistanceAt(best, &tangent);
  for (int iteration = 0; iteration < 12; ++iteration) {
    double u = 0.0;
    const Segment& segment = Locate(best, u);
    double step = glm::dot(p - Evaluate(segment, u), tangent);
    if (std::abs(step) < 1e-9) break;
    bool improved = false;
    for (int halving = 0; halving < 4 && !improved; ++halving, step *= 0.5) {
      const double candidate = std::clamp(best + step, lo, hi);
      glm::dvec3 candidateTangent;
      const double sq = squaredDistanceAt(candidate, &candidateTangent);
      if (sq < bestSq) {
        bestSq = sq;
        best = candidate;
        tangent = candidateTangent;
        improved = true;
      }
    }
    if (!improved) break;
  }
  return static_cast<float>(best);
}

}  // namespace platform
