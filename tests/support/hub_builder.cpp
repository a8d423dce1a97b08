/*
 * Builds the part of a test world that stands apart from the farm: a "Hub" root with the managers
 * and the coin store, and an "Interface" root with the pop-up panel and the HUD. Components are
 * created first, then wired to each other, and at the end bound in the scene's container, where
 * injected components can get them. The pointers tests need are returned in HubParts.
 */
#include <gtest/gtest.h>

#include "interface/effects_manager.h"
#include "interface/haptic_manager.h"
#include "interface/pop_up_manager.h"
#include "interface/pop_up_panel.h"
#include "interface/reward_machine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/view/joystick.h"
#include "platform/view/ui.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_manager.h"
#include "support/set_field.h"
#include "support/world_builders.h"

namespace test_support {

// The returned pointers refer to components of this scene and are of no use once it closes, so a
// restarted world needs a new HubParts.
HubParts BuildHub(platform::Scene& scene, const HubSetup& setup,
                  const std::function<void(platform::SceneObject&)>& beforeServices) {
  HubParts hub;
  platform::SceneObject* root = scene.CreateObject("Hub");
  // Called while the root has no children yet, so whatever the caller adds is created ahead of
  // every service. An empty function is skipped.
  if (beforeServices) beforeServices(*root);
  hub.levels = root->CreateChild("LevelManager")->AddComponent<Rodizirezar::Core::LevelManager>();
  hub.haptics = root->CreateChild("HapticManager")->AddComponent<HapticManager>();
  hub.effects = root->CreateChild("Effects")->AddComponent<Rodizirezar::Core::EffectsManager>();
  hub.resources = root->CreateChild("ResourceController")->AddComponent<ResourceController>();
  // The starting balance comes from the setup; the edited levels test raises it to the largest int
  // so that money is never what blocks an upgrade.
  SetField(*hub.resources, "_defaultLevelCoins", setup.defaultCoins);

  using Rodizirezar::Effects::RewardMachine;
  // The reward machine and the pop-up manager hang below the effects object and are not kept in
  // HubParts, so the bindings below are the way to reach them.
  auto* rewards = hub.effects->Object().CreateChild("RewardMachine")
                      ->AddComponentInjectedBy<RewardMachine>(&RewardMachine::Construst);
  auto* popUps = hub.effects->Object().CreateChild("PopUpManager")
                     ->AddComponent<Rodizirezar::Effects::PopUpManager>();

  platform::SceneObject* interface = scene.CreateObject("Interface");
  platform::SceneObject* panelObject = interface->CreateChild("PopUpPanel");
  hub.popUpPanel = panelObject->AddComponent<Rodizirezar::Core::PopUpPanel>();
  // Anchors from 0 to 1 with a size of 0 make a rect that covers its parent exactly, with nothing
  // added. The container and the default target are separate rects of this kind, so they cover the
  // same area.
  const auto fullArea = [panelObject](const char* name) {
    auto* rect = panelObject->CreateChild(name)->AddComponent<platform::UIRect>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->size = glm::vec2(0.0f);
    return rect;
  };
  hub.popUpPanel->container = fullArea("Area");
  hub.popUpPanel->defaultTargetRect = fullArea("Target");
  platform::SceneObject* hudObject = interface->CreateChild("HUD");
  hub.hud = hudObject->AddComponent<UIHubBehaviour>();
  hub.coinsText =
      hudObject->CreateChild("Coins")->CreateChild("Text")->AddComponent<platform::UIText>();
  hub.joystick = hudObject->CreateChild("Joystick")->AddComponent<platform::Joystick>();
  hub.joystick->handleRange = 100.0f;
  SetField(*hub.hud, "_coinsTextField", hub.coinsText);
  SetField(*hub.hud, "_joystick", hub.joystick);

  // Each service is bound as its own pointer type, after all of them exist. A refused binding
  // fails the test without stopping the build.
  EXPECT_TRUE(scene.Container().Bind(hub.levels));
  EXPECT_TRUE(scene.Container().Bind(hub.haptics));
  EXPECT_TRUE(scene.Container().Bind(hub.effects));
  EXPECT_TRUE(scene.Container().Bind(rewards));
  EXPECT_TRUE(scene.Container().Bind(popUps));
  EXPECT_TRUE(scene.Container().Bind(hub.popUpPanel));
  EXPECT_TRUE(scene.Container().Bind(hub.resources));
  EXPECT_TRUE(scene.Container().Bind(hub.hud));
  return hub;
}

}  // namespace test_support
