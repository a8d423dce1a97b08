/*
 * Builds and registers one check for each of two scene indices. A check counts the enabled
 * components of one type under the scene's roots and throws a data error, naming the scene's
 * source file, unless the count is exactly one.
 */
#include "app/boot/start_up_scenes.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/data/data_error.h"
#include "shell/level_manager.h"
#include "shell/preloader_manager.h"

namespace {

using Rodizirezar::Core::LevelManager;
using Rodizirezar::Core::PreloaderManager;

// `typeName` as the data names the type.
template <class T>
platform::SceneCheck RequireOneActive(std::string sceneRole, std::string typeName) {
  // Both names are captured by value, since the returned check runs after this call's parameters
  // are gone.
  return [sceneRole, typeName](const platform::Scene& scene) {
    // Only enabled components count, so an enabled manager beside a disabled one still gives 1 and
    // passes.
    std::size_t found = 0;
    for (const auto& root : scene.Roots())
      for (const T* component : root->GetComponentsInChildren<T>(false))
        if (component->Enabled()) ++found;
    if (found != 1)
      platform::ThrowDataError(platform::DataLocation{scene.SourceFile(), "", ""},
                               "the " + sceneRole + " needs exactly one active " + typeName +
                                   ", found " + std::to_string(found));
  };
}

}  // namespace

void RequireStartUpServices(platform::SceneManager& scenes) {
  scenes.SetSceneCheck(PreloaderManager::kPreloaderSceneIndex,
                       RequireOneActive<PreloaderManager>("preloader scene", "PreloaderManager"));
  scenes.SetSceneCheck(PreloaderManager::kHubSceneIndex,
                       RequireOneActive<LevelManager>("hub scene", "LevelManager"));
}
