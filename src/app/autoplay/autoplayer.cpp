#include "app/autoplay/autoplayer.h"

#include "app/boot/game.h"
#include "app/headless/button_press.h"
#include "app/headless/state_dump.h"
#include "app/headless/zone_steering.h"
#include "platform/core/log.h"

namespace {

// How often the player looks up and decides: about a quarter of a second, as a person would.
constexpr double kDecisionSeconds = 0.25;
// A place not reached in this long is given up (its way is blocked), and another goal chosen.
constexpr double kGiveUpSeconds = 60.0;
// A farm that pays nothing for this long has stalled: a busy register serves a driver in seconds.
constexpr double kNoIncomeWarningSeconds = 300.0;

}  // namespace

void Autoplayer::Decide(double elapsed) {
  const nlohmann::json state = DumpState(_game);
  _report.Sample(state, _game.Engine().Time().gameTime, elapsed,
                 _arrived && _goal.kind == AutoplayGoal::Kind::Register,
                 _goal.kind == AutoplayGoal::Kind::None);
  WatchIncome(state);
  // A shown shop panel holds the player still, whatever brought it up (walking in, or the panel
  // a freshly built shop opens by itself): buy there, then close it.
  Shop(state);
  _sales.Note(state);
  const AutoplayGoal next = ChooseGoal(state, _policy, _goal, _sales);
  if (!(next == _goal)) {
    _goal = next;
    _arrived = false;
    _goalSeconds = 0.0;
  }
}

void Autoplayer::WatchIncome(const nlohmann::json& state) {
  const double since = _report.SinceIncome();
  if (since < kNoIncomeWarningSeconds) {
    _warnedNoIncome = false;
    return;
  }
  if (_warnedNoIncome) return;
  _warnedNoIncome = true;
  const int at = static_cast<int>(state.value("gameTime", 0.0));
  platform::LogWarning("autoplay: no income for " + std::to_string(static_cast<int>(since)) +
                       " s at " + std::to_string(at) + " s of game time; register " +
                       state.value("register", nlohmann::json()).dump() + ", stations " +
                       state.value("stations", nlohmann::json()).dump());
}

void Autoplayer::Shop(const nlohmann::json& state) {
  auto found = state.find("shop");
  if (found == state.end() || !found->is_object()) return;
  const nlohmann::json* shop = &*found;
  const std::string shown = shop->value("panel", "hidden");
  if (shown == "hidden") return;  // not there yet
  // One press a look, as a thumb would: the row's tab first, then its button; close when done.
  const std::optional<ShopPick> row = RowToBuy(state, _policy);
  auto tabsAt = shop->find("tabs");
  if (tabsAt == shop->end() || !tabsAt->is_object()) return;
  const nlohmann::json& tabs = *tabsAt;
  std::string press;
  if (!row)
    press = tabs.value("close", "");
  else if (row->tab != shown)
    press = tabs.value(row->tab, "");
  else
    press = row->button;
  // A refused press (a fade still running) is tried again at the next look.
  if (!press.empty()) (void)PressButton(_game.Engine(), press);
}

platform::Status Autoplayer::Play(double seconds, double frameSeconds,
                                  const std::function<bool()>& stopRequested) {
  platform::Engine& engine = _game.Engine();
  const double end = engine.Time().gameTime + seconds;
  Decide(0.0);  // look before the first step
  _sinceDecision = 0.0;
  while (engine.Time().gameTime + frameSeconds / 2 < end) {
    if (stopRequested && stopRequested()) break;
    if (_sinceDecision >= kDecisionSeconds - frameSeconds / 2) {
      Decide(_sinceDecision);
      _sinceDecision = 0.0;
    }
    if (_goal.kind == AutoplayGoal::Kind::None) {
      ReleaseJoystick(engine);
    } else {
      const Steering steering = SteerTowardsZone(engine, _goal.target);
      _arrived = _arrived || steering == Steering::Arrived;
      // A goal that cannot be reached (gone, its zone closed, its way blocked) is dropped.
      if ((steering != Steering::Arrived && steering != Steering::Moving) ||
          (!_arrived && _goalSeconds > kGiveUpSeconds))
        _goal = {};
    }
    _game.Step(frameSeconds);
    _sinceDecision += frameSeconds;
    _goalSeconds += frameSeconds;
    if (_game.FatalError()) return platform::Fail("the game stopped: " + *_game.FatalError());
  }
  ReleaseJoystick(engine);
  Decide(_sinceDecision);
  return {};
}
