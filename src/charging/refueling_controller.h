#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/data/required.h"
#include "platform/motion/tween.h"
#include "platform/view/ui.h"
#include "production/build_site.h"

class LevelController;
class RefuelingManager;
class ResourceController;
class RoadSpline;

// One charging station: a build site on its own road, where a visitor's car stops to charge.
// A built, free station asks for a car; the car that reaches the charging point starts a charge
// of a fixed length shown on a progress fill; the station is free again only once that car's
// driver is back in the car. Its manager restores it, prices it and takes the energy.
class RefuelingController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_refuelingPoint", _refuelingPoint);
    v("_queuePoint", _queuePoint);
    v("_endPoint", _endPoint);
    v("_spline", _spline, platform::Required);
    v("_refuelingPregressImage", _refuelingPregressImage, platform::Required);
    v("_body", _body, platform::Required);
    v("_wires", _wires, platform::Required);
    _buildSite.VisitFields(v);
  }

  void Construct(ResourceController* resourceController) {
    _buildSite.SetResourceController(resourceController);
  }

  // Restores the station at level start. REQUIRES: the road's control points exist and lie in
  // the order queue < charging < end; otherwise the run stops with an error naming the field.
  void Init(RefuelingManager* refuelingManager, LevelController* levelController, bool isBuilded);

  // Control point indices on Spline().
  int RefuelingPoint() const { return _refuelingPoint; }
  int QueuePoint() const { return _queuePoint; }
  int EndPoint() const { return _endPoint; }
  TriggerZone* Zone() const { return _buildSite.Zone(); }
  bool IsOpenForPayment() const { return _buildSite.IsOpenForPayment(); }
  RoadSpline* Spline() const { return _spline; }

  // Build site: the missing amount, part payments, building.
  int Cost() const { return _buildSite.Missing(); }
  int Price() const { return _buildSite.Price(); }
  bool IsBuilded() const { return _buildSite.IsBuilded(); }
  bool CanBuild() const { return _buildSite.CanBuild(); }
  // None when built; otherwise Build(true): the callback the caller runs once its coins landed.
  std::function<void()> Build();
  std::function<void()> Build(bool smooth);
  void DoContribution(int value) { _buildSite.DoContribution(value); }
  virtual void SetCost(int cost, bool smooth);
  // Makes the station payable; true when it was closed and is open now.
  bool OpenTriggerZone() { return _buildSite.OpenTriggerZone(); }

  // No car is assigned and no charge runs.
  bool IsFree() const { return _isFree && !_refuelingTweener; }
  // Sets the assignment flag alone.
  void SetIsFree(bool value) { _isFree = value; }
  // A charge is playing or paused (not finished, not killed).
  bool IsRefueling() const { return _refuelingTweener && _refuelingTweener->IsActive(); }
  bool IsPaused() const { return _isPaused; }
  // The charge progress shown, 0..1.
  float RefuelingProgress() const;

  // Asks for a car, unless a charge runs.
  void Activate();
  // The car has stopped at the charging point. While paused the charge waits for the resume.
  void StartRefueling();
  // Ends a charge; the charge tween runs it when it completes.
  void EndRefuleing();
  // The driver is back in the car: the station is free and the dispatch runs again.
  void OnVisitorGoOut();

  void Pause();
  void Resume();
  // Kills the charge tween without completing it; the station stays taken.
  void Stop();

  platform::Event<RefuelingController*> OnBuilded;
  platform::Event<RefuelingController*> OnPlaceVacated;
  platform::Event<RefuelingController*> OnRefuelingStart;
  platform::Event<RefuelingController*> OnRefuelingEnd;

 private:
  // Reports a road whose control points cars cannot use (see Init).
  void CheckRoad() const;
  void ShowProgressHolder(bool shown);
  void SetProgress(float value);
  void FirstBuildCallback();
  void SecondBuildCallback();

  int _refuelingPoint = 2;
  int _queuePoint = 1;
  int _endPoint = 3;
  RoadSpline* _spline = nullptr;
  platform::UIImage* _refuelingPregressImage = nullptr;
  platform::SceneObject* _body = nullptr;
  platform::SceneObject* _wires = nullptr;
  BuildSite _buildSite{*this};
  RefuelingManager* _manager = nullptr;
  // Set while a charge runs. Killing the tween at level completion keeps it set, so the station
  // stays taken until the scene goes.
  std::optional<platform::Tween> _refuelingTweener;
  bool _isPaused = false;
  // A car stopped at the charger while paused: the charge starts on the resume, or the station
  // would stay taken for good.
  bool _chargeOnResume = false;
  bool _isFree = true;
};
