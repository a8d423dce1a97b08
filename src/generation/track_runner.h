#pragma once

#include "platform/core/component.h"
#include "platform/data/object_pool.h"

class ScoreManager;

namespace Rodizirezar::Core {

class CameraTarget;
class Collector;
class LevelManager;

// The moving target of an endless track: while a level is being played it runs at a steady
// speed from piece to piece of the track's collector (straight ahead without one), and the
// camera target follows it. It scores a point for every second it runs.
class TrackRunner : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("speed", speed);
    v("track", track);
    v("scorePerSecond", scorePerSecond);
  }
  void Construct(CameraTarget* cameraTarget, LevelManager* levelManager,
                 ScoreManager* scoreManager) {
    _cameraTarget = cameraTarget;
    _levelManager = levelManager;
    _scoreManager = scoreManager;
  }

  float speed = 6.0f;  // units per second
  Collector* track = nullptr;
  float scorePerSecond = 0.0f;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnEveryFrame() override;

 private:
  // The ending to run to: that of the piece after the one last reached.
  platform::Transform* NextWaypoint();

  CameraTarget* _cameraTarget = nullptr;
  LevelManager* _levelManager = nullptr;
  ScoreManager* _scoreManager = nullptr;
  platform::ObjectHandle _heading;  // the piece whose ending it runs to
  double _scored = 0.0;
};

}  // namespace Rodizirezar::Core
