/*
 * Moves its object along the endings of a track's pieces and turns elapsed time into score. Each
 * frame NextWaypoint supplies the ending to run to, the step is spent on reaching it, and the
 * heading passes to the following piece in the collection. The heading is a handle, so when its
 * piece is destroyed the search for an ending ahead starts afresh.
 */
#include "generation/track_runner.h"

#include <glm/geometric.hpp>

#include "generation/collector.h"
#include "generation/double_point_interval.h"
#include "interface/camera_target.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "shell/level_manager.h"
#include "shell/score_manager.h"

namespace Rodizirezar::Core {

void TrackRunner::OnEnabled() {
  if (_cameraTarget) _cameraTarget->Target = &Transform();
}

// Lets go only while the target is still this runner, so that one set by another object in the
// meantime is kept.
void TrackRunner::OnDisabled() {
  // The camera target outlives this level's scene.
  if (_cameraTarget && _cameraTarget->Target == &Transform()) _cameraTarget->Target = nullptr;
}

platform::Transform* TrackRunner::NextWaypoint() {
  if (!track) return nullptr;
  const auto& pieces = track->Collection();
  platform::SceneObject* heading = _heading.Get();
  if (!heading) {
    // The first piece whose ending lies ahead.
    for (const platform::ObjectHandle& handle : pieces) {
      platform::SceneObject* piece = handle.Get();
      if (!piece) continue;
      const glm::vec3 toEnding = IntervalOf(*piece).Ending->Position() - Transform().Position();
      if (glm::dot(toEnding, Transform().Forward()) > 0.0f) {
        _heading = handle;
        return IntervalOf(*piece).Ending;
      }
    }
    return nullptr;
  }
  return IntervalOf(*heading).Ending;
}

void TrackRunner::OnEveryFrame() {
  if (_levelManager && _levelManager->LevelState() != LevelManager::LevelStateType::Playing) return;
  const float dt = static_cast<float>(Time().DeltaTime());
  platform::Transform& t = Transform();
  float step = speed * dt;
  // Runs through as many waypoints as this frame's step reaches.
  for (int hops = 0; step > 0.0f && hops < 8; ++hops) {
    platform::Transform* waypoint = NextWaypoint();
    if (!waypoint) {
      t.SetPosition(t.Position() + t.Forward() * step);
      break;
    }
    glm::vec3 target = waypoint->Position();
    // Steering ignores height: the runner keeps its own y, whatever the ending's.
    target.y = t.Position().y;
    const glm::vec3 toTarget = target - t.Position();
    const float distance = glm::length(toTarget);
    // The step is above zero here, so the distance is too and the division is defined.
    if (distance > step) {
      const glm::vec3 direction = toTarget / distance;
      t.SetPosition(t.Position() + direction * step);
      t.SetRotation(glm::quatLookAtLH(direction, glm::vec3(0, 1, 0)));
      break;
    }
    t.SetPosition(target);
    step -= distance;
    // On to the piece after the one reached.
    platform::SceneObject* reached = _heading.Get();
    _heading = {};
    const auto& pieces = track->Collection();
    // The last piece has no follower, so the heading stays empty, the rest of this frame's step is
    // dropped, and the next frame searches again.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
      if (pieces[i].Get() == reached) {
        _heading = pieces[i + 1];
        break;
      }
    if (!_heading) break;
  }
  if (_scoreManager && scorePerSecond > 0.0f) {
    // Whole points are paid out and the fraction is carried over: at 2 points per second, two
    // frames of 0.3 s reach 1.2, which pays 1 and keeps 0.2.
    _scored += scorePerSecond * dt;
    if (_scored >= 1.0) {
      const int points = static_cast<int>(_scored);
      _scored -= points;
      _scoreManager->SetScore(_scoreManager->Score() + points);
    }
  }
}

}  // namespace Rodizirezar::Core
