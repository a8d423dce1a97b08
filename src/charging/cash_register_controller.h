#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/view/ui.h"

class HapticManager;
class ResourceController;
class VisitorBehaviour;

namespace Rodizirezar::Core {
class EffectsManager;
}

// Where the drivers of charged cars line up and pay. Whoever works the register (the player
// standing in its zone, or the hired cashier) serves the first driver in the queue; each served
// driver leaves one payment on a growing pile of cash models, which the player collects as coins,
// one by one while standing in the zone and the rest at once on leaving it. Payments waiting are
// not saved.
class CashRegisterController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_notificationImage", _notificationImage, platform::Required);
    v("_serviceFilledImage", _serviceFilledImage, platform::Required);
    v("_cashModelsParent", _cashModelsParent, platform::Required);
    v("_cashModels", _cashModels);
    v("_income", _income);
    v("_casherPoint", _casherPoint, platform::Required);
    v("_visitorPoint", _visitorPoint, platform::Required);
    v("_queuePoint", _queuePoint);
    v("_smoothsCoinsCollectSpeed", _smoothsCoinsCollectSpeed);
    v("_stool", _stool, platform::Required);
  }

  void Construct(Rodizirezar::Core::EffectsManager* effectsManager,
                 ResourceController* resourceController, HapticManager* hapticManager) {
    _effectsManager = effectsManager;
    _resourceController = resourceController;
    _hapticManager = hapticManager;
  }

  // Enqueues the driver and returns its place: the service place for the first, then the waiting
  // places in queue order. Whenever a served driver leaves, everyone behind moves up one place,
  // so a place is never given to two drivers while places last. With every waiting place given,
  // the last one is shared (and a warning is logged once).
  platform::Transform* GetPointInQueue(VisitorBehaviour* newVisitor);
  // Advances the service of the first driver by this frame's or physics step's time; a service
  // takes serviceTime seconds (0 or less: one driver per call). A driver not yet at the service
  // place is sent there first; one still walking is waited for.
  void DoService(float serviceTime);
  // Collects at most one waiting payment per _smoothsCoinsCollectSpeed seconds; returns the point
  // its coin flies from, or null.
  platform::Transform* SmoothIncomeCollect();
  // Collects every waiting payment at once; returns the points the coins fly from (the cash
  // models that were shown).
  std::vector<platform::Transform*> CollectIncome();

  // The player's part, once per physics step while the player stands in the zone: serves when no
  // cashier is hired, then collects. Returns the point one coin stack flies from, or null.
  platform::Transform* OnPlayerStay(bool cashierHired, float serviceDuration);
  // The player leaves the zone: everything still waiting is collected.
  std::vector<platform::Transform*> OnPlayerLeave() { return CollectIncome(); }

  platform::NavObstacle* Stool() const { return _stool; }
  platform::Transform* CashierPoint() const { return _casherPoint; }
  platform::Transform* VisitorPoint() const { return _visitorPoint; }
  const std::vector<platform::Transform*>& QueuePoints() const { return _queuePoint; }
  std::deque<VisitorBehaviour*>& VisitorsQueue() { return _visitorsQueue; }
  void SetVisitorsQueue(std::deque<VisitorBehaviour*> queue) { _visitorsQueue = std::move(queue); }
  int CashWaitCount() const { return _cashWaitCount; }
  int Income() const { return _income; }
  // The current service's progress, 0..1.
  float ServiceProgress() const;
  // Someone served within the last moment. While nobody does, the service bar keeps what was
  // spent but is drawn grey, so that it does not read as nearly done.
  bool BeingServed() const;

  // Authoring aids: the pile from the children of _cashModelsParent, and one more payment.
  void CollectCashModels();
  void AddWaitCoin();

  void OnEnabled() override;
  void OnAfterFrame() override;

 private:
  // The place of the driver at this position in the queue: the service place, then the waiting
  // places, the last one shared.
  platform::Transform* PlaceOf(std::size_t index) const;
  // Sends every driver whose place changed to its new one.
  void MoveQueueUp();
  void UpdatePile();
  void SetServiceFill(float value);
  void Pulse();

  platform::UIImage* _notificationImage = nullptr;
  platform::UIImage* _serviceFilledImage = nullptr;
  platform::Transform* _cashModelsParent = nullptr;
  std::vector<platform::SceneObject*> _cashModels;
  int _income = 10;
  platform::Transform* _casherPoint = nullptr;
  platform::Transform* _visitorPoint = nullptr;
  std::vector<platform::Transform*> _queuePoint;
  float _smoothsCoinsCollectSpeed = 1.0f;
  platform::NavObstacle* _stool = nullptr;
  HapticManager* _hapticManager = nullptr;
  ResourceController* _resourceController = nullptr;
  Rodizirezar::Core::EffectsManager* _effectsManager = nullptr;
  std::deque<VisitorBehaviour*> _visitorsQueue;
  int _cashWaitCount = 0;
  float _currentServiceTime = 0.0f;
  double _lastServedAt = -1.0e9;  // game time
  glm::vec4 _serviceColor{1.0f};  // the bar's own colour, shown while someone serves
  float _time = 0.0f;
  bool _warnedFullQueue = false;
};
