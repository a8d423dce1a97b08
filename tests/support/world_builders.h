#pragma once

// How the world builds its scenes; for the world's own files only.

#include <functional>

#include "support/world.h"

namespace test_support {

// The hub's services, bound as the start-up installer binds them.
HubParts BuildHub(platform::Scene& scene, const HubSetup& setup,
                  const std::function<void(platform::SceneObject&)>& beforeServices);

// The level scene: the level controller, the storage, the plants and what else the layout asks
// for, with the level's own services bound as the level's installer binds them.
FarmParts BuildFarm(platform::Scene& scene, const Layout& layout, FarmAssets& assets);

// A site's zone: a 2 x 2 m box 2 m in front of it (towards -z), its marker lying in it.
TriggerZone* AddZone(platform::SceneObject& site, platform::Transform*& marker);

PlantParts BuildPlant(platform::SceneObject& parent, const PlantSetup& setup, glm::vec3 position,
                      FarmAssets& assets);

// The stations, the register, the visitors, the cashier and the register's worker, into `farm`.
void BuildCharging(platform::Scene& scene, platform::SceneObject& farmRoot,
                   const ChargingSetup& setup, FarmAssets& assets, FarmParts& farm);

// The staff's manager, its helpers, upgrades and repairer, into `farm` (which has the cashier), with
// the manager bound as the level's installer binds it.
void BuildStaff(platform::Scene& scene, platform::SceneObject& farmRoot, const StaffSetup& setup,
                FarmParts& farm);

PlayerParts BuildPlayer(platform::Scene& scene, const PlayerSetup& setup, FarmAssets& assets);

TutorialParts BuildTutorial(platform::Scene& scene);

}  // namespace test_support
