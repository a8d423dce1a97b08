/*
 * Turns a Layout into the farm of a test scene: the level controller on an object of its own, then
 * a "Farm" root that holds the ground, storage, plants and, where the layout has them, the
 * charging and staff parts. BuildFarm drives the order and gathers pointers to what it makes in
 * FarmParts, which it passes on to the charging and staff builders to fill further. AddZone is
 * kept outside the unnamed namespace so that other builders can share it. The farm's own bindings
 * are made after everything is built.
 */
#include <cstddef>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/view/ui.h"
#include "production/base_power_plant.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/trigger_zone.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"
#include "support/set_field.h"
#include "support/world_builders.h"

namespace test_support {

namespace {

// The farm's rows, as its scene has them: every other plant on the left, the rest on the right,
// 8 m between rows.
glm::vec3 RowPosition(std::size_t index) {
  // Integer division puts both plants of a pair in one row: index 0 is at (-8, 0, 6), index 1 at
  // (8, 0, 6) and index 2 at (-8, 0, 14).
  const float side = index % 2 == 0 ? -8.0f : 8.0f;
  return {side, 0.0f, 6.0f + 8.0f * static_cast<float>(index / 2)};
}

void BuildGround(platform::SceneObject& farmRoot, const GroundSetup& setup) {
  auto* surface = farmRoot.CreateChild("Ground")->AddComponent<platform::NavMeshSurface>();
  surface->ground.push_back({setup.min, setup.max});
  surface->cellSize = setup.cellSize;
}

StorageParts BuildStorage(platform::SceneObject& farmRoot, const StorageSetup& setup) {
  StorageParts parts;
  platform::SceneObject* object = farmRoot.CreateChild("Storage");
  object->Transform().SetLocalPosition(setup.position);
  // The storage takes its dependencies through Costruct, so it is added with that method named,
  // unlike the components added plainly here.
  parts.controller = object->AddComponentInjectedBy<StorageController>(&StorageController::Costruct);
  platform::SceneObject* label = object->CreateChild("Label");
  parts.fill = label->CreateChild("Fill")->AddComponent<platform::UIImage>();
  parts.text = label->CreateChild("CapacityText")->AddComponent<platform::UIText>();
  parts.target = &object->CreateChild("TargetPoint")->Transform();
  parts.target->SetLocalPosition({0.0f, 2.0f, 0.0f});
  // AddZone hands the marker back through a reference, so a variable is needed even though the
  // storage has no use for it.
  platform::Transform* marker = nullptr;
  parts.zone = AddZone(*object, marker);
  StorageController& storage = *parts.controller;
  SetField(storage, "_heplersPoint", &object->CreateChild("HelpersPoint")->Transform());
  SetField(storage, "_batterysTargetPoint", parts.target);
  SetField(storage, "_maxCapacity", setup.maxCapacity);
  SetField(storage, "_filledImage", parts.fill);
  SetField(storage, "_capacityText", parts.text);
  return parts;
}

}  // namespace

// Gives a site its zone, 2 along negative z from the site's origin, and returns it. The marker
// argument is output only: whatever it pointed to before is replaced by the new marker's
// transform.
TriggerZone* AddZone(platform::SceneObject& site, platform::Transform*& marker) {
  platform::SceneObject* zoneObject = site.CreateChild("Zone");
  zoneObject->Transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
  platform::SceneObject* markerObject = zoneObject->CreateChild("Marker");
  markerObject->Transform().SetLocalScale(kMarkerScale);
  marker = &markerObject->Transform();
  auto* zone = zoneObject->AddComponent<TriggerZone>();
  SetField(*zone, "_returningGO", &site);
  SetField(*zone, "_body", marker);
  auto* volume = zoneObject->AddComponent<platform::Collider>();
  volume->SetBox({2.0f, 2.0f, 2.0f}, {0.0f, 1.0f, 0.0f});
  volume->isTrigger = true;
  return zone;
}

FarmParts BuildFarm(platform::Scene& scene, const Layout& layout, FarmAssets& assets) {
  FarmParts farm;
  farm.levelController = scene.CreateObject(World::kLevelName)->AddComponent<LevelController>();
  // The controller keeps a pointer to the keys, not a copy, so the assets must outlive the scene.
  SetField(*farm.levelController, "_keys", &assets.keys);

  platform::SceneObject* farmRoot = scene.CreateObject("Farm");
  if (layout.ground) BuildGround(*farmRoot, *layout.ground);
  farm.storage = BuildStorage(*farmRoot, layout.storage);

  platform::SceneObject* plantsObject = farmRoot->CreateChild("PowerPlants");
  // Plants are built under this object even when the layout has no manager; farm.plantsManager
  // then stays null, which the binding below checks.
  if (layout.plantsManager) {
    farm.plantsManager = plantsObject->AddComponent<PowerPlantsManager>();
    SetField(*farm.plantsManager, "_baseCost", layout.plantsManager->baseCost);
    SetField(*farm.plantsManager, "_increaseCostPerStep",
             layout.plantsManager->increaseCostPerStep);
  }
  for (std::size_t i = 0; i < layout.plants.size(); ++i) {
    const PlantSetup& setup = layout.plants[i];
    // A plant with a position of its own still uses up its index. If the second of three is placed
    // by hand, the third stays at (-8, 0, 14) and does not move up into the gap.
    farm.plants.push_back(
        BuildPlant(*plantsObject, setup, setup.position.value_or(RowPosition(i)), assets));
  }
  if (layout.charging) BuildCharging(scene, *farmRoot, *layout.charging, assets, farm);
  if (layout.staff) BuildStaff(scene, *farmRoot, *layout.staff, farm);

  // A failed binding marks the test as failed, yet the farm is still returned. By now the charging
  // part has made its own bindings.
  EXPECT_TRUE(scene.Container().Bind(farm.levelController));
  EXPECT_TRUE(scene.Container().Bind(farm.storage.controller));
  if (farm.plantsManager) {
    EXPECT_TRUE(scene.Container().Bind(farm.plantsManager));
  }
  return farm;
}

}  // namespace test_support
