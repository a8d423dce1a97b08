#pragma once

#include "generation/collector.h"
#include "platform/core/component.h"
#include "platform/data/reflection.h"

namespace Rodizirezar::Core {

class CameraTarget;

// Destroys the oldest pieces of the collector on its object while it holds more than a count.
class CountBasedCollectorModifier : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_maxCount", _maxCount);
  }
  void CheckFields(const platform::JsonFieldReader& read) const {
    if (_maxCount < 0) read.Reject("_maxCount", "must be 0 or more");
  }

  int MaxCount() const { return _maxCount; }
  // Negative counts are held at 0.
  void SetMaxCount(int value) { _maxCount = value < 0 ? 0 : value; }

  void OnCreated() override;
  void OnEveryFrame() override;

 private:
  Collector* _collector = nullptr;
  int _maxCount = 30;
};

// Destroys the first pieces of the collector on its object while they are farther than a
// distance from the followed object.
class DistanceBasedCollectorModifier : public platform::Component {
 public:
  static constexpr float _MAX_REASONABLE_DISTANCE = 10000.0f;

  template <class V>
  void VisitFields(V& v) {
    v("_distance", _distance);
  }
  void Construct(CameraTarget* cameraTarget) { _cameraTarget = cameraTarget; }

  float Distance() const { return _distance; }
  void SetDistance(float value);

  void OnCreated() override;
  void OnEveryFrame() override;

 private:
  float _distance = 40.0f;
  CameraTarget* _cameraTarget = nullptr;
  Collector* _collector = nullptr;
};

}  // namespace Rodizirezar::Core
