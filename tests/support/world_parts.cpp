/*
 * Answers questions about a built test world from the pointers its part structs already hold.
 * Labels and bars are reached as the parent of the text or fill inside them, and zones through
 * their transform or active flag. Nothing is cached or checked for null, so a part must be filled
 * in before its accessors are called, and each call reads the scene as it stands then.
 */
#include "support/world_parts.h"

#include "platform/core/scene_object.h"
#include "platform/view/ui.h"
#include "player/flying_item_pool.h"
#include "player/player_effects_controller.h"
#include "production/trigger_zone.h"

namespace test_support {

namespace {

// Works on a container of pointers whose elements offer Object(), so transform slots and the
// effects' pooled items can share it. An empty container gives 0.
template <class Items>
int CountActive(const Items& items) {
  int active = 0;
  for (const auto* item : items) active += item->Object().ActiveSelf() ? 1 : 0;
  return active;
}

}  // namespace

platform::SceneObject* PanelParts::CostLabel() const { return costText->Object().Parent(); }
platform::SceneObject* PanelParts::ClearingBar() const { return clearingFill->Object().Parent(); }
glm::vec3 PanelParts::ZoneCenter() const { return zone->Transform().Position(); }
bool PanelParts::ZoneShown() const { return zone->Object().ActiveSelf(); }

platform::SceneObject* PlantParts::CostLabel() const { return costText->Object().Parent(); }
platform::SceneObject* PlantParts::ClearingBar() const { return clearingFill->Object().Parent(); }
glm::vec3 PlantParts::ZoneCenter() const { return zone->Transform().Position(); }
int PlantParts::ShownSlots() const { return CountActive(slots); }

glm::vec3 StorageParts::ZoneCenter() const { return zone->Transform().Position(); }

platform::SceneObject* StationParts::Label() const { return costText->Object().Parent(); }
platform::SceneObject* StationParts::ProgressBar() const { return progress->Object().Parent(); }
bool StationParts::ZoneShown() const { return zone->Object().ActiveSelf(); }

glm::vec3 RegisterParts::ZoneCenter() const { return zone->Transform().Position(); }

// The list holds scene objects directly, so the flag is read without the Object() step that
// CountActive takes.
int RegisterParts::ShownModels() const {
  int shown = 0;
  for (const platform::SceneObject* model : models) shown += model->ActiveSelf() ? 1 : 0;
  return shown;
}

int HelperParts::ShownSlots() const { return CountActive(slots); }

int PlayerParts::ShownCarrySlots() const { return CountActive(carrySlots); }
int PlayerParts::FlyingBatteries() const { return CountActive(effects->BattareysPool().Items()); }
int PlayerParts::FlyingCoins() const { return CountActive(effects->MoneyPool().Items()); }

}  // namespace test_support
