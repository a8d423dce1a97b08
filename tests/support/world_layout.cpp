/*
 * Ready-made layouts that tests start from and then adjust. Each begins with the defaults of
 * Layout and switches on the optional parts it needs.
 */
#include "support/world_layout.h"

#include <utility>

namespace test_support {

std::vector<PlantSetup> ThreePlants() {
  return {{.name = "SolarField1", .kind = PlantKind::SolarField},
          {.name = "Windmill1", .kind = PlantKind::Windmill},
          {.name = "SolarField2", .kind = PlantKind::SolarField}};
}

// Both intervals are 1000 s, so dirt makes no difference to the pace and a test shorter than that
// sees no battery produced.
PlantSetup IdlePlant(std::string name, glm::vec3 position, bool built) {
  return {.name = std::move(name),
          .position = position,
          .productionSpeed = 1000.0f,
          .maxProductionSpeed = 1000.0f,
          .built = built};
}

Layout::Layout() : plants(ThreePlants()) {
  mud.OpacityName = "_dust";
  mud.MaterialOpacityCurve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.8f);
}

Layout ChargingFarm() {
  Layout layout;
  layout.hub.defaultCoins = 0;
  layout.charging = ChargingSetup();
  layout.ground = GroundSetup();
  return layout;
}

// Starts from the charging farm because the staff needs its cashier, which ChargingSetup includes
// by default.
Layout StaffFarm() {
  Layout layout = ChargingFarm();
  layout.staff = StaffSetup();
  return layout;
}

Layout PlayerFarm(std::vector<PlantSetup> plants) {
  Layout layout;
  layout.plants = std::move(plants);
  // A layout has a plants manager by default, so it must be removed for the plants' own built and
  // price values to count.
  layout.plantsManager.reset();
  layout.player = PlayerSetup();
  layout.ground = GroundSetup();
  layout.mud.Delay = 0.0f;
  layout.mud.DirtyingDuration = 1.0f;
  layout.mud.ClearingDuration = 2.0f;
  layout.moveSettings.Speed = 6.0f;
  layout.moveSettings.AccelerationDuration = 0.3f;
  layout.moveSettings.DecelerationDuration = 0.3f;
  return layout;
}

}  // namespace test_support
