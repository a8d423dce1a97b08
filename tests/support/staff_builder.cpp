/*
 * Builds a farm's staff in code: the helpers, the repairer, the two helper upgrades and the
 * manager that refers to them all. BuildStaff drives the work, calling BuildHelper for each helper
 * and BuildRepairer once, and both get their walking body from AddBody. The results go into
 * farm.staff, while the cashier and its upgrade are read from farm.cashier, so those must be
 * filled in before. The manager's references are set last, when everything they point to exists.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/settings_asset.h"
#include "platform/motion/animation_curve.h"
#include "platform/motion/animator.h"
#include "platform/navigation/nav_agent.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_controller.h"
#include "staff/helpers_manager.h"
#include "support/set_field.h"
#include "support/world_builders.h"

namespace test_support {

namespace {

// Makes the inactive child that does a staff member's walking, apart from the object holding the
// behaviour. The agent is the return value and the animator comes back through the reference, so a
// caller can use its animator pointer only after this call.
platform::NavAgent* AddBody(platform::SceneObject& owner, glm::vec3 at,
                            std::vector<std::string> triggers, bool topLayer,
                            platform::Animator*& animator) {
  platform::SceneObject* body = owner.CreateChild("Body");
  // World's check of a built scene also searches inactive objects, so components on this body are
  // still checked.
  body->SetActive(false);
  body->Transform().SetPosition(at);
  auto* agent = body->AddComponent<platform::NavAgent>();
  agent->stoppingDistance = 0.1f;
  agent->acceleration = 40.0f;
  animator = body->AddComponent<platform::Animator>();
  // The list was taken by value, so moving the names out of it leaves the caller's strings alone.
  for (std::string& trigger : triggers)
    animator->parameters.push_back({std::move(trigger), platform::Animator::ParameterType::Trigger});
  // Helpers ask for the second layer; the repairer does not and keeps the layers a new animator
  // starts with.
  if (topLayer) animator->layers = {{"Base Layer", 1.0f}, {"TopLayer", 0.0f}};
  return agent;
}

// Builds one helper with its spawn point, body and carry slots, then wires them into its
// behaviour. The index is zero-based and sets both name and place: index 0 is Helper1 at x = -2,
// index 1 is Helper2 at x = 0 and index 2 is Helper3 at x = 2, all at z = -7.
HelperParts BuildHelper(platform::SceneObject& staff, int index, const StaffSetup& setup) {
  HelperParts parts;
  platform::SceneObject* object = staff.CreateChild("Helper" + std::to_string(index + 1));
  parts.helper = object->AddComponent<HelperBehaviour>();
  const glm::vec3 spawn{-2.0f + 2.0f * static_cast<float>(index), 0.0f, -7.0f};
  parts.spawnPoint = &object->CreateChild("SpawnPoint")->Transform();
  parts.spawnPoint->SetPosition(spawn);
  parts.agent = AddBody(*object, spawn, {"Idle", "Move"}, true, parts.animator);
  // The stack hangs from the body, not from the helper's own object, so the slots travel with the
  // agent.
  platform::SceneObject* stack = parts.agent->Object().CreateChild("Baggage");
  for (int i = 0; i < setup.helperSlots; ++i) {
    platform::SceneObject* slot = stack->CreateChild("Slot" + std::to_string(i + 1));
    slot->Transform().SetLocalPosition({0.0f, 1.0f + 0.5f * static_cast<float>(i), -0.5f});
    slot->CreateChild("Battery");
    parts.slots.push_back(&slot->Transform());
  }
  HelperBehaviour& helper = *parts.helper;
  SetField(helper, "_cost", setup.helperCost);
  SetField(helper, "_spawnPoint", parts.spawnPoint);
  SetField(helper, "_navMeshAgent", parts.agent);
  SetField(helper, "_animator", parts.animator);
  SetField(helper, "_baggage", parts.slots);
  SetField(helper, "_movePartTemplate", platform::TemplateRef{"FlyingBattery"});
  // The curve runs from 0 to 0, so a flying battery gets no extra height from it, unlike the hop
  // given to the player's batteries.
  SetField(helper, "_movePartYOffsetCurve",
           platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f));
  return parts;
}

// Builds the single repairer. Its body starts at the default point instead of the spawn point,
// which is where a helper's body starts, and it has a Work trigger but no carry slots.
RepairerParts BuildRepairer(platform::SceneObject& staff, const StaffSetup& setup) {
  RepairerParts parts;
  platform::SceneObject* object = staff.CreateChild("Repairer");
  parts.repairer = object->AddComponent<RepairerBehaviour>();
  parts.spawnPoint = &object->CreateChild("SpawnPoint")->Transform();
  parts.spawnPoint->SetPosition({4.0f, 0.0f, -7.0f});
  parts.defaultPoint = &object->CreateChild("DefaultPoint")->Transform();
  parts.defaultPoint->SetPosition({0.0f, 0.0f, 10.0f});
  // The scene places the body at its waiting spot.
  parts.agent =
      AddBody(*object, parts.defaultPoint->Position(), {"Idle", "Move", "Work"}, false,
              parts.animator);
  RepairerBehaviour& repairer = *parts.repairer;
  SetField(repairer, "_cost", setup.repairerCost);
  SetField(repairer, "_spawnPoint", parts.spawnPoint);
  SetField(repairer, "_defaultPoint", parts.defaultPoint);
  SetField(repairer, "_navMeshAgent", parts.agent);
  SetField(repairer, "_animator", parts.animator);
  return parts;
}

}  // namespace

// Creates the staff under the farm's root and binds the manager. The setup decides whether the
// manager comes before or after the people and upgrades it manages, which lets a test try either
// order of creation.
void BuildStaff(platform::Scene& scene, platform::SceneObject& farmRoot, const StaffSetup& setup,
                FarmParts& farm) {
  // A reference, so everything stored below lands in the caller's farm.
  StaffParts& parts = farm.staff;
  platform::SceneObject* staff = farmRoot.CreateChild("Staff");
  if (!setup.managerAfterStaff) parts.manager = staff->AddComponent<HelpersManager>();
  parts.capacity = staff->CreateChild("HelpersCapacityUpgrade")
                       ->AddComponent<HelpersCapacityUpgradeController>();
  SetField(*parts.capacity, "_baseCost", setup.capacityBaseCost);
  SetField(*parts.capacity, "_increaseCostByLevel", setup.capacityIncreaseCostByLevel);
  SetField(*parts.capacity, "_maxLevel", setup.capacityMaxLevel);
  SetField(*parts.capacity, "_baseCapacity", setup.baseCapacity);
  SetField(*parts.capacity, "_increaseCapacityByLevel", setup.increaseCapacityByLevel);
  parts.speed =
      staff->CreateChild("HelpersSpeedUpgrade")->AddComponent<HelpersSpeedUpgradeContoller>();
  SetField(*parts.speed, "_baseCost", setup.speedBaseCost);
  SetField(*parts.speed, "_increaseCostByLevel", setup.speedIncreaseCostByLevel);
  SetField(*parts.speed, "_maxLevel", setup.speedMaxLevel);
  SetField(*parts.speed, "_baseSpeed", setup.baseSpeed);
  SetField(*parts.speed, "_increaseSpeedByLevel", setup.increaseSpeedByLevel);
  // The manager's field takes plain behaviour pointers, so they are gathered beside the fuller
  // HelperParts, in the same order.
  std::vector<HelperBehaviour*> helpers;
  for (int i = 0; i < setup.helpers; ++i) {
    parts.helpers.push_back(BuildHelper(*staff, i, setup));
    helpers.push_back(parts.helpers.back().helper);
  }
  parts.repairer = BuildRepairer(*staff, setup);
  // Here the manager gets an object of its own, a sibling of Staff created after it. One of the
  // two branches runs for either setting, so the manager exists before it is used below.
  if (setup.managerAfterStaff)
    parts.manager = farmRoot.CreateChild("StaffManager")->AddComponent<HelpersManager>();

  HelpersManager& manager = *parts.manager;
  SetField(manager, "_cashier", farm.cashier.cashier);
  SetField(manager, "_cashierUpgradeController", farm.cashier.upgrade);
  SetField(manager, "_helpers", helpers);
  SetField(manager, "_helpersCapacityUpgradeController", parts.capacity);
  SetField(manager, "_helpersSpeedUpgradeContoller", parts.speed);
  SetField(manager, "_repairer", parts.repairer.repairer);
  EXPECT_TRUE(scene.Container().Bind(parts.manager));
  EXPECT_TRUE(scene.Container().Bind<ICashierStaff>(parts.manager));
}

}  // namespace test_support
