#pragma once

#include "platform/core/component.h"
#include "platform/data/reflection.h"
#include "utilities/range.h"

namespace Rodizirezar::Core {

// Axes a rotation turns about: the object's own or the world's.
enum class Space { Self = 0, World = 1 };

// Gives its object a random offset once, on its first frame, then removes itself (the object
// stays).
class TransformShifter : public platform::Component {
 public:
  virtual void Shift() = 0;
  void OnFirstFrame() override;

  template <class V>
  void VisitFields(V& v) {
    v("shiftOnStart", shiftOnStart);
    v("autoDestroyOnshift", autoDestroyOnshift);
  }

 protected:
  void ShiftPosition(const RangeVector3& range, bool local);
  void ShiftRotation(const RangeVector3& range, Space space);
  // A scale never shifted to 0 or below on an axis: that axis is held at kMinScale.
  void ShiftScale(const RangeVector3& range, bool uniformScaling);

  bool shiftOnStart = true;
  bool autoDestroyOnshift = true;

 public:
  static constexpr float kMinScale = 0.001f;
};

class TransformPositionShifter : public TransformShifter {
 public:
  template <class V>
  void VisitFields(V& v) {
    TransformShifter::VisitFields(v);
    v("range", range);
    v("local", local);
  }
  void Shift() override { ShiftPosition(range, local); }

  RangeVector3 range;
  bool local = true;
};

class TransformRotationShifter : public TransformShifter {
 public:
  template <class V>
  void VisitFields(V& v) {
    TransformShifter::VisitFields(v);
    v("range", range);
    v("space", space);
  }
  void Shift() override { ShiftRotation(range, space); }

  RangeVector3 range;  // Euler degrees
  Space space = Space::Self;
};

class TransformScaleShifter : public TransformShifter {
 public:
  template <class V>
  void VisitFields(V& v) {
    TransformShifter::VisitFields(v);
    v("range", range);
    v("uniformScaling", uniformScaling);
  }
  void Shift() override { ShiftScale(range, uniformScaling); }

  RangeVector3 range;
  bool uniformScaling = true;
};

// Position, then rotation, then scale.
class TransformPRSShifter : public TransformShifter {
 public:
  template <class V>
  void VisitFields(V& v) {
    TransformShifter::VisitFields(v);
    v("positionRange", positionRange);
    v("rotationRange", rotationRange);
    v("localScaleRange", localScaleRange);
    v("local", local);
    v("space", space);
    v("uniformScaling", uniformScaling);
  }
  void Shift() override {
    ShiftPosition(positionRange, local);
    ShiftRotation(rotationRange, space);
    ShiftScale(localScaleRange, uniformScaling);
  }

  RangeVector3 positionRange, rotationRange, localScaleRange;
  bool local = true;
  Space space = Space::Self;
  bool uniformScaling = true;
};

}  // namespace Rodizirezar::Core
