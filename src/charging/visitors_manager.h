#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/data/settings_asset.h"

class CashRegisterController;
class RefuelingController;
class RefuelingManager;
class VisitorBehaviour;

// Keeps the pool of visitors and answers the stations: a station that asks for a car gets its
// waiting queue car or a visitor from the pool; every started charge queues the next car; every
// finished charge sends that car's driver to the cash register. Visitors are never destroyed: a
// finished one goes inactive and is reused.
class VisitorsManager : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_visitorTemplate", _visitorTemplate, platform::Required);
    v("_spawnPoint", _spawnPoint, platform::Required);
  }

  void Construct(RefuelingManager* refuelingManager,
                 CashRegisterController* cashRegisterController) {
    _refuelingManager = refuelingManager;
    _cashRegisterController = cashRegisterController;
  }

  // An idle visitor, or a new one made from the template, placed at the spawn point and active.
  // Null only when the template makes no visitor (reported as bad data).
  VisitorBehaviour* GetVisitor();
  // Every visitor made so far, in creation order; idle ones are inactive.
  const std::vector<VisitorBehaviour*>& VisitorsPool() const;

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

 private:
  void OnPlaceVacated(RefuelingController* station);
  void OnRefuelingStart(RefuelingController* station);
  void OnRefuelingEnd(RefuelingController* station);

  platform::TemplateRef _visitorTemplate;
  platform::Transform* _spawnPoint = nullptr;
  // None until the first visitor is asked for.
  std::optional<std::vector<VisitorBehaviour*>> _visitorsPool;
  RefuelingManager* _refuelingManager = nullptr;
  CashRegisterController* _cashRegisterController = nullptr;
  std::vector<platform::Subscription> _subscriptions;
};
