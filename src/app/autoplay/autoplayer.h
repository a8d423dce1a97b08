#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplay_policy.h"
#include "app/autoplay/balance_report.h"
#include "platform/core/result.h"

class Game;

// Plays the farm headless as a player would: every few frames it looks at the state, picks a
// goal by its policy, and steers the joystick there along the walkable surface, then stands in
// the zone while something happens there. It measures the run as it goes.
class Autoplayer {
 public:
  Autoplayer(Game& game, AutoplayPolicy policy) : _game(game), _policy(policy) {}

  // Plays `seconds` of game time in fixed frames. `stopRequested`, when given, is asked before
  // every frame; a yes ends the run early (not a failure). Fails when the game stopped with an
  // error.
  platform::Status Play(double seconds, double frameSeconds,
                        const std::function<bool()>& stopRequested = {});

  const BalanceReport& Report() const { return _report; }
  AutoplayPolicy Policy() const { return _policy; }

 private:
  void Decide(double frameSeconds);
  // Says once per stretch when the farm has paid nothing for several minutes, with what the
  // register and the stations were doing then.
  void WatchIncome(const nlohmann::json& state);
  // While the shop's panel is shown: presses towards the row the policy wants, or closes it.
  void Shop(const nlohmann::json& state);

  Game& _game;
  AutoplayPolicy _policy;
  AutoplayGoal _goal;
  SalesMemory _sales;
  bool _arrived = false;  // has stood in the goal's zone since it was chosen
  double _sinceDecision = 0.0;
  double _goalSeconds = 0.0;
  bool _warnedNoIncome = false;  // for the current stretch without income
  BalanceReport _report;
};
