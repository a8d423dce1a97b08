#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/boot/game_types.h"
#include "interface/camera_target.h"
#include "platform/core/scene.h"
#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"
#include "shell/level_manager.h"
#include "shell/score_manager.h"
#include "support/engine_fixture.h"

namespace Rodizirezar::Core::test {

// A hub with the level manager, the score and the camera target, and a level scene that a test
// fills in code; templates come from the project's assets (the showcase's track and levels).
class GenerationFixture : public platform::test::EngineFixture {
 protected:
  GenerationFixture() {
    LevelManager::PauseInitialisationDueToPreloading = true;  // the tests initialise levels
    RegisterGameTypes(registry);
    engine->System<platform::AssetLibrary>().Configure(AMPFIELD_SOURCE_ASSETS, &registry);
    engine->Scenes().SetSharedScene("Hub");
    OpenScene("Hub", [this](platform::Scene& scene) {
      levelManager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
      scoreManager = scene.CreateObject("Score")->AddComponent<ScoreManager>();
      cameraTarget = scene.CreateObject("CameraTarget")->AddComponent<CameraTarget>();
      EXPECT_TRUE(scene.Container().Bind(levelManager));
      EXPECT_TRUE(scene.Container().Bind(scoreManager));
      EXPECT_TRUE(scene.Container().Bind(cameraTarget));
    });
  }

  // Opens a new level scene ("Level1", "Level2", ...), built by the function before anything
  // in it is created.
  platform::Scene& OpenLevel(std::function<void(platform::Scene&)> build) {
    levelName = "Level" + std::to_string(++_levels);
    return OpenScene(levelName, [build](platform::Scene& scene) { build(scene); });
  }
  void CloseLevel() {
    cameraTarget->Target = nullptr;  // the runner goes with the level
    engine->Scenes().UnloadSceneAsync(levelName);
    Step();
  }
  // An object the camera target follows.
  platform::SceneObject* Follow(platform::Scene& scene, glm::vec3 at) {
    platform::SceneObject* runner = scene.CreateObject("Runner");
    runner->Transform().SetPosition(at);
    cameraTarget->Target = &runner->Transform();
    return runner;
  }

  platform::TypeRegistry registry;
  LevelManager* levelManager = nullptr;
  ScoreManager* scoreManager = nullptr;
  CameraTarget* cameraTarget = nullptr;
  std::string levelName;

 private:
  int _levels = 0;
};

}  // namespace Rodizirezar::Core::test
