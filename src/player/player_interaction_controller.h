#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "charging/i_cashier_staff.h"
#include "platform/core/component.h"
#include "player/player_effects_controller.h"
#include "production/resource_controller.h"
#include "production/trigger_zone.h"

class AdditionalPowerPlant;
class BasePowerPlant;
class PlayerBaggageController;
class RefuelingController;
class StorageController;

// What the player does by walking: entering, standing in and leaving the trigger zones of the
// level. A zone's owner (its TriggerZone's ReturningGO) is tested for site components in a fixed
// order and the first match decides; a volume without a TriggerZone, or an owner that matches
// none, is ignored.
//   entering: power plant, storage, charging station, shop (built: opens the shop panel),
//             additional panel;
//   staying:  power plant, cash register, additional panel;
//   leaving:  power plant, cash register, additional panel.
// An unbuilt site takes, once per entry, either its whole missing amount (and is built once five
// coins have flown to it) or the player's whole balance.
class PlayerInteractionController : public platform::Component {
 public:
  // The coins that fly to a site at every payment, whatever its amount.
  static constexpr int kPaymentCoins = 5;

  template <class V>
  void VisitFields(V& v) {
    v("_serviceDuration", _serviceDuration);
  }

  // The staff's manager, known as the owner of the cashier: while the cashier is hired the
  // player no longer serves at the register.
  void Construct(ICashierStaff* helpersManager, ResourceController* resourceController) {
    _helpersManager = helpersManager;
    _resourceController = resourceController;
  }

  // The plant whose zone the player last entered, the one being cleaned; null when none.
  BasePowerPlant* PowerPlant() const { return _powerPlant; }
  // The additional panel whose zone the player last entered; null when none or once left built.
  AdditionalPowerPlant* AdditionalPanel() const { return _additionalPowerPlant; }

  void OnEnabled() override;
  void OnDisabled() override { _coinsChanged.Reset(); }
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerLeave(platform::Collider& other) override;

 private:
  static platform::SceneObject* OwnerOf(const platform::Collider& zone,
                                        TriggerZone** trigger = nullptr);
  void EnterPowerPlant(BasePowerPlant& plant, const TriggerZone& zone);
  void EnterStorage(StorageController& storage);
  void StayInPowerPlant(BasePowerPlant& plant);
  void LeavePowerPlant(BasePowerPlant& plant);
  void LoadIfRoom(BasePowerPlant& plant);
  void EnterAdditionalPanel(AdditionalPowerPlant& panel, const TriggerZone& zone);
  void StayInAdditionalPanel(AdditionalPowerPlant& panel);
  void LeaveAdditionalPanel(AdditionalPowerPlant& panel);

  // Pays into an unbuilt site of any kind with the build-site operations.
  template <class Site>
  void PurchaseSequence(Site& site, const TriggerZone& zone) {
    const glm::vec3 position = zone.Transform().Position();
    if (site.CanBuild()) {
      PayWithCoinFlight(position, site.Build());
    } else if (const int coins = _resourceController->Coins(); coins > 0) {
      PayWithCoinFlight(position, nullptr);
      site.DoContribution(coins);
      _resourceController->SetCoins(0);
    }
  }
  // Flies the payment's coins to the site, then runs the callback.
  void PayWithCoinFlight(const glm::vec3& position, std::function<void()> callback);

  bool CashierHired() const;
  // Pushes what the balance's last change was to the player: coins in, or a payment or, while
  // the shop panel is up, a purchase.
  void ReportCoins();

  float _serviceDuration = 2.0f;
  RefuelingController* _refuelingController = nullptr;
  PlayerBaggageController* _playerBaggageController = nullptr;
  BasePowerPlant* _powerPlant = nullptr;
  AdditionalPowerPlant* _additionalPowerPlant = nullptr;
  ICashierStaff* _helpersManager = nullptr;
  ResourceController* _resourceController = nullptr;
  PlayerEffectsController* _playerEffectsController = nullptr;
  platform::Subscription _coinsChanged;
};
