/*
 * Turns plain game state into a list of happenings. Look reads the controllers it finds, passing
 * numbers through Change and per-object flags through Turned. Both store the new value as they
 * compare, so a change is reported by one Look only, and a caller that drops the result loses it.
 */
#include "app/window/feedback_watcher.h"

#include "charging/refueling_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "player/player_baggage_controller.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shop/shop_panel_behaviour.h"

namespace {

constexpr int kBuiltSlot = 0, kChargingSlot = 1;

glm::vec3 At(const platform::Component& c, float above = 0.0f) {
  return c.Transform().Position() + glm::vec3(0.0f, above, 0.0f);
}

// A number that changed since the last look: its new value replaces the old one.
int Change(std::optional<int>& known, int now) {
  // The first value seen gives 0, so a controller that turns up later reports nothing at first.
  // While one is missing its last value stays, and the difference shows when it is back.
  const int change = known ? now - *known : 0;
  known = now;
  return change;
}

}  // namespace

int FeedbackWatcher::Turned(const platform::SceneObject& object, int slot, bool value) {
  // An entry already there is left as it was, so its old value can still be compared below.
  auto [it, added] = _flags.try_emplace({&object, slot}, Known{value, object.Lifetime()});
  // A new object, or another one made where a destroyed one was, is only learnt.
  if (added || it->second.lifetime.expired()) {
    it->second = {value, object.Lifetime()};
    return 0;
  }
  const bool was = it->second.value;
  it->second.value = value;
  return was == value ? 0 : (value ? 1 : -1);
}

std::vector<HappeningAt> FeedbackWatcher::Look(const platform::Engine& engine) {
  std::vector<HappeningAt> out;
  const auto* baggage = engine.FindFirstActive<PlayerBaggageController>();
  const auto* storage = engine.FindFirstActive<StorageController>();
  const auto* resources = engine.FindFirstActive<ResourceController>();
  const bool first = !_started;
  _started = true;

  if (baggage) {
    const int change = Change(_carried, baggage->Capacity());
    // Only a growing load counts; a falling one is stored without a happening.
    if (change > 0) out.push_back({Happening::Pickup, At(*baggage, 1.6f), &baggage->Object()});
  }
  if (storage) {
    const int change = Change(_stored, storage->CurrentCapacity());
    if (change > 0) out.push_back({Happening::Unload, At(*storage, 2.6f), &storage->Object()});
  }
  const auto* shop = engine.FindFirstActive<ShopPanelBehaviour>();
  // Settled before the coins are compared, because an open panel is what tells a Purchase from a
  // Payment.
  const bool shopShown = shop && shop->IsShown();
  if (shopShown && !_shopShown) out.push_back({Happening::ShopOpened, At(*shop), nullptr});
  _shopShown = shopShown;
  if (resources) {
    // Only the net change between two looks shows: 10 coins gained and 10 spent in between report
    // nothing.
    const int change = Change(_coins, resources->Coins());
    const glm::vec3 where = baggage ? At(*baggage, 2.0f) : glm::vec3(0.0f);
    const platform::SceneObject* who = baggage ? &baggage->Object() : nullptr;
    if (change > 0) out.push_back({Happening::Coins, where, who});
    if (change < 0) out.push_back({shopShown ? Happening::Purchase : Happening::Payment, where, who});
  }
  for (const auto* plant : engine.FindAll<BasePowerPlant>())
    if (Turned(plant->Object(), kBuiltSlot, plant->IsBuilded()) > 0)
      out.push_back({Happening::Built, At(*plant), &plant->Object()});
  for (const auto* station : engine.FindAll<RefuelingController>()) {
    // A station has two flags, kept apart by slot so that neither overwrites the other.
    if (Turned(station->Object(), kBuiltSlot, station->IsBuilded()) > 0)
      out.push_back({Happening::Built, At(*station), &station->Object()});
    // Kept in a variable because Turned stores the value: a second call for the other direction
    // would return 0.
    const int charging = Turned(station->Object(), kChargingSlot, station->IsRefueling());
    if (charging > 0) out.push_back({Happening::CarArrived, At(*station), &station->Object()});
    if (charging < 0) out.push_back({Happening::CarLeft, At(*station), &station->Object()});
  }
  // Forget what no longer exists, so the table does not grow over a long run.
  std::erase_if(_flags, [](const auto& entry) { return entry.second.lifetime.expired(); });
  // Cleared only here, after every value has been stored. A shop panel already up at the first
  // look would otherwise count as just opened.
  if (first) out.clear();
  return out;
}
