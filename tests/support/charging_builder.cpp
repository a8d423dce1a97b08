/*
 * Builds the charging side of a test farm in code: a row of stations, the register beyond the last
 * of them, the visitors' manager, a cashier if the setup asks for one, and a worker tied to the
 * register. BuildCharging is the entry; it calls one helper for each larger part and stores the
 * parts they return in FarmParts, where tests and later builders find them. SetField fills the
 * components' fields by name, as scene data would. The register is built before the worker, which
 * takes a pointer to it, and the container bindings come last.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charging/cash_register_controller.h"
#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "charging/road_spline.h"
#include "charging/visitors_manager.h"
#include "interface/effects_manager.h"
#include "interface/haptic_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/settings_asset.h"
#include "platform/motion/animator.h"
#include "platform/motion/spline.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/view/ui.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "production/trigger_zone.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"
#include "support/register_worker.h"
#include "support/set_field.h"
#include "support/world_builders.h"

namespace test_support {

namespace {

// The index counts from 0 but the name from 1, so index 0 gives "Station1" at the parent's origin
// and index 2 gives "Station3" two spacings along x. The station keeps a pointer to assets.build,
// so the assets must outlive the scene.
StationParts BuildStation(platform::SceneObject& parent, int index, const ChargingSetup& setup,
                          FarmAssets& assets) {
  StationParts parts;
  parts.object = parent.CreateChild("Station" + std::to_string(index + 1));
  parts.object->Transform().SetLocalPosition(
      {setup.stationSpacing * static_cast<float>(index), 0.0f, 0.0f});
  parts.station = parts.object->AddComponent<RefuelingController>();
  platform::SceneObject* road = parts.object->CreateChild("Road");
  parts.road = road->AddComponent<RoadSpline>();
  // The order of these four points is a contract with the point numbers set on the station below:
  // start is 0, queue 1, charge 2, end 3. A point added or moved here shifts those numbers.
  SetField(*parts.road, "_points",
           std::vector<glm::vec3>{{0, 0, StationParts::kRoadStart},
                                  {0, 0, StationParts::kQueueAt},
                                  {0, 0, StationParts::kChargeAt},
                                  {0, 0, StationParts::kRoadEnd}});
  // With linear interpolation and every point at x = 0, a car's path is a straight line along the
  // station's z axis, so distances on it are easy to reckon.
  SetField(*parts.road, "_interpolation", platform::SplineInterpolation::Linear);
  parts.body = parts.object->CreateChild("Body");
  // The road runs along x = 0, so the body and the zone are both set 1 to its side; the zone is
  // also moved 2 along z.
  parts.body->Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  parts.wires = parts.object->CreateChild("Wires");
  platform::SceneObject* zone = parts.object->CreateChild("Zone");
  zone->Transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
  parts.zone = zone->AddComponent<TriggerZone>();
  // The zone is a child with its own object, so it is given the station's object here; the
  // register's zone is wired to the register in the same way.
  SetField(*parts.zone, "_returningGO", parts.object);
  SetField(*parts.zone, "_body", &zone->CreateChild("Marker")->Transform());
  auto* volume = zone->AddComponent<platform::Collider>();
  volume->SetBox({1.5f, 2.0f, 1.5f});
  volume->isTrigger = true;
  parts.costText = parts.object->CreateChild("CostLabel")
                       ->CreateChild("CostText")
                       ->AddComponent<platform::UIText>();
  parts.progress = parts.object->CreateChild("ProgressBar")
                       ->CreateChild("Fill")
                       ->AddComponent<platform::UIImage>();

  RefuelingController& station = *parts.station;
  // Indexes into the road's point list above: 1 is kQueueAt, 2 is kChargeAt and 3 is kRoadEnd.
  SetField(station, "_queuePoint", 1);
  SetField(station, "_refuelingPoint", 2);
  SetField(station, "_endPoint", 3);
  SetField(station, "_zone", parts.zone);
  SetField(station, "_spline", parts.road);
  SetField(station, "_refuelingPregressImage", parts.progress);
  SetField(station, "_costText", parts.costText);
  SetField(station, "_buildSettings", &assets.build);
  SetField(station, "_body", parts.body);
  SetField(station, "_wires", parts.wires);
  return parts;
}

// The position is local to the farm's root, and everything else here is local to the register, so
// moving the register carries its queue, seat and zone with it. Visitors stand on its negative z
// side and the cashier on the positive one.
RegisterParts BuildRegister(platform::SceneObject& farmRoot, glm::vec3 at,
                            const ChargingSetup& setup) {
  RegisterParts parts;
  platform::SceneObject* object = farmRoot.CreateChild("CashRegister");
  object->Transform().SetLocalPosition(at);
  parts.cashRegister = object->AddComponent<CashRegisterController>();
  parts.notification = object->CreateChild("Notification")->AddComponent<platform::UIImage>();
  parts.serviceFill =
      object->CreateChild("ServiceBar")->CreateChild("Fill")->AddComponent<platform::UIImage>();
  platform::SceneObject* pile = object->CreateChild("Cash");
  // A count of 0 is allowed and leaves the list of models empty. The list is handed to the
  // register further down, once it is full.
  for (int i = 0; i < setup.cashModels; ++i)
    parts.models.push_back(pile->CreateChild("Cash" + std::to_string(i + 1)));
  parts.visitorPoint = &object->CreateChild("VisitorPoint")->Transform();
  parts.visitorPoint->SetLocalPosition({0.0f, 0.0f, -1.0f});
  platform::SceneObject* queue = object->CreateChild("Queue");
  for (int i = 0; i < setup.queuePlaces; ++i) {
    platform::Transform* place = &queue->CreateChild("Place" + std::to_string(i + 1))->Transform();
    // Places run away from the register in queue order: the first is at z = -2.2, the second at
    // -3.4, the third at -4.6. The first is 1.2 behind the visitor point at -1, the same gap as
    // between places.
    place->SetLocalPosition({0.0f, 0.0f, -2.2f - 1.2f * static_cast<float>(i)});
    parts.places.push_back(place);
  }
  platform::SceneObject* stool = object->CreateChild("Stool");
  // The stool has the same local position as the cashier's point below, so whoever takes that
  // point is at the seat. Move the two together.
  stool->Transform().SetLocalPosition({0.0f, 0.0f, 1.2f});
  parts.stool = stool->AddComponent<platform::NavObstacle>();
  parts.stool->size = {0.5f, 0.5f, 0.5f};
  parts.cashierPoint = &object->CreateChild("CashierPoint")->Transform();
  parts.cashierPoint->SetLocalPosition({0.0f, 0.0f, 1.2f});

  // The player's zone, on the register's side away from the queue and the seat.
  platform::SceneObject* zone = object->CreateChild("Zone");
  zone->Transform().SetLocalPosition({2.5f, 0.0f, 0.0f});
  parts.zone = zone->AddComponent<TriggerZone>();
  SetField(*parts.zone, "_returningGO", object);
  SetField(*parts.zone, "_body", &zone->CreateChild("Marker")->Transform());
  auto* volume = zone->AddComponent<platform::Collider>();
  volume->SetBox({1.5f, 2.0f, 1.5f}, {0.0f, 1.0f, 0.0f});
  volume->isTrigger = true;

  CashRegisterController& cashRegister = *parts.cashRegister;
  SetField(cashRegister, "_notificationImage", parts.notification);
  SetField(cashRegister, "_serviceFilledImage", parts.serviceFill);
  SetField(cashRegister, "_cashModelsParent", &pile->Transform());
  SetField(cashRegister, "_cashModels", parts.models);
  SetField(cashRegister, "_income", setup.income);
  SetField(cashRegister, "_casherPoint", parts.cashierPoint);
  SetField(cashRegister, "_visitorPoint", parts.visitorPoint);
  SetField(cashRegister, "_queuePoint", parts.places);
  SetField(cashRegister, "_smoothsCoinsCollectSpeed", setup.collectInterval);
  SetField(cashRegister, "_stool", parts.stool);
  return parts;
}

// The object names matter: the edited levels test forms its saved keys from "Cashier" and
// "CashierUpgrade", so a renamed object would no longer match them.
CashierParts BuildCashier(platform::SceneObject& farmRoot) {
  CashierParts parts;
  platform::SceneObject* object = farmRoot.CreateChild("Cashier");
  parts.cashier = object->AddComponent<CashierBehaviour>();
  parts.spawnPoint = &object->CreateChild("SpawnPoint")->Transform();
  // This sets the world position, where the other points in these builders are set locally. The
  // cashier's spawn point is therefore at (12, 0, 6) wherever the farm's root or the register
  // stands.
  parts.spawnPoint->SetPosition({12.0f, 0.0f, 6.0f});
  platform::SceneObject* body = object->CreateChild("Body");
  // Only the body is switched off; the behaviour sits on the parent object, which stays active.
  // The agent and the animator are added to a body that is already inactive.
  body->SetActive(false);
  parts.agent = body->AddComponent<platform::NavAgent>();
  parts.agent->stoppingDistance = 0.1f;
  parts.animator = body->AddComponent<platform::Animator>();
  // No animation asset is loaded here, so the animator's triggers have to be declared by hand.
  parts.animator->parameters = {{"Idle", platform::Animator::ParameterType::Trigger},
                                {"Move", platform::Animator::ParameterType::Trigger},
                                {"Sitting", platform::Animator::ParameterType::Trigger}};
  CashierBehaviour& cashier = *parts.cashier;
  SetField(cashier, "_cost", 100);
  SetField(cashier, "_animator", parts.animator);
  SetField(cashier, "_spawnPoint", parts.spawnPoint);
  SetField(cashier, "_navMeshAgent", parts.agent);
  SetField(cashier, "_moveSpeed", 4.0f);
  SetField(cashier, "_onCashregisterRotation", glm::vec3(0.0f, 180.0f, 0.0f));

  // The upgrade gets its own object under the farm's root, beside the cashier and not below it.
  parts.upgrade = farmRoot.CreateChild("CashierUpgrade")->AddComponent<CashierUpgradeController>();
  CashierUpgradeController& upgrade = *parts.upgrade;
  SetField(upgrade, "_baseCost", 50);
  SetField(upgrade, "_increaseCostByLevel", 25);
  SetField(upgrade, "_maxLevel", 3);
  SetField(upgrade, "_baseServiceDuration", 2.0f);
  // The numbers keep the service duration above zero up to the top level: even three full steps of
  // 0.5 would leave 2.0 - 1.5 = 0.5. Check this again when changing the maximum level or the step.
  SetField(upgrade, "_downgradeDurationByLevel", 0.5f);
  return parts;
}

}  // namespace

// Adds to a FarmParts that BuildFarm has already begun to fill, and touches only the charging
// members. Stations are appended in order, so farm.stations[0] is "Station1" when the list starts
// empty.
void BuildCharging(platform::Scene& scene, platform::SceneObject& farmRoot,
                   const ChargingSetup& setup, FarmAssets& assets, FarmParts& farm) {
  platform::SceneObject* stationsObject = farmRoot.CreateChild("Stations");
  constexpr float kStationsX = -6.0f;
  stationsObject->Transform().SetLocalPosition({kStationsX, 0.0f, 0.0f});
  farm.stationsManager = stationsObject->AddComponent<RefuelingManager>();
  RefuelingManager& manager = *farm.stationsManager;
  SetField(manager, "_refuleingDuration", setup.refuelingDuration);
  SetField(manager, "_recourcesCountToCharge", setup.chargeAmount);
  SetField(manager, "_baseCost", setup.baseCost);
  SetField(manager, "_increaseCostPerStep", setup.increaseCostPerStep);
  for (int i = 0; i < setup.stations; ++i)
    farm.stations.push_back(BuildStation(*stationsObject, i, setup, assets));

  // The last station is at spacing * (count - 1) from the first, so this is one whole spacing past
  // it. With 3 stations 4 apart they stand at x = -6, -2 and 2, this gives 6, and the register
  // goes to 8. With no stations it gives -6 and the register goes to -4.
  const float besideTheLast =
      kStationsX + setup.stationSpacing * static_cast<float>(setup.stations);
  farm.cashRegister = BuildRegister(farmRoot, {besideTheLast + 2.0f, 0.0f, 0.0f}, setup);

  platform::SceneObject* visitorsObject = farmRoot.CreateChild("Visitors");
  farm.visitors = visitorsObject->AddComponent<VisitorsManager>();
  platform::Transform* spawnPoint = &visitorsObject->CreateChild("SpawnPoint")->Transform();
  spawnPoint->SetLocalPosition({0.0f, 0.0f, -15.0f});
  // The template is referred to by name and none is built here, so the name has to match a
  // "Visitor" template known to the scene.
  SetField(*farm.visitors, "_visitorTemplate", platform::TemplateRef{"Visitor"});
  SetField(*farm.visitors, "_spawnPoint", spawnPoint);

  // Without a cashier in the setup, farm.cashier stays as it was default-constructed, and its
  // upgrade is not built either.
  if (setup.cashier) farm.cashier = BuildCashier(farmRoot);
  // The worker is built with or without a cashier. It is given the register directly, not through
  // the container.
  farm.worker = farmRoot.CreateChild("Worker")->AddComponent<RegisterWorker>();
  farm.worker->cashRegister = farm.cashRegister.cashRegister;

  // A refused binding fails the test but does not stop the build, since EXPECT_TRUE carries on.
  // The cashier, its upgrade and the worker are not bound here; they are reached through
  // FarmParts.
  EXPECT_TRUE(scene.Container().Bind(farm.stationsManager));
  EXPECT_TRUE(scene.Container().Bind(farm.visitors));
  EXPECT_TRUE(scene.Container().Bind(farm.cashRegister.cashRegister));
}

}  // namespace test_support
