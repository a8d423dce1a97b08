/*
 * Trims a collector from its oldest end, by count or by distance. Each modifier looks up the
 * collector on its own object once, at creation, and checks it every frame. Both remove dead
 * entries before they measure anything.
 */
#include "generation/collector_modifiers.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "interface/camera_target.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {
namespace {

Collector* SiblingCollector(platform::Component& modifier) {
  auto* collector = modifier.Object().GetComponent<Collector>();
  if (!collector)
    platform::LogError(modifier.Object().Place() + ": a collector modifier needs a collector on "
                                                   "its object; it does nothing");
  return collector;
}

}  // namespace

void CountBasedCollectorModifier::OnCreated() { _collector = SiblingCollector(*this); }

void CountBasedCollectorModifier::OnEveryFrame() {
  if (!_collector) return;
  _collector->RemoveDestroyed();
  // With a limit of 30 and 33 live pieces, the three oldest go in this frame.
  const int limit = std::max(_maxCount, 0);
  while (static_cast<int>(_collector->Collection().size()) > limit) _collector->ClearFirst();
}

void DistanceBasedCollectorModifier::SetDistance(float value) {
  _distance = std::clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

void DistanceBasedCollectorModifier::OnCreated() { _collector = SiblingCollector(*this); }

void DistanceBasedCollectorModifier::OnEveryFrame() {
  platform::Transform* followed = _cameraTarget ? _cameraTarget->Target : nullptr;
  if (!_collector || !followed) return;
  _collector->RemoveDestroyed();
  // Stops at the first piece within range, so a farther piece behind it in the list waits its
  // turn. A dead first entry would read as null and end the loop early, hence the cleanup above.
  while (platform::SceneObject* first = _collector->FirstCollectedEntity()) {
    if (glm::distance(first->Transform().Position(), followed->Position()) <= _distance) return;
    _collector->ClearFirst();
  }
}

}  // namespace Rodizirezar::Core
