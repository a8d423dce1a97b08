/*
 * Runs one extra panel from its restored save to its cleaning. Build pays at once and hands back a
 * callback; once that runs, the body appears, is punched, and only then OnBuilded is raised and
 * the dirt restarted. The dirt value scales both the bonus and the moving part's speed.
 */
#include "production/additional_power_plant.h"

#include "platform/core/mathf.h"
#include "platform/core/scene_object.h"

void AdditionalPowerPlant::Init(const std::string& parentName) {
  // The keys must be set first, because the saved state is read under them.
  _buildSite.SetKeys(_levelController, parentName);
  _buildSite.Restore(_buildSite.SavedBuilt());
  _buildSite.RestoreCost();

  const bool built = IsBuilded();
  _body->Object().SetActive(built);
  _buildSite.ShowZone(built);
  if (built) {
    _dirt.Restart();
    _dirt.ApplyDust();  // the moving part starts at the speed its dirt allows
  }
  _dirt.ShowBar(false);
  _dirt.ShowWarning(false);
  _buildSite.ShowLabel(false);
}

float AdditionalPowerPlant::CurrentIncreasedSpeed() const {
  // A bonus of 2 s at dirt 0.25 gives 2 * 0.75 = 1.5 s.
  return _addPowerPlantSpeed * (1.0f - platform::Clamp01(_dirt.Value()));
}

// ---- Build site ----

std::function<void()> AdditionalPowerPlant::Build() {
  if (IsBuilded()) return nullptr;
  _buildSite.BuildAndPay();
  // The panel counts as built already, though its body stays hidden until the returned callback
  // runs.
  _buildSite.ShowLabel(false);
  return _buildSite.WhileAlive([this] { FirstBuildCallback(); });
}

void AdditionalPowerPlant::FirstBuildCallback() {
  _body->Object().SetActive(true);
  _buildSite.Punch(_body->Object(), [this] { SecondBuildCallback(); });
}

void AdditionalPowerPlant::SecondBuildCallback() {
  _body->SetLocalScale(glm::vec3(1.0f));
  OnBuilded.Raise();
  _dirt.Restart();
  _dirt.ApplyDust();
}

// ---- Dirt and cleaning ----

void AdditionalPowerPlant::ApplyDust(float opacity) {
  if (_dustRenderer) _dustRenderer->SetFloat(_dirt.Settings().OpacityName, opacity);
  if (_moveSplineGO) _moveSplineGO->SetSpeed(_moveSplineGOSpeed * (1.0f - _dirt.Value()));
}

void AdditionalPowerPlant::StartClear() {
  if (!IsBuilded()) return;
  _dirt.StartClear(/*keepWarning=*/false);
}

bool AdditionalPowerPlant::Clear() {
  if (!IsBuilded()) return false;
  _dirt.ClearStep();
  return _dirt.IsClean();
}

void AdditionalPowerPlant::EndClear() {
  if (!IsBuilded()) return;
  _dirt.EndClear();
}
