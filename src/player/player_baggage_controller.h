#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "player/carry_stack.h"
#include "shop/levelled_upgrade.h"

class BasePowerPlant;
class PlayerEffectsController;

// The batteries the player carries, in a stack of carry slots on the back. It loads batteries
// one by one from a power plant's stock and hands them over to the storage, announces how many
// are carried, shows a notice while the stack is full, and is a shop entry: each upgrade raises
// the carry limit by one, up to a ceiling, the limit being the entry's level. The limit is
// saved; the load is not. An upgrade does not touch the full notice.
class PlayerBaggageController : public platform::Component,
                                public LevelledUpgrade,
                                private CarryStack::Carrier {
 public:
  PlayerBaggageController()
      : LevelledUpgrade(*this, &PreferenceKeys::CapacityKey,
                        {.upgradeName = "YOUR CAPACITY",
                         .level = 2,
                         .maxLevel = 4,
                         .baseCost = 0,
                         .increaseCostByLevel = 0}) {}

  template <class V>
  void VisitFields(V& v) {
    _stack.VisitFields(v);
    VisitLevel(v, "_currentMaxCapacity");
    VisitMaxLevel(v, "_maxCapacity");
    VisitOffer(v);
    v("_maxNotification", _maxNotification, platform::Required);
  }

  // Batteries carried now.
  int Capacity() const { return _stack.Capacity(); }
  // The carry limit now.
  int CurrentMaxCapacity() const { return CurrentLevel(); }
  // Free room: the limit less what is carried.
  int GetMaxLoadCount() const { return CurrentMaxCapacity() - Capacity(); }

  // Starts taking batteries from the plant, one every NextBattareyMoveOffset seconds, until it
  // has none shown or the stack is full, wherever the player goes meanwhile. Nothing when a load
  // from that plant already runs.
  void Load(BasePowerPlant* basePowerPlant);
  // Hands over up to count batteries, top first, flying to endPoint, running `landed` (if any)
  // as each lands; returns how many. The count drops at once; the announcement comes after the
  // last flight has started.
  int Unload(int count, platform::Transform* endPoint, std::function<void()> landed = {});

  // The number carried, after each battery picked up and once after each unload.
  platform::Event<int> OnCapacityChanged;

  const std::vector<platform::Transform*>& Slots() const { return _stack.Slots(); }
  BasePowerPlant* LoadingFrom() const { return _powerPlant; }

  void OnEnabled() override;

 private:
  void ShowMaxNotification(bool shown);

  // CarryStack::Carrier: the player's batteries fly on its effects.
  int CarryLimit() const override { return CurrentMaxCapacity(); }
  platform::Transform* FlyingBattery() override;
  void Fly(platform::Transform* part, platform::Transform* from, platform::Transform* to,
           std::function<void()> onStart, std::function<void()> onEnd) override;
  float FlightGap() const override;
  void OnPickedUp() override;
  void OnLoadEnded() override { _powerPlant = nullptr; }
  void OnHandedOver() override { OnCapacityChanged.Raise(Capacity()); }

  CarryStack _stack{*this, *this};
  platform::SceneObject* _maxNotification = nullptr;
  PlayerEffectsController* _playerEffectsController = nullptr;
  BasePowerPlant* _powerPlant = nullptr;
};
