/*
 * Steers the player to a named object's trigger zone by working the on-screen joystick.
 * SteerTowardsZone takes one step per call: it looks everything up afresh, sets the joystick's
 * direction or lets it go, and reports the outcome. It keeps no state of its own, so a caller
 * repeats it while it returns Moving.
 */
#include "app/zone_steering.h"

#include <vector>

#include <glm/geometric.hpp>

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

}  // namespace

platform::SceneObject* FindNamed(platform::Engine& engine, const std::string& name) {
  for (platform::Scene* scene : engine.Scenes().AllScenes()) {
    // A leading slash hands the name to the scene's own Find; other names are compared with single
    // objects.
    if (!name.empty() && name.front() == '/') {
      if (auto* found = scene->Find(name)) return found;
      continue;
    }
    std::vector<platform::SceneObject*> stack;
    // Pushed in reverse so that the first root comes off the stack first; parents are visited
    // before their children, and the first match wins.
    for (auto it = scene->Roots().rbegin(); it != scene->Roots().rend(); ++it)
      stack.push_back(it->get());
    while (!stack.empty()) {
      platform::SceneObject* object = stack.back();
      stack.pop_back();
      if (object->Name() == name) return object;
      for (auto it = object->Children().rbegin(); it != object->Children().rend(); ++it)
        stack.push_back(it->get());
    }
  }
  return nullptr;
}

void ReleaseJoystick(platform::Engine& engine) {
  if (auto* joystick = engine.FindFirstActive<platform::Joystick>()) joystick->PointerUp();
}

Steering SteerTowardsZone(platform::Engine& engine, const std::string& target) {
  auto* joystick = engine.FindFirstActive<platform::Joystick>();
  auto* player = engine.FindFirstActive<PlayerInteractionController>();
  platform::SceneObject* object = FindNamed(engine, target);
  if (!joystick || !player || !object) return Steering::NotThere;
  auto* zone = object->GetComponentInChildren<TriggerZone>(false);
  platform::Collider* zoneCollider =
      zone ? zone->Object().GetComponent<platform::Collider>() : nullptr;
  platform::Collider* body = player->Object().GetComponentInChildren<platform::Collider>(false);
  // Lets go of the joystick before giving up; a missing body is reported ahead of a missing zone.
  if (!zoneCollider || !body) {
    joystick->PointerUp();
    return body ? Steering::NoZone : Steering::NoBody;
  }
  if (Overlaps(*body, *zoneCollider)) {
    joystick->PointerUp();
    return Steering::Arrived;
  }
  const glm::vec3 from = player->Transform().Position();
  const glm::vec3 to = zoneCollider->Transform().TransformPoint(zoneCollider->center);
  // Along the walkable surface where there is one, else straight at it.
  glm::vec3 next = to;
  platform::NavPath path = engine.System<platform::Navigation>().FindPath(from, to);
  // Takes the first corner more than 0.2 away on the ground, height ignored: from x = 0, corners
  // at 0, 0.1 and 3 give 3. With no such corner, next stays at the zone's centre.
  for (const glm::vec3& corner : path.corners)
    if (glm::length(glm::vec2(corner.x - from.x, corner.z - from.z)) > 0.2f) {
      next = corner;
      break;
    }
  glm::vec2 direction(next.x - from.x, next.z - from.z);
  // A direction of almost no length cannot be normalised, so the joystick is then left as it is.
  if (glm::length(direction) > 1e-4f) joystick->Hold(glm::normalize(direction));
  return Steering::Moving;
}
