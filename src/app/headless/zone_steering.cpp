#include "app/headless/zone_steering.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/life_changes.h"
#include "platform/core/scene.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/view/joystick.h"
#include "player/player_interaction_controller.h"
#include "production/trigger_zone.h"

namespace {

bool Overlaps(const platform::Collider& a, const platform::Collider& b) {
  const auto& ga = a.WorldGeometry();
  const auto& gb = b.WorldGeometry();
  return ga && gb && platform::GeometriesOverlap(*ga, *gb);
}

// Calls `visit` with each object of that name at or below `top` (depth first, in child order)
// until it answers true; returns that object, or null.
template <class Visit>
platform::SceneObject* VisitBelow(platform::SceneObject& top, const std::string& name,
                                  Visit&& visit) {
  std::vector<platform::SceneObject*> stack{&top};
  while (!stack.empty()) {
    platform::SceneObject* object = stack.back();
    stack.pop_back();
    if (object->Name() == name && visit(*object)) return object;
    for (auto it = object->Children().rbegin(); it != object->Children().rend(); ++it)
      stack.push_back(it->get());
  }
  return nullptr;
}

// The objects a name or a relative path "A/B/C" names, in order (each B below an A, each C
// below that B), until `accept` takes one.
template <class Accept>
platform::SceneObject* FindAccepted(platform::Engine& engine, const std::string& name,
                                    Accept&& accept) {
  if (!name.empty() && name.front() == '/') {
    for (platform::Scene* scene : engine.Scenes().AllScenes())
      if (auto* found = scene->Find(name)) return accept(*found) ? found : nullptr;
    return nullptr;
  }
  std::vector<std::string> names;
  for (std::size_t start = 0;;) {
    const auto slash = name.find('/', start);
    names.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // Depth first over the chain of names: a later name is looked for below an earlier match.
  std::function<bool(platform::SceneObject&, std::size_t)> matches;
  platform::SceneObject* taken = nullptr;
  matches = [&](platform::SceneObject& object, std::size_t depth) {
    if (depth + 1 == names.size()) {
      if (!accept(object)) return false;
      taken = &object;
      return true;
    }
    for (const auto& child : object.Children())
      if (VisitBelow(*child, names[depth + 1],
                     [&](platform::SceneObject& next) { return matches(next, depth + 1); }))
        return true;
    return false;
  };
  for (platform::Scene* scene : engine.Scenes().AllScenes())
    for (const auto& root : scene->Roots())
      if (VisitBelow(*root, names[0],
                     [&](platform::SceneObject& first) { return matches(first, 0); }))
        return taken;
  return nullptr;
}

TriggerZone* OpenZoneOf(platform::SceneObject& object) {
  return object.GetComponentInChildren<TriggerZone>(false);
}

}  // namespace

platform::SceneObject* FindNamed(platform::Engine& engine, const std::string& name) {
  return FindAccepted(engine, name, [](platform::SceneObject&) { return true; });
}

void ReleaseJoystick(platform::Engine& engine) {
  if (auto* joystick = engine.FindFirstActive<platform::Joystick>()) joystick->PointerUp();
}

namespace {

// What steering towards a target looks up before it moves: the same while nothing in the
// hierarchy changed and nothing was destroyed, so asked again each frame only then.
struct SteeringLookups {
  std::uint64_t hierarchyVersion = 0;
  std::uint64_t lifeChanges = 0;
  std::string target;
  platform::Joystick* joystick = nullptr;
  PlayerInteractionController* player = nullptr;
  platform::SceneObject* object = nullptr;
  platform::Collider* zoneCollider = nullptr;
  platform::Collider* body = nullptr;
};

const SteeringLookups& LookUp(platform::Engine& engine, const std::string& target) {
  static SteeringLookups kept;
  if (kept.hierarchyVersion == engine.HierarchyVersion() &&
      kept.lifeChanges == platform::LifeChanges() && kept.target == target)
    return kept;
  SteeringLookups found{engine.HierarchyVersion(), platform::LifeChanges(), target};
  found.joystick = engine.FindFirstActive<platform::Joystick>();
  found.player = engine.FindFirstActive<PlayerInteractionController>();
  // Of several objects by that name, the first with a zone to stand in.
  found.object = FindAccepted(
      engine, target, [](platform::SceneObject& candidate) { return OpenZoneOf(candidate); });
  if (!found.object) found.object = FindNamed(engine, target);
  if (found.player && found.object) {
    auto* zone = OpenZoneOf(*found.object);
    found.zoneCollider = zone ? zone->Object().GetComponent<platform::Collider>() : nullptr;
    found.body = found.player->Object().GetComponentInChildren<platform::Collider>(false);
  }
  kept = std::move(found);
  return kept;
}

}  // namespace

Steering SteerTowardsZone(platform::Engine& engine, const std::string& target) {
  // The joystick hides while a panel is shown, which entering a zone can open at once: arriving
  // is tested without it.
  const SteeringLookups& found = LookUp(engine, target);
  platform::Joystick* joystick = found.joystick;
  PlayerInteractionController* player = found.player;
  if (!player || !found.object) return Steering::NotThere;
  platform::Collider* zoneCollider = found.zoneCollider;
  platform::Collider* body = found.body;
  if (!zoneCollider || !body) {
    if (joystick) joystick->PointerUp();
    return body ? Steering::NoZone : Steering::NoBody;
  }
  if (Overlaps(*body, *zoneCollider)) {
    if (joystick) joystick->PointerUp();
    return Steering::Arrived;
  }
  if (!joystick) return Steering::NotThere;
  const glm::vec3 from = player->Transform().Position();
  const glm::vec3 to = zoneCollider->Transform().TransformPoint(zoneCollider->center);
  // Along the walkable surface where there is one, else straight at it.
  glm::vec3 next = to;
  platform::NavPath path = engine.System<platform::Navigation>().FindPath(from, to);
  for (const glm::vec3& corner : path.corners)
    if (glm::length(glm::vec2(corner.x - from.x, corner.z - from.z)) > 0.2f) {
      next = corner;
      break;
    }
  glm::vec2 direction(next.x - from.x, next.z - from.z);
  if (glm::length(direction) > 1e-4f) joystick->Hold(glm::normalize(direction));
  return Steering::Moving;
}
