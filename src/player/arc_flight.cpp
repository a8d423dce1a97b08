/*
 * Moves an item between two ends as a coroutine, one step a frame, blending position and rotation
 * by the share of the duration that has passed. Raw transforms are paired with lifetime tokens,
 * tested before each step touches them.
 */
#include "player/arc_flight.h"

#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/mathf.h"
#include "platform/core/scene_object.h"

namespace {

std::weak_ptr<void> LifetimeOf(const platform::Transform* transform) {
  return transform ? transform->Object().Lifetime() : std::weak_ptr<void>();
}

}  // namespace

glm::quat NormalizedLerp(const glm::quat& from, const glm::quat& to, float t) {
  t = platform::Clamp01(t);
  // q and -q are the same rotation, so a negative dot product means the blend would go the long
  // way.
  const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(from * (1.0f - t) + target * t);
}

platform::Routine ArcFlight(const platform::Time& time, platform::Transform* move,
                            platform::Transform* start, platform::Transform* end, float duration,
                            platform::AnimationCurve height, std::function<void()> onStart,
                            std::function<void()> onEnd) {
  const std::weak_ptr<void> moveAlive = LifetimeOf(move), startAlive = LifetimeOf(start),
                            endAlive = LifetimeOf(end);
  // An empty token also counts as expired, so a null item must be told apart from a destroyed one.
  const bool hasItem = move != nullptr;
  double elapsed = 0.0;
  if (onStart) onStart();
  while (elapsed < duration) {
    if (startAlive.expired() || endAlive.expired() || (hasItem && moveAlive.expired())) co_return;
    elapsed += time.deltaTime;
    // With duration 0.5 and elapsed 0.52, t is 1.04: the position clamps to the end, while the
    // curve is read at 1.04.
    const float t = static_cast<float>(elapsed / duration);
    const glm::vec3 from = start->Position();
    const glm::vec3 to = end->Position();
    if (hasItem) {
      move->SetPosition(from + (to - from) * platform::Clamp01(t) +
                        glm::vec3(0.0f, 1.0f, 0.0f) * height.Evaluate(t));
      move->SetRotation(NormalizedLerp(start->Rotation(), end->Rotation(), t));
    }
    co_await platform::NextFrame();
  }
  if (onEnd) onEnd();
}
