/*
 * Translates a script's level action into calls on the first active level manager. Start, pause,
 * resume, win and lose pass through a guard that compares the current state with the one they may
 * leave from, and a mismatch fails before the manager is called. The remaining actions have no
 * state test; only going back has a condition of its own.
 */
#include "app/headless/level_command.h"

#include <string>

#include "shell/level_manager.h"

namespace {

using Rodizirezar::Core::LevelManager;
using State = LevelManager::LevelStateType;

// A request the manager only grants from one state.
struct Transition {
  // Called on the manager found at run time, and without arguments, so an action that carries a
  // value cannot take this form.
  void (LevelManager::*request)();
  State from;
  const char* word;
};

}  // namespace

platform::Status ApplyLevelCommand(platform::Engine& engine, const script::Level& command) {
  auto* manager = engine.FindFirstActive<LevelManager>();
  if (!manager) return platform::Fail("there is no level manager");
  auto guarded = [manager](const Transition& t) -> platform::Status {
    const State before = manager->LevelState();
    if (before != t.from)
      return platform::Fail(std::string("cannot ") + t.word + " the level: it is " +
                            Rodizirezar::Core::LevelStateName(before) + ", not " +
                            Rodizirezar::Core::LevelStateName(t.from));
    (manager->*t.request)();
    return {};
  };
  using script::LevelAction;
  switch (command.action) {
    case LevelAction::Start:
      return guarded({&LevelManager::StartLevel, State::NotPlaying, "start"});
    case LevelAction::Pause:
      return guarded({&LevelManager::PauseLevel, State::Playing, "pause"});
    case LevelAction::Resume:
      return guarded({&LevelManager::ResumeLevel, State::Paused, "resume"});
    case LevelAction::Win:
      return guarded({&LevelManager::WinLevel, State::Playing, "win"});
    case LevelAction::Lose:
      return guarded({&LevelManager::LoseLevel, State::Playing, "lose"});
    case LevelAction::Complete:
      manager->CompleteLevel();
      return {};
    case LevelAction::Restart:
      manager->RestartLevel();
      return {};
    case LevelAction::Next:
      // The move comes first, so CompleteLevel runs after it; the step back below keeps the same
      // order.
      manager->GoToNextLevelImmediate();
      manager->CompleteLevel();
      return {};
    case LevelAction::Previous:
      // Tested before either call, so a refusal at level 1 changes nothing.
      if (manager->Level() <= 1) return platform::Fail("there is no level before level 1");
      manager->GoToPreviousLevelImmediate();
      manager->CompleteLevel();
      return {};
    case LevelAction::Progress:
      manager->UpdateProgress(command.progress);
      return {};
  }
  // Every enumerator returns above, so only a value outside the enumeration gets here.
  return platform::Fail("unknown level action");
}
