#include "app/script_runner.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "app/boot/game.h"
#include "app/state_dump.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/view/joystick.h"
#include "player/player_interaction_controller.h"
#include "production/trigger_zone.h"

namespace {

// The first object of that name among the open scenes (depth first), or the one at that path.
platform::SceneObject* FindNamed(platform::Engine& engine, const std::string& name) {
  for (platform::Scene* scene : engine.Scenes().AllScenes()) {
    if (!name.empty() && name.front() == '/') {
      if (auto* found = scene->Find(name)) return found;
      continue;
    }
    std::vector<platform::SceneObject*> stack;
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

bool Overlaps(const platform::Collider& a, const platform::Collider& b) {
  auto ga = platform::ComputeColliderGeometry(a);
  auto gb = platform::ComputeColliderGeometry(b);
  return ga && gb && platform::GeometriesOverlap(*ga, *gb);
}

}  // namespace

bool ScriptRunner::Run(const std::vector<script::Line>& lines, std::string* error) {
  for (const script::Line& line : lines) {
    std::string why;
    if (!Execute(line, &why)) {
      if (error) *error = _scriptName + ":" + std::to_string(line.number) + ": " + why;
      return false;
    }
  }
  return true;
}

bool ScriptRunner::Step(std::string* why) {
  _game.Step(_frame);
  if (_game.FatalError()) {
    *why = "the game stopped: " + *_game.FatalError();
    return false;
  }
  return true;
}

bool ScriptRunner::Holds(const script::Expect& expect, std::string* actual) {
  const nlohmann::json state = DumpState(_game);
  const nlohmann::json* value = FindByPath(state, expect.key);
  if (!value) {
    *actual = "nothing (the state has no " + expect.key + ")";
    return false;
  }
  *actual = value->dump();
  return Compare(*value, expect.op, ParseExpectedValue(expect.valueText));
}

bool ScriptRunner::Execute(const script::Line& line, std::string* why) {
  platform::Engine& engine = _game.Engine();
  const double frames = 1.0 / _frame;
  auto steps = [frames](double seconds) {
    return static_cast<long>(std::llround(seconds * frames));
  };
  if (const auto* stick = std::get_if<script::Stick>(&line.command)) {
    auto* joystick = engine.FindFirstActive<platform::Joystick>();
    if (!joystick) {
      *why = "there is no joystick to hold";
      return false;
    }
    joystick->Hold({stick->x, stick->y});
    for (long i = steps(stick->seconds); i > 0; --i) {
      if (!Step(why)) return false;
      joystick->Hold({stick->x, stick->y});
    }
    joystick->PointerUp();
    return true;
  }
  if (const auto* wait = std::get_if<script::Wait>(&line.command)) {
    for (long i = steps(wait->seconds); i > 0; --i)
      if (!Step(why)) return false;
    return true;
  }
  if (const auto* until = std::get_if<script::WaitUntil>(&line.command)) {
    std::string actual;
    for (long i = steps(until->timeout); i >= 0; --i) {
      if (Holds(until->condition, &actual)) return true;
      if (i > 0 && !Step(why)) return false;
    }
    *why = "waited " + std::to_string(until->timeout) + " s for " + until->condition.key + " " +
           CompareOpText(until->condition.op) + " " + until->condition.valueText + ", still " +
           actual;
    return false;
  }
  if (const auto* dump = std::get_if<script::Dump>(&line.command)) {
    if (!WriteStateFile(DumpState(_game), dump->file)) {
      *why = "cannot write the state to " + dump->file;
      return false;
    }
    return true;
  }
  if (const auto* expect = std::get_if<script::Expect>(&line.command)) {
    std::string actual;
    if (Holds(*expect, &actual)) return true;
    *why = "expected " + expect->key + " " + CompareOpText(expect->op) + " " + expect->valueText +
           ", actual " + actual;
    return false;
  }
  return WalkTo(std::get<script::WalkTo>(line.command), why);
}

bool ScriptRunner::WalkTo(const script::WalkTo& walk, std::string* why) {
  platform::Engine& engine = _game.Engine();
  const long limit = static_cast<long>(std::llround(walk.timeout / _frame));
  for (long frame = 0; frame <= limit; ++frame) {
    auto* joystick = engine.FindFirstActive<platform::Joystick>();
    auto* player = engine.FindFirstActive<PlayerInteractionController>();
    platform::SceneObject* target = FindNamed(engine, walk.target);
    if (joystick && player && target) {
      auto* zone = target->GetComponentInChildren<TriggerZone>(false);
      platform::Collider* zoneCollider =
          zone ? zone->Object().GetComponent<platform::Collider>() : nullptr;
      platform::Collider* body = player->Object().GetComponentInChildren<platform::Collider>(false);
      if (!zoneCollider || !body) {
        joystick->PointerUp();
        *why = walk.target +
               (body ? " has no open trigger zone" : ": the player has no body to stand with");
        return false;
      }
      if (Overlaps(*body, *zoneCollider)) {
        joystick->PointerUp();
        return true;
      }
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
    }
    if (!Step(why)) return false;
  }
  if (auto* joystick = engine.FindFirstActive<platform::Joystick>()) joystick->PointerUp();
  *why = "did not reach " + walk.target + " within " +
         std::to_string(static_cast<int>(walk.timeout)) + " s";
  return false;
}
