/*
 * Builds the tutorial's objects: a gameplay camera, a tutorial camera, a pointer and the
 * controller that is given the last two. World::Boot calls it after the farm and any player are
 * built, when the layout asks for a tutorial.
 */
#include "charging/cash_register_controller.h"
#include "charging/refueling_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/view/camera.h"
#include "player/player_baggage_controller.h"
#include "production/power_plants_manager.h"
#include "production/storage_controller.h"
#include "staff/helpers_manager.h"
#include "support/set_field.h"
#include "support/world_builders.h"
#include "tutorial/tutorial_controller.h"

namespace test_support {

TutorialParts BuildTutorial(platform::Scene& scene) {
  TutorialParts parts;
  parts.gameplayCamera =
      scene.CreateObject("GameplayCamera")->AddComponent<platform::VirtualCamera>();
  parts.gameplayCamera->priority = 10;
  parts.camera = scene.CreateObject("TutorialCamera")->AddComponent<platform::VirtualCamera>();
  // Starts below the gameplay camera's 10, so the two begin with distinct ranks.
  parts.camera->priority = 0;
  parts.pointer = scene.CreateObject("Pointer");
  parts.controller = scene.CreateObject("Tutorial")->AddComponent<TutorialController>();
  SetField(*parts.controller, "_tutorialCamera", parts.camera);
  // The field holds a transform, so the object pointer itself would not match.
  SetField(*parts.controller, "_pointer", &parts.pointer->Transform());
  return parts;
}

}  // namespace test_support
