/*
 * Routes trigger contacts to the object that owns the touched zone, trying its components in a
 * fixed order, the first match winning. Entering a plant, station, shop or panel that isn't built
 * starts a purchase sequence; built plants and panels are cleaned while the player stays, and
 * plants also load the baggage. The plant and the panel last entered are remembered, and stay or
 * leave calls for another one are ignored. Apart from the zones, a subscription turns balance
 * changes into happenings.
 */
#include "player/player_interaction_controller.h"

#include "charging/cash_register_controller.h"
#include "charging/cashier_behaviour.h"
#include "charging/refueling_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"
#include "platform/physics/collider.h"
#include "player/player_baggage_controller.h"
#include "player/player_happenings.h"
#include "production/additional_power_plant.h"
#include "production/base_power_plant.h"
#include "production/storage_controller.h"
#include "shop/shop_behaviour.h"
#include "shop/shop_panel_behaviour.h"

void PlayerInteractionController::OnEnabled() {
  _playerBaggageController = platform::RequireOnObject<PlayerBaggageController>(
      *this, "PlayerInteractionController._playerBaggageController");
  _playerEffectsController = platform::RequireOnObject<PlayerEffectsController>(
      *this, "PlayerInteractionController._playerEffectsController");
  // The resource controller may be absent, and then no coin happening is pushed. ReportCoins uses
  // it unchecked, as it is called through this subscription.
  if (_resourceController)
    _coinsChanged = _resourceController->OnCoinsCountChanged.Subscribe([this] { ReportCoins(); });
}

void PlayerInteractionController::ReportCoins() {
  platform::HappeningQueue& happenings = Engine().Happenings();
  const long long change = _resourceController->LastChange();
  // Leaves before the scene is searched for the shop panel when nothing changed or nobody listens.
  if (change == 0 || !happenings.Listening()) return;
  std::string_view what = kCoinsHappening;
  // The sign tells income from spending: +5 is reported as coins, -5 as a purchase while an active
  // shop panel is shown and as a payment otherwise.
  if (change < 0) {
    const auto* shop = Engine().FindFirstActive<ShopPanelBehaviour>();
    what = shop && shop->IsShown() ? kPurchaseHappening : kPaymentHappening;
  }
  happenings.Push(what, Object());
}

platform::SceneObject* PlayerInteractionController::OwnerOf(const platform::Collider& zone,
                                                            TriggerZone** trigger) {
  // The collider's object need not be the building itself; its TriggerZone names the owner. A
  // collider without a zone and a zone without an owner both give null, and the callers then
  // ignore the contact.
  auto* found = zone.Object().GetComponent<TriggerZone>();
  if (trigger) *trigger = found;
  return found ? found->ReturningGO() : nullptr;
}

void PlayerInteractionController::OnTriggerEnter(platform::Collider& other) {
  TriggerZone* zone = nullptr;
  platform::SceneObject* owner = OwnerOf(other, &zone);
  if (!owner) return;
  if (auto* plant = owner->GetComponent<BasePowerPlant>()) {
    EnterPowerPlant(*plant, *zone);
  } else if (auto* storage = owner->GetComponent<StorageController>()) {
    EnterStorage(*storage);
  } else if (auto* station = owner->GetComponent<RefuelingController>()) {
    _refuelingController = station;
    if (!station->IsBuilded()) PurchaseSequence(*station, *zone);
  } else if (auto* shop = owner->GetComponent<ShopBehaviour>()) {
    if (shop->IsBuilded())
      shop->Open();
    else
      PurchaseSequence(*shop, *zone);
  } else if (auto* panel = owner->GetComponent<AdditionalPowerPlant>()) {
    EnterAdditionalPanel(*panel, *zone);
  }
}

bool PlayerInteractionController::CashierHired() const {
  // Asked on each stay at a register, so a cashier hired while the player stands there counts from
  // the next call.
  return _helpersManager->Cashier()->IsOpen();
}

void PlayerInteractionController::OnTriggerStay(platform::Collider& other) {
  platform::SceneObject* owner = OwnerOf(other);
  if (!owner) return;
  if (auto* plant = owner->GetComponent<BasePowerPlant>()) {
    StayInPowerPlant(*plant);
  } else if (auto* cashRegister = owner->GetComponent<CashRegisterController>()) {
    platform::Transform* from = cashRegister->OnPlayerStay(CashierHired(), _serviceDuration);
    // Null means no flight for this call; otherwise one coin stack flies from that point.
    if (from) _playerEffectsController->CollectMoney(from);
  } else if (auto* panel = owner->GetComponent<AdditionalPowerPlant>()) {
    StayInAdditionalPanel(*panel);
  }
}

void PlayerInteractionController::OnTriggerLeave(platform::Collider& other) {
  platform::SceneObject* owner = OwnerOf(other);
  if (!owner) return;
  if (auto* plant = owner->GetComponent<BasePowerPlant>()) {
    LeavePowerPlant(*plant);
  } else if (auto* cashRegister = owner->GetComponent<CashRegisterController>()) {
    std::vector<platform::Transform*> points = cashRegister->OnPlayerLeave();
    // The list is moved into the routine, which starts the flights over several frames and so has
    // to own it.
    StartRoutine(_playerEffectsController->CollectMoney(std::move(points)));
  } else if (auto* panel = owner->GetComponent<AdditionalPowerPlant>()) {
    LeaveAdditionalPanel(*panel);
  }
}

void PlayerInteractionController::PayWithCoinFlight(const glm::vec3& position,
                                                    std::function<void()> callback) {
  StartRoutine(
      _playerEffectsController->DoContribution(kPaymentCoins, position, std::move(callback)));
}

void PlayerInteractionController::LoadIfRoom(BasePowerPlant& plant) {
  // Room and stock are both needed: with a limit of 2 and 2 carried, or an empty plant, no routine
  // starts. Stay calls repeat the test, so loading resumes once both are there.
  if (_playerBaggageController->GetMaxLoadCount() > 0 && plant.Capacity() > 0)
    _playerBaggageController->Load(&plant);
}

void PlayerInteractionController::EnterPowerPlant(BasePowerPlant& plant, const TriggerZone& zone) {
  // Entering another plant ends the cleaning of the last one, even without leaving its zone.
  if (_powerPlant && _powerPlant->IsBuilded()) _powerPlant->EndClear();
  // Remembered even when unbuilt, so that a plant finished while the player stands in its zone
  // passes the test in StayInPowerPlant.
  _powerPlant = &plant;
  if (plant.IsBuilded()) {
    plant.StartClear();
    LoadIfRoom(plant);
  } else {
    PurchaseSequence(plant, zone);
  }
}

void PlayerInteractionController::EnterStorage(StorageController& storage) {
  const int room = storage.GetApplyedLoadCount();
  // Unload would hide the full notice and start a routine even with nothing to move, so it isn't
  // called then.
  if (room <= 0 || _playerBaggageController->Capacity() <= 0) return;
  // The storage counts the batteries at once and shows each as its flight lands.
  const int handedOver =
      _playerBaggageController->Unload(room, storage.TargetPoint(), storage.Landing());
  // Takes the number really handed over, not the room: with room for 5 and 3 carried, it is 3.
  storage.LoadInFlight(handedOver);
}

void PlayerInteractionController::StayInPowerPlant(BasePowerPlant& plant) {
  // Where two zones overlap, just the plant entered last is cleaned and loaded from.
  if (&plant != _powerPlant || !plant.IsBuilded()) return;
  plant.Clear();
  LoadIfRoom(plant);
}

void PlayerInteractionController::LeavePowerPlant(BasePowerPlant& plant) {
  // After walking from plant A into B, leaving A does nothing here: its cleaning ended on entering
  // B, and B must stay remembered.
  if (&plant != _powerPlant || !plant.IsBuilded()) return;
  plant.EndClear();
  _powerPlant = nullptr;
}

void PlayerInteractionController::EnterAdditionalPanel(AdditionalPowerPlant& panel,
                                                       const TriggerZone& zone) {
  // Entering another panel ends the cleaning of the last one, even without leaving its zone.
  if (_additionalPowerPlant && _additionalPowerPlant->IsBuilded())
    _additionalPowerPlant->EndClear();
  // Kept apart from the plant's pointer, so entering a panel doesn't end the cleaning of a plant.
  _additionalPowerPlant = &panel;
  if (panel.IsBuilded())
    panel.StartClear();
  else
    PurchaseSequence(panel, zone);
}

void PlayerInteractionController::StayInAdditionalPanel(AdditionalPowerPlant& panel) {
  // The built test is made on every call, so cleaning begins as soon as a panel is finished around
  // the player.
  if (&panel == _additionalPowerPlant && panel.IsBuilded()) panel.Clear();
}

void PlayerInteractionController::LeaveAdditionalPanel(AdditionalPowerPlant& panel) {
  // A panel left unbuilt stays remembered.
  if (&panel != _additionalPowerPlant || !panel.IsBuilded()) return;
  panel.EndClear();
  // Forgotten once its cleaning has ended, so entering the next panel doesn't end it a second
  // time.
  _additionalPowerPlant = nullptr;
}
