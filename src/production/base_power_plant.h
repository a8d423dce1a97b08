#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/data/required.h"
#include "platform/view/renderer.h"
#include "platform/view/ui.h"
#include "production/build_site.h"
#include "production/dirt.h"
#include "production/i_contaminable.h"
#include "shell/level_controller.h"

class AdditionalPanelsController;
class ResourceController;

// A power plant: a build site that, once built, produces batteries one at a time into its own
// stock, slower as it gets dirty. The player and helpers take batteries from the stock.
class BasePowerPlant : public platform::Component, public IContaminable {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_body", _body, platform::Required);
    v("_helpersPoint", _helpersPoint, platform::Required);
    v("_additionalPanelsConroller", _additionalPanelsConroller);
    v("_stock", _stock, platform::Required);
    v("_maxCapacity", _maxCapacity);
    v("_productionSpeed", _productionSpeed);
    v("_maxProductionSpeed", _maxProductionSpeed);
    v("_minProductionSpeed", _minProductionSpeed);
    _dirt.VisitBar(v);
    v("_batterys", _batterys);
    v("_movedBatteryStartPoint", _movedBatteryStartPoint, platform::Required);
    v("_movedBattery", _movedBattery, platform::Required);
    v("_moveDuration", _moveDuration);
    v("_moveYPower", _moveYPower);
    v("_dustRenderers", _dustRenderers);
    _dirt.VisitSettings(v);
    _buildSite.VisitFields(v);
    _buildSite.VisitCost(v);
  }

  void Construct(ResourceController* resourceController, LevelController* levelController) {
    _levelController = levelController;
    _buildSite.SetResourceController(resourceController);
    _buildSite.SetKeys(levelController);
  }

  // Seconds per battery now: slower with dirt, faster with each clean built panel, and never
  // below the plant's shortest interval.
  float CurrentPoductionSpeed() const;
  int Capacity() const { return _currentCapacity; }
  void SetCapacity(int value);
  int MaxCapacity() const { return _maxCapacity; }
  // The battery a carrier should take next (the last shown slot); the stock is not changed.
  bool Unload(platform::Transform*& slot);

  virtual void Init(bool isFirst);
  virtual void SetCost(int cost, bool smooth);
  virtual void Pause() { _isPaused = true; }
  virtual void Resume() { _isPaused = false; }
  virtual void Stop() { _production.Stop(); }
  virtual void DoProductionAnimation();
  // The name of the plant's picture in the interface.
  virtual std::string Icon() const { return "icon_solar_field"; }

  void StartTutorial();
  void EndTutorial();

  // Build site: the missing amount, part payments, building.
  int Cost() const { return _buildSite.Missing(); }
  int Price() const { return _buildSite.Price(); }
  bool IsBuilded() const { return _buildSite.IsBuilded(); }
  // Built and paid, with its build animation still running.
  bool IsBuilding() const { return _isBuilding; }
  TriggerZone* Zone() const { return _buildSite.Zone(); }
  bool IsOpenForPayment() const { return _buildSite.IsOpenForPayment(); }
  platform::Transform* Helpers() const { return _helpersPoint; }
  void DoContribution(int value) { _buildSite.DoContribution(value); }
  bool CanBuild() const { return _buildSite.CanBuild(); }
  // Builds at once (the coins are paid and saved) and returns what the caller runs once its coin
  // flight has landed; none when already built.
  std::function<void()> Build();
  // Makes the site payable; true when it was closed and is open now.
  bool OpenTriggerZone() { return _buildSite.OpenTriggerZone(); }

  // IContaminable.
  void StartClear() override;
  bool Clear() override;
  void EndClear() override;
  float DirtyValue() const override { return _dirt.Value(); }
  platform::Transform* RepairerPoint() const override {
    return _body ? &_body->Transform() : nullptr;
  }

  bool IsPaused() const { return _isPaused; }
  bool IsTutorial() const { return _isTutorial; }
  // The plant's extra panels; null when it has none.
  AdditionalPanelsController* AdditionalPanels() const { return _additionalPanelsConroller; }

  platform::Event<> OnBuilded;
  platform::Event<> OnCleaningComplete;

 protected:
  virtual void Activate();
  virtual platform::Routine Production(float startValue);

 private:
  void FirstBuildCallback();
  void SecondBuildCallback();
  void ApplyDust(float opacity);

  platform::SceneObject* _body = nullptr;
  platform::Transform* _helpersPoint = nullptr;
  AdditionalPanelsController* _additionalPanelsConroller = nullptr;
  platform::SceneObject* _stock = nullptr;
  int _maxCapacity = 5;
  float _productionSpeed = 2.0f;
  float _maxProductionSpeed = 6.0f;
  // The shortest interval, whatever the panels take off: production never hangs on the frame
  // rate.
  float _minProductionSpeed = 0.25f;
  std::vector<platform::Transform*> _batterys;
  platform::Transform* _movedBatteryStartPoint = nullptr;
  platform::Transform* _movedBattery = nullptr;
  float _moveDuration = 0.4f;
  float _moveYPower = 1.0f;
  std::vector<platform::Renderer*> _dustRenderers;
  BuildSite _buildSite{*this, 10};
  Dirt _dirt{*this, [this](float opacity) { ApplyDust(opacity); }};
  LevelController* _levelController = nullptr;
  platform::RoutineHandle _production;
  int _currentCapacity = 0;
  bool _isBuilding = false;
  bool _isPaused = false;
  bool _isTutorial = false;
};
