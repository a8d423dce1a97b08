#pragma once

#include "app/boot/game.h"
#include "platform/core/engine.h"
#include "shell/level_manager.h"

namespace test_support {

// Steps a started game by `frame` until its level is Playing, for at most `frames` frames; true
// once it is.
inline bool StepUntilPlaying(Game& game, double frame, int frames = 600) {
  using Rodizirezar::Core::LevelManager;
  auto playing = [&game] {
    auto* levels = game.Engine().FindFirstActive<LevelManager>();
    return levels && levels->LevelState() == LevelManager::LevelStateType::Playing;
  };
  for (int i = 0; i < frames && !playing(); ++i) game.Step(frame);
  return playing();
}

}  // namespace test_support
