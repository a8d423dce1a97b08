/*
 * Turns parsed script lines into frames of the running game and checks on its state. Run hands
 * each line to Execute, which picks the branch for the command it holds and counts timed commands
 * in whole frames. Step advances the game and notices a stop request or a fatal error. Its failed
 * Status travels back through Execute to Run, which puts the script name and line number in front
 * and skips the remaining lines.
 */
#include "app/headless/script_runner.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/boot/game.h"
#include "app/headless/button_press.h"
#include "app/headless/level_command.h"
#include "app/headless/skin_command.h"
#include "app/headless/state_dump.h"
#include "app/headless/zone_steering.h"
#include "platform/view/joystick.h"
#include "platform/view/ui.h"

namespace {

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
  // Asked before the game moves, so a stop leaves the state as the last full frame left it. The
  // flag is what tells callers an interruption from a failed line, since both come back as a
  // failed Status.
  if (_stopRequested && _stopRequested()) {
    _stoppedEarly = true;
    return platform::Fail("stopped");
  }
  _game.Step(_frame);
  if (_game.FatalError()) return platform::Fail("the game stopped: " + *_game.FatalError());
  return {};
}

// For the key "prefs.coins[0]" topKey is "prefs"; a key without '.' or '[' is used whole. The full
// key is then looked up in that smaller state. `actual` is filled on both outcomes, because
// callers print it when the check fails.
bool ScriptRunner::Holds(const script::Expect& expect, std::string* actual) {
  // Only the key's own part of the state: wait-until asks every frame.
  const std::string_view topKey =
      std::string_view(expect.key).substr(0, expect.key.find_first_of(".["));
  const nlohmann::json state = DumpState(_game, topKey);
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
  const double frames = 1.0 / _frame;
  // Rounds to the nearest frame: at 1/60 s a frame, 2.5 s gives 150 frames and 0.005 s gives 0.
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
    // Counts down to 0 inclusive, so the condition is checked once more after the last frame: 1 s
    // at 60 frames a second makes up to 61 checks and 60 steps, and a timeout of 0 makes one check
    // without stepping.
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
  if (const auto* expect = std::get_if<script::Expect>(&line.command)) {
    std::string actual;
    if (Holds(*expect, &actual)) return {};
    return platform::Fail("expected " + expect->key + " " + CompareOpText(expect->op) + " " +
                          expect->valueText + ", actual " + actual);
  }
  if (const auto* level = std::get_if<script::Level>(&line.command))
    return ApplyLevelCommand(engine, *level);
  if (const auto* skin = std::get_if<script::Skin>(&line.command)) return ApplySkinCommand(*skin);
  if (const auto* press = std::get_if<script::Press>(&line.command)) return Press(*press);
  if (const auto* touch = std::get_if<script::Touch>(&line.command))
    return _touches.Play(engine, *touch, _frame, [this] { return Step(); });
  // std::get throws if the line holds any other alternative, so a new command needs its own branch
  // above this.
  return WalkTo(std::get<script::WalkTo>(line.command));
}

platform::Status ScriptRunner::Press(const script::Press& press) {
  return PressButton(_game.Engine(), press.path);
}

platform::Status ScriptRunner::WalkTo(const script::WalkTo& walk) {
  platform::Engine& engine = _game.Engine();
  const long limit = static_cast<long>(std::llround(walk.timeout / _frame));
  for (long frame = 0; frame <= limit; ++frame) {
    // Moving and NotThere both go on to another frame, so a target that is not in the scene yet is
    // waited for until the limit.
    switch (SteerTowardsZone(engine, walk.target)) {
      case Steering::Arrived:
        return {};
      case Steering::NoZone:
        return platform::Fail(walk.target + " has no open trigger zone");
      case Steering::NoBody:
        return platform::Fail(walk.target + ": the player has no body to stand with");
      case Steering::Moving:
      case Steering::NotThere:
        break;
    }
    if (platform::Status stepped = Step(); !stepped) return stepped;
  }
  // A Moving answer leaves the stick held; without this the player could walk on into whatever
  // runs next.
  ReleaseJoystick(engine);
  return platform::Fail("did not reach " + walk.target + " within " + SecondsText(walk.timeout) +
                        " s");
}
