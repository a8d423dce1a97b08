/*
 * Builds the player in code: one object carries the navigation agent, collider, animator and the
 * player's controllers, with child objects for the carry slots, the max notice and the ends of the
 * coin flight. Each piece is created first and then handed to the controller that needs it through
 * SetField, which throws when the name or the type does not match. What was made goes back in a
 * PlayerParts, through which World and the tests reach the player.
 */
#include <string>

#include <gtest/gtest.h>

#include "interface/haptic_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/settings_asset.h"
#include "platform/motion/animation_curve.h"
#include "platform/motion/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "player/player_animator_controller.h"
#include "player/player_baggage_controller.h"
#include "player/player_effects_controller.h"
#include "player/player_interaction_controller.h"
#include "player/player_move_controller.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/tags.h"
#include "support/set_field.h"
#include "support/world_builders.h"

namespace test_support {

namespace {

// A parabola-like hop of the given height over the normalised flight time, 0 at both ends.
platform::AnimationCurve Hop(float height) {
  // The keys carry the values and slopes of 4 * height * t * (1 - t). For a height of 0.5 the
  // curve leaves 0 with slope 2, is flat at 0.5 halfway and comes back to 0 with slope -2.
  return platform::AnimationCurve({{0.0f, 0.0f, 4 * height, 4 * height},
                                   {0.5f, height, 0.0f, 0.0f},
                                   {1.0f, 0.0f, -4 * height, -4 * height}});
}

}  // namespace

PlayerParts BuildPlayer(platform::Scene& scene, const PlayerSetup& setup, FarmAssets& assets) {
  PlayerParts parts;
  platform::SceneObject* player = scene.CreateObject("Player");
  parts.object = player;
  // Kept apart from the transform, which changes as the player moves, because World::WalkAway
  // returns the player here.
  parts.start = setup.position;
  player->Transform().SetLocalPosition(setup.position);
  parts.agent = player->AddComponent<platform::NavAgent>();
  parts.agent->radius = 0.4f;
  // Quick to answer the stick, as the game's data has it.
  parts.agent->acceleration = 1000.0f;
  parts.agent->updateRotation = false;
  // The centre lies at half the 1.8 height, so the capsule stands on the object's origin; the
  // radius matches the agent's.
  player->AddComponent<platform::Collider>()->SetCapsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});

  parts.animator = player->AddComponent<platform::Animator>();
  parts.animator->parameters = {
      {"Idle", platform::Animator::ParameterType::Trigger, 0.0f},
      {"Move", platform::Animator::ParameterType::Trigger, 0.0f},
      {"MoveSpeedMultiplier", platform::Animator::ParameterType::Float, 1.0f}};
  parts.animator->layers = {{"Base Layer", 1.0f}, {"TopLayer", 0.0f}};

  parts.move = player->AddComponent<PlayerMoveController>();
  SetField(*parts.move, "_moveSettings", &assets.moveSettings);
  parts.animatorController = player->AddComponent<PlayerAnimatorController>();
  SetField(*parts.animatorController, "_animator", parts.animator);

  platform::SceneObject* stack = player->CreateChild("Baggage");
  for (int i = 0; i < setup.carrySlots; ++i) {
    platform::SceneObject* slot = stack->CreateChild("Slot" + std::to_string(i + 1));
    // Names count from 1 and heights from index 0: three slots are Slot1 to Slot3 at heights 1.0,
    // 1.5 and 2.0, half a metre behind the origin.
    slot->Transform().SetLocalPosition({0.0f, 1.0f + 0.5f * static_cast<float>(i), -0.5f});
    slot->CreateChild("Battery");
    parts.carrySlots.push_back(&slot->Transform());
  }
  parts.maxNotice = player->CreateChild("MaxNotification");
  parts.baggage = player->AddComponent<PlayerBaggageController>();
  PlayerBaggageController& baggage = *parts.baggage;
  // SetField assigns the vector as it stands, so the loop above has to be finished by now; a slot
  // added to parts later would not reach the controller.
  SetField(baggage, "_baggage", parts.carrySlots);
  SetField(baggage, "_currentMaxCapacity", setup.carryLimit);
  SetField(baggage, "_maxCapacity", setup.carryCeiling);
  // A field that is not a pointer matches only a value of exactly its own type, so writing 20.0f
  // here would throw instead of converting.
  SetField(baggage, "_baseCost", 20);
  SetField(baggage, "_increaseCostByLevel", 10);
  SetField(baggage, "_maxNotification", parts.maxNotice);

  parts.moneySpawn = &player->CreateChild("MoneySpawnPoint")->Transform();
  parts.moneySpawn->SetLocalPosition({0.0f, 1.5f, 0.5f});
  parts.moneyEnd = &player->CreateChild("MoneyEndPoint")->Transform();
  parts.moneyEnd->SetLocalPosition({0.0f, 1.0f, 0.0f});
  parts.effects = player->AddComponent<PlayerEffectsController>();
  PlayerEffectsController& effects = *parts.effects;
  SetField(effects, "_battareyTemplate", platform::TemplateRef{"FlyingBattery"});
  SetField(effects, "_battareyMoveYOffsetCurve", Hop(1.0f));
  SetField(effects, "_moneyTemplate", platform::TemplateRef{"FlyingCoin"});
  SetField(effects, "_moneySpawnPoint", parts.moneySpawn);
  SetField(effects, "_moneyEndPoint", parts.moneyEnd);
  SetField(effects, "_moneyMoveYOffset", Hop(0.5f));
  SetField(effects, "_moneyEndRotation", glm::vec3(90.0f, 0.0f, 0.0f));

  parts.interaction = player->AddComponent<PlayerInteractionController>();
  player->SetTag(Tags::kPlayer);
  // A refused binding is recorded as a test failure, but the build goes on and the parts are still
  // returned.
  EXPECT_TRUE(scene.Container().Bind(parts.baggage));
  return parts;
}

}  // namespace test_support
