#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Rodizirezar::Core {

// A minimum and a maximum, and a random value drawn between them from the engine's global
// random generator.
template <class TValue>
class Range {
 public:
  Range() = default;
  Range(TValue min, TValue max) : Min(min), Max(max) {}
  virtual ~Range() = default;

  virtual TValue GetRandom() const = 0;

  template <class V>
  void VisitFields(V& v) {
    v("Min", Min);
    v("Max", Max);
  }

  TValue Min{};
  TValue Max{};
};

// Draws in [Min, Max], both ends included.
class RangeFloat : public Range<float> {
 public:
  using Range::Range;
  float GetRandom() const override;
  // The value held inside the range; a range written the wrong way round (Min above Max) is
  // read as the same interval.
  float Clamp(float value) const;
};

// Draws a whole number in [Min, Max): Max itself never comes up; Min when the range is empty.
class RangeInt : public Range<int> {
 public:
  using Range::Range;
  int GetRandom() const override;
};

// A range of vectors, which can also give a random point on the segment from Min to Max.
template <class TVector>
class RangeVector : public Range<TVector> {
 public:
  using Range<TVector>::Range;
  virtual TVector GetRandomPointOnLine() const = 0;
};

// Each component drawn between its minimum and maximum, both included, x first.
class RangeVector2 : public RangeVector<glm::vec2> {
 public:
  using RangeVector::RangeVector;
  glm::vec2 GetRandom() const override;
  // Min + (Max - Min) * f, one f in [0, 1].
  glm::vec2 GetRandomPointOnLine() const override;
};

// Each component drawn between its minimum and maximum, both included, x, y, then z.
class RangeVector3 : public RangeVector<glm::vec3> {
 public:
  using RangeVector::RangeVector;
  glm::vec3 GetRandom() const override;
  glm::vec3 GetRandomPointOnLine() const override;
};

}  // namespace Rodizirezar::Core
