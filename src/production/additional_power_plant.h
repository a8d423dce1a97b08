#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/motion/spline_follower.h"
#include "platform/view/renderer.h"
#include "production/build_site.h"
#include "production/dirt.h"
#include "production/i_contaminable.h"

class LevelController;
class ResourceController;

// An extra panel of a power plant: a build site of its own, bought once the plant is built, that
// takes a few seconds off the plant's production interval while clean. It gets dirty like the
// plant, and its bonus and its moving part slow down with its dirt. Its keys carry the plant's
// name, so equally named panels of different plants keep their own progress.
class AdditionalPowerPlant : public platform::Component, public IContaminable {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_body", _body, platform::Required);
    v("_moveSplineGO", _moveSplineGO);
    v("_moveSplineGOSpeed", _moveSplineGOSpeed);
    v("_addPowerPlantSpeed", _addPowerPlantSpeed);
    _dirt.VisitBar(v);
    v("_dustRenderer", _dustRenderer);
    _dirt.VisitSettings(v);
    _buildSite.VisitFields(v);
  }

  void Construct(LevelController* levelController, ResourceController* resourceController) {
    _levelController = levelController;
    _buildSite.SetResourceController(resourceController);
  }

  // Restores the panel at level start under the keys of the plant named `parentName`.
  void Init(const std::string& parentName);

  // Seconds taken off the plant's interval: the whole bonus when clean, none when fully dirty.
  // Counts only once the panel is built (the panels controller asks built ones only).
  float CurrentIncreasedSpeed() const;

  // Build site: the missing amount, part payments, building.
  int Cost() const { return _buildSite.Missing(); }
  int Price() const { return _buildSite.Price(); }
  bool IsBuilded() const { return _buildSite.IsBuilded(); }
  TriggerZone* Zone() const { return _buildSite.Zone(); }
  bool IsOpenForPayment() const { return _buildSite.IsOpenForPayment(); }
  virtual void SetCost(int cost, bool smooth) { _buildSite.SetCost(cost, smooth); }
  void DoContribution(int value) { _buildSite.DoContribution(value); }
  bool CanBuild() const { return _buildSite.CanBuild(); }
  // Builds at once (the coins are paid and saved, the label goes) and returns what the caller
  // runs once its coin flight has landed; none when already built.
  std::function<void()> Build();
  // Makes the panel payable; true when it was closed and is open now.
  bool OpenTriggerZone() { return _buildSite.OpenTriggerZone(); }

  // IContaminable.
  void StartClear() override;
  bool Clear() override;
  void EndClear() override;
  float DirtyValue() const override { return _dirt.Value(); }
  platform::Transform* RepairerPoint() const override { return _body; }

  // The moving part; null when the panel has none.
  platform::SplineFollower* MovingPart() const { return _moveSplineGO; }

  platform::Event<> OnBuilded;

 private:
  void FirstBuildCallback();
  void SecondBuildCallback();
  // Dust on the model, and the moving part slowed by the dirt.
  void ApplyDust(float opacity);

  platform::Transform* _body = nullptr;
  platform::SplineFollower* _moveSplineGO = nullptr;
  float _moveSplineGOSpeed = 1.0f;
  float _addPowerPlantSpeed = 1.0f;
  platform::Renderer* _dustRenderer = nullptr;
  BuildSite _buildSite{*this};
  Dirt _dirt{*this, [this](float opacity) { ApplyDust(opacity); }};
  LevelController* _levelController = nullptr;
};
