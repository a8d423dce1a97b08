/*
 * Moves batteries from a plant to the slots on a carrier's back and on to an end point, with the
 * carrier supplying parts, flights and timing. Load and HandOver are coroutines that start one
 * flight, then sleep for the gap, so flights may overlap. A slot's active flag is both its picture
 * and its reservation, while the count is kept apart, raised in a load's start callback and
 * lowered by Take. HandOver flies just the slots it is given, so Take has to come first.
 */
#include "player/carry_stack.h"

#include <algorithm>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "production/base_power_plant.h"

namespace {

void SetShown(platform::Transform* transform, bool shown) {
  if (transform) transform->Object().SetActive(shown);
}

// A carry slot's battery model.
platform::Transform* BatteryModelOf(platform::Transform* slot) {
  if (!slot || slot->Object().Children().empty()) return nullptr;
  return &slot->Object().Children().front()->Transform();
}

}  // namespace

bool CarryStack::HasSlots() const {
  // FreeSlot dereferences the entries and falls back on the last one, so it relies on this check
  // having held.
  return !_baggage.empty() &&
         std::find(_baggage.begin(), _baggage.end(), nullptr) == _baggage.end();
}

void CarryStack::Empty() {
  _currentCapacity = 0;
  for (platform::Transform* slot : _baggage) SetShown(slot, false);
}

platform::Transform* CarryStack::FreeSlot() const {
  for (platform::Transform* slot : _baggage)
    if (!slot->Object().ActiveSelf()) return slot;
  return _baggage.back();
}

platform::Routine CarryStack::Load(BasePowerPlant* plant) {
  const std::weak_ptr<void> plantAlive = plant->Lifetime();
  while (true) {
    platform::Transform* slot = nullptr;
    // The lifetime is tested first, because the plant may be destroyed during the gap and must not
    // be called then. With a limit of 2 and 2 carried, the load ends here even if the plant has
    // stock left.
    if (plantAlive.expired() || !plant->Unload(slot) ||
        _currentCapacity >= _carrier->CarryLimit()) {
      _carrier->OnLoadEnded();
      co_return;
    }
    platform::Transform* part = _carrier->FlyingBattery();
    platform::Transform* target = FreeSlot();
    auto start = [this, part, slot, target, plant, plantAlive] {
      // Under the same parent, the slot's local position and rotation put the part right where the
      // plant's battery is.
      part->Object().SetParent(slot->Object().Parent(), false);
      part->SetLocalRotation(slot->LocalRotation());
      part->SetLocalPosition(slot->LocalPosition());
      part->Object().SetActive(true);
      // The slot is reserved while its battery flies.
      SetShown(BatteryModelOf(target), false);
      SetShown(target, true);
      if (!plantAlive.expired()) plant->SetCapacity(plant->Capacity() - 1);
      _currentCapacity += 1;
      _carrier->OnPickedUp();
    };
    auto end = [this, part, target] {
      SetShown(BatteryModelOf(target), true);
      part->Object().SetActive(false);
      part->Object().SetParent(&_owner->Object(), false);
    };
    _carrier->Fly(part, slot, target, std::move(start), std::move(end));
    co_await platform::Seconds(_carrier->FlightGap());
  }
}

int CarryStack::Take(int count, std::vector<platform::Transform*>& slots) {
  slots.clear();
  // The smaller number wins: asked for 5 with 3 carried, it takes 3. A count of zero or less takes
  // none.
  const int wanted = std::min(count, _currentCapacity);
  for (auto it = _baggage.rbegin();
       it != _baggage.rend() && static_cast<int>(slots.size()) < wanted; ++it) {
    if (!(*it)->Object().ActiveSelf()) continue;
    _currentCapacity -= 1;
    slots.push_back(*it);
  }
  return static_cast<int>(slots.size());
}

platform::Routine CarryStack::HandOver(std::vector<platform::Transform*> slots,
                                       platform::Transform* endPoint,
                                       std::function<void()> landed) {
  for (platform::Transform* slot : slots) {
    platform::Transform* part = _carrier->FlyingBattery();
    auto start = [part, slot, endPoint] {
      part->SetPosition(slot->Position());
      part->SetRotation(slot->Rotation());
      part->Object().SetParent(&endPoint->Object(), true);
      part->Object().SetActive(true);
      SetShown(slot, false);
    };
    auto end = [this, part, landed] {
      part->Object().SetParent(&_owner->Object(), true);
      part->Object().SetActive(false);
      if (landed) landed();
    };
    _carrier->Fly(part, slot, endPoint, std::move(start), std::move(end));
    co_await platform::Seconds(_carrier->FlightGap());
    _carrier->OnHandedOne();
  }
  // Reached for an empty list too, then without any wait.
  _carrier->OnHandedOver();
}
