/*
 * Plays the parsed lines of a script against a running game, one after another, until one fails.
 * Run hands each line to Execute, which acts on its kind and passes walks on to WalkTo. Game time
 * passes only through Step, which moves the game on by one frame of fixed length and is also where
 * a stop request or a fatal error ends the script. Conditions are judged on a fresh dump of the
 * game's state. Failures travel back as a Status, and Run puts the script's name and line number
 * in front.
 */
#include "app/script_runner.h"

#include <cmath>
#include <optional>
#include <sstream>

#include <glm/geometric.hpp>

#include "app/boot/game.h"
#include "app/level_command.h"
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
  // A name starting with '/' is looked up as a path in each scene; any other is compared with
  // every object's name, scene by scene. Null when nothing matches.
  for (platform::Scene* scene : engine.Scenes().AllScenes()) {
    if (!name.empty() && name.front() == '/') {
      if (auto* found = scene->Find(name)) return found;
      continue;
    }
    std::vector<platform::SceneObject*> stack;
    // Pushed in reverse so that the first root, and below it the first child, is popped first;
    // this decides which of several objects with the same name is found.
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

// A collider for which no geometry can be computed overlaps nothing.
bool Overlaps(const platform::Collider& a, const platform::Collider& b) {
  auto ga = platform::ComputeColliderGeometry(a);
  auto gb = platform::ComputeColliderGeometry(b);
  return ga && gb && platform::GeometriesOverlap(*ga, *gb);
}

// Seconds as a person writes them: "60", "2.5".
std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

platform::Status ScriptRunner::Run(const std::vector<script::Line>& lines) {
  for (const script::Line& line : lines)
    if (platform::Status done = Execute(line); !done)
      return platform::Fail(_scriptName + ":" + std::to_string(line.number) + ": " + done.Error());
  return {};
}

platform::Status ScriptRunner::Step() {
  // Asked before the game moves, so a stop costs no further frame. The flag lets a stop be told
  // apart from a script that failed.
  if (_stopRequested && _stopRequested()) {
    _stoppedEarly = true;
    return platform::Fail("stopped");
  }
  _game.Step(_frame);
  if (_game.FatalError()) return platform::Fail("the game stopped: " + *_game.FatalError());
  return {};
}

// Fills in `actual` whether or not the condition holds, for use in failure messages. A key the
// state lacks makes any comparison false, "not equal" included.
bool ScriptRunner::Holds(const script::Expect& expect, std::string* actual) {
  const nlohmann::json state = DumpState(_game);
  // Points into `state`, which therefore has to live until the comparison is done.
  const nlohmann::json* value = FindByPath(state, expect.key);
  if (!value) {
    *actual = "nothing (the state has no " + expect.key + ")";
    return false;
  }
  *actual = value->dump();
  return Compare(*value, expect.op, ParseExpectedValue(expect.valueText));
}

platform::Status ScriptRunner::Execute(const script::Line& line) {
  platform::Engine& engine = _game.Engine();
  // Frames per second, as _frame is the length of one frame in seconds. Rounding to the nearest
  // keeps a small floating-point error from losing a frame: 0.5 s at 0.02 s a frame is 25 steps.
  const double frames = 1.0 / _frame;
  auto steps = [frames](double seconds) {
    return static_cast<long>(std::llround(seconds * frames));
  };
  if (const auto* stick = std::get_if<script::Stick>(&line.command)) {
    auto* joystick = engine.FindFirstActive<platform::Joystick>();
    if (!joystick) {
      return platform::Fail("there is no joystick to hold");
    }
    joystick->Hold({stick->x, stick->y});
    for (long i = steps(stick->seconds); i > 0; --i) {
      if (platform::Status stepped = Step(); !stepped) return stepped;
      // Held again after each step, so that the next one finds the stick in place whatever this
      // one did to it.
      joystick->Hold({stick->x, stick->y});
    }
    joystick->PointerUp();
    return {};
  }
  if (const auto* wait = std::get_if<script::Wait>(&line.command)) {
    for (long i = steps(wait->seconds); i > 0; --i)
      if (platform::Status stepped = Step(); !stepped) return stepped;
    return {};
  }
  if (const auto* until = std::get_if<script::WaitUntil>(&line.command)) {
    std::string actual;
    // Checks once more than it steps, so the state after the last step still counts: 50 steps give
    // 51 checks, and a timeout of 0 gives one check and no step.
    for (long i = steps(until->timeout); i >= 0; --i) {
      if (Holds(until->condition, &actual)) return {};
      if (platform::Status stepped = i > 0 ? Step() : platform::Status(); !stepped) return stepped;
    }
    return platform::Fail("waited " + SecondsText(until->timeout) + " s for " +
                          until->condition.key + " " + CompareOpText(until->condition.op) + " " +
                          until->condition.valueText + ", still " + actual);
  }
  if (const auto* dump = std::get_if<script::Dump>(&line.command)) {
    if (!WriteStateFile(DumpState(_game), dump->file)) {
      return platform::Fail("cannot write the state to " + dump->file);
    }
    return {};
  }
  // Judged on the spot, with no frame run, unlike a wait for the same condition.
  if (const auto* expect = std::get_if<script::Expect>(&line.command)) {
    std::string actual;
    if (Holds(*expect, &actual)) return {};
    return platform::Fail("expected " + expect->key + " " + CompareOpText(expect->op) + " " +
                          expect->valueText + ", actual " + actual);
  }
  if (const auto* level = std::get_if<script::Level>(&line.command))
    return ApplyLevelCommand(engine, *level);
  // std::get throws if the line holds any other kind, so a new kind of command needs a branch
  // above this one.
  return WalkTo(std::get<script::WalkTo>(line.command));
}

// Steers the player by the joystick, choosing the direction anew in each frame, until its body
// overlaps the target's trigger zone or the time is up.
platform::Status ScriptRunner::WalkTo(const script::WalkTo& walk) {
  platform::Engine& engine = _game.Engine();
  const long limit = static_cast<long>(std::llround(walk.timeout / _frame));
  for (long frame = 0; frame <= limit; ++frame) {
    // Looked up in every frame, since a step may add or remove objects. While one of the three is
    // missing the game simply runs on, so a target may still appear before the timeout.
    auto* joystick = engine.FindFirstActive<platform::Joystick>();
    auto* player = engine.FindFirstActive<PlayerInteractionController>();
    platform::SceneObject* target = FindNamed(engine, walk.target);
    if (joystick && player && target) {
      auto* zone = target->GetComponentInChildren<TriggerZone>(false);
      platform::Collider* zoneCollider =
          zone ? zone->Object().GetComponent<platform::Collider>() : nullptr;
      platform::Collider* body = player->Object().GetComponentInChildren<platform::Collider>(false);
      // A target that exists but has no usable zone fails at once instead of waiting for the
      // timeout.
      if (!zoneCollider || !body) {
        joystick->PointerUp();
        return platform::Fail(walk.target + (body ? " has no open trigger zone"
                                                  : ": the player has no body to stand with"));
      }
      // Tested before steering, so a player already in the zone succeeds without a step. Touching
      // the zone is enough; its centre need not be reached.
      if (Overlaps(*body, *zoneCollider)) {
        joystick->PointerUp();
        return {};
      }
      const glm::vec3 from = player->Transform().Position();
      const glm::vec3 to = zoneCollider->Transform().TransformPoint(zoneCollider->center);
      // Along the walkable surface where there is one, else straight at it.
      glm::vec3 next = to;
      platform::NavPath path = engine.System<platform::Navigation>().FindPath(from, to);
      // Takes the first corner more than 0.2 away on the level, passing over those the player is
      // practically standing on: from (0, 0) with corners at 0, 0.1 and 3 along x, it heads for 3.
      // With none that far, the zone's centre stays the goal.
      for (const glm::vec3& corner : path.corners)
        if (glm::length(glm::vec2(corner.x - from.x, corner.z - from.z)) > 0.2f) {
          next = corner;
          break;
        }
      glm::vec2 direction(next.x - from.x, next.z - from.z);
      // World x and z go straight to the stick's x and y at full deflection. A direction of almost
      // no length cannot be normalized, so the stick is then left as it was.
      if (glm::length(direction) > 1e-4f) joystick->Hold(glm::normalize(direction));
    }
    if (platform::Status stepped = Step(); !stepped) return stepped;
  }
  // Let go here too, so the player does not walk on after the timeout.
  if (auto* joystick = engine.FindFirstActive<platform::Joystick>()) joystick->PointerUp();
  return platform::Fail("did not reach " + walk.target + " within " + SecondsText(walk.timeout) +
                        " s");
}
