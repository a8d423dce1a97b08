#pragma once

#include <vector>

namespace platform {

// One key of a curve: a value at a time, and the slopes (value per second) arriving at and
// leaving the key. An infinite out slope of a key, or in slope of the next, holds the value
// constant until the next key (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  template <class V>
  void VisitFields(V& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
  }
  bool operator==(const Keyframe&) const = default;
};

// A designer-authored function of time: cubic Hermite segments between keys kept in time order.
// Before the first key it is the first key's value and after the last the last's (constant
// clamp, no extrapolation). An empty curve is 0 everywhere; a one-key curve is that key's value.
// Keys at equal times make a jump: from that time on the later key holds.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // REQUIRES: every key has a finite time and value.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys; before and after it the clamp holds.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends: starts and arrives gently.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;

  // Inserts in time order (after any key at the same time); returns its index.
  // REQUIRES: a finite time and value.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  // REQUIRES: 0 <= index < Length().
  void RemoveKey(int index);
  const std::vector<Keyframe>& Keys() const { return _keys; }
  int Length() const { return static_cast<int>(_keys.size()); }
  bool IsEmpty() const { return _keys.empty(); }

  template <class V>
  void VisitFields(V& v) {
    v("keys", _keys);
    SortKeys();  // data may list the keys in any order
  }
  bool operator==(const AnimationCurve&) const = default;

 private:
  void SortKeys();
  std::vector<Keyframe> _keys;
};

}  // namespace platform
