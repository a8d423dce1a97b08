/*
 * Keeps a site's price and part payments in step with saved progress, its cost label and the coin
 * balance. SetCost and DoContribution take the same path: note the missing amount, change the
 * number, save it, then let ShowMissing run the label from the old amount to the new. Saved values
 * go through Key, so SetKeys has to come before restoring, saving or building, and paying also
 * needs the resource controller.
 */
#include "production/build_site.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/motion/tween_manager.h"
#include "platform/store/preference_store.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"

namespace {
// Seconds a cost label takes to count to a new missing amount.
constexpr float kLabelCountSeconds = 1.0f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1.0f;
}  // namespace

std::string BuildSite::Key(const std::string& suffix) const {
  return _levelController->Key(_owner->Name(), _parentName, suffix);
}

void BuildSite::SaveInt(const std::string& suffix, int value) {
  _owner->Prefs().SetInt(Key(suffix), value);
  _owner->Prefs().Save();
}

void BuildSite::Restore(bool built) {
  _isBuilded = built;
  _currentContribution = _owner->Prefs().GetInt(Key(_levelController->Keys().ContributionKey), 0);
}

void BuildSite::RestoreCost() {
  // The present price doubles as the fallback, so a site without a saved price keeps the one it
  // has.
  _cost = _owner->Prefs().GetInt(Key(_levelController->Keys().CostKey), _cost);
}

bool BuildSite::SavedBuilt() const {
  return _owner->Prefs().GetInt(Key(_levelController->Keys().BuildKey), 0) != 0;
}

int BuildSite::Missing() const {
  // Worked out in 64 bits: an edited save may hold any contribution.
  if (_isBuilded) return 0;
  // With a price of 100 and 130 paid in, the difference of -30 becomes 0; one too large for an int
  // stops at the int's limit.
  return platform::ClampToInt(
      std::max<std::int64_t>(0, std::int64_t{_cost} - _currentContribution));
}

bool BuildSite::CanBuild() const {
  return !_isBuilded && _resourceController->Coins() >= Missing();
}

void BuildSite::SetCost(int cost, bool smooth) {
  // Taken before the price changes, because the label counts from this amount.
  const int oldMissing = Missing();
  _cost = cost;
  SaveInt(_levelController->Keys().CostKey, cost);
  ShowMissing(oldMissing, smooth);
}

void BuildSite::DoContribution(int value) {
  const int oldMissing = Missing();
  _currentContribution += value;
  SaveInt(_levelController->Keys().ContributionKey, _currentContribution);
  ShowMissing(oldMissing, true);
}

void BuildSite::ShowMissing(int oldMissing, bool smooth) {
  // A count still running would go on writing its own numbers over the new ones.
  _changeTextField.Stop();
  if (smooth) {
    _changeTextField = _owner->StartRoutine(
        UIHubBehaviour::ChangeTextField(oldMissing, Missing(), kLabelCountSeconds, _costText));
  } else if (_costText) {
    _costText->SetText(std::to_string(Missing()));
  }
}

void BuildSite::PayMissing() {
  // Works from the raw numbers because Missing() is already 0 once BuildAndPay has set the flag.
  // Price 100 with 30 paid in adds -70; price 20 with 50 paid in adds 30.
  _resourceController->AddCoins(std::int64_t{_currentContribution} - _cost);
}

void BuildSite::BuildAndPay() {
  _isBuilded = true;
  SaveInt(_levelController->Keys().BuildKey, 1);
  PayMissing();
}

bool BuildSite::OpenTriggerZone() {
  // Tests the zone's own active flag, not its parents', so a zone switched on under a hidden
  // parent counts as already open.
  if (!_zone || _zone->Object().ActiveSelf()) return false;
  ShowLabel(true);
  ShowZone(true);
  return true;
}

void BuildSite::ShowLabel(bool shown) {
  // Switches the text's parent, so whatever else sits under that parent shows and hides with it.
  if (_costText && _costText->Object().Parent()) _costText->Object().Parent()->SetActive(shown);
}

void BuildSite::ShowZone(bool shown) {
  if (_zone) _zone->Object().SetActive(shown);
}

void BuildSite::Punch(platform::SceneObject* body, std::function<void()> done) {
  if (!body) {
    if (done) done();
    return;
  }
  const BuildSettings defaults;
  const BuildSettings& punch = _buildSettings ? *_buildSettings : defaults;
  _owner->Engine()
      .System<platform::TweenManager>()
      .PunchScale(body->Transform(), glm::vec3(punch.ScaleMultiplier), punch.DoPunchScaleDuration,
                  kPunchVibrato, kPunchElasticity)
      .SetTarget(*_owner)
      .OnComplete(std::move(done));
}

std::function<void()> BuildSite::WhileAlive(std::function<void()> step) const {
  // The lifetime is tested when the callback runs, not when it is made.
  return [alive = _owner->Lifetime(), step = std::move(step)] {
    if (!alive.expired()) step();
  };
}
