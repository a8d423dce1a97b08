/*
 * Connects the carry stack to the player: the stack decides what moves and when, and this
 * component supplies the limit, the parts and the flights. The load and hand-over routines run
 * here, the flights on the effects component. The stack reports back through the carrier calls,
 * which raise the capacity event, push the pickup happening and show the full notice.
 */
#include "player/player_baggage_controller.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/data/data_error.h"
#include "player/player_effects_controller.h"
#include "player/player_happenings.h"

void PlayerBaggageController::OnEnabled() {
  _playerEffectsController = platform::RequireOnObject<PlayerEffectsController>(
      *this, "PlayerBaggageController._playerEffectsController");
  if (!_stack.HasSlots())
    platform::ReportDataError(*this, "PlayerBaggageController._baggage",
                              "needs a carry slot in every entry");
  // The limit comes back first, since the notice below compares the emptied stack with it.
  RestoreLevel();
  _stack.Empty();
  ShowMaxNotification(!(Capacity() < CurrentMaxCapacity()));
}

void PlayerBaggageController::ShowMaxNotification(bool shown) {
  _maxNotification->SetActive(shown);
}

void PlayerBaggageController::Load(BasePowerPlant* basePowerPlant) {
  // _powerPlant holds the plant last asked until OnLoadEnded clears it, so calls repeated every
  // frame for that plant start no new routine.
  if (!basePowerPlant || basePowerPlant == _powerPlant) return;
  _powerPlant = basePowerPlant;
  StartRoutine(_stack.Load(basePowerPlant));
}

int PlayerBaggageController::Unload(int count, platform::Transform* endPoint,
                                    std::function<void()> landed) {
  std::vector<platform::Transform*> taken;
  _stack.Take(count, taken);
  ShowMaxNotification(false);
  // Read before the list is moved into the routine, after which its size can't be relied on.
  const int handed = static_cast<int>(taken.size());
  StartRoutine(_stack.HandOver(std::move(taken), endPoint, std::move(landed)));
  return handed;
}

platform::Transform* PlayerBaggageController::FlyingBattery() {
  return _playerEffectsController->GetBattareyPart();
}

void PlayerBaggageController::Fly(platform::Transform* part, platform::Transform* from,
                                  platform::Transform* to, std::function<void()> onStart,
                                  std::function<void()> onEnd) {
  _playerEffectsController->StartRoutine(_playerEffectsController->BattareyMoveRoutine(
      part, from, to, std::move(onStart), std::move(onEnd)));
}

float PlayerBaggageController::FlightGap() const {
  return _playerEffectsController->NextBattareyMoveOffset();
}

void PlayerBaggageController::OnPickedUp() {
  OnCapacityChanged.Raise(Capacity());
  Engine().Happenings().Push(kPickupHappening, Object());
  // The count climbs by one per battery, so with a limit of 2 the second pickup shows the notice.
  if (Capacity() == CurrentMaxCapacity()) ShowMaxNotification(true);
}
