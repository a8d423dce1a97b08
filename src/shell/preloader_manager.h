#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Core {

// Shows a row of animated dots while scenes load. On the first load after launch it also loads
// the hub scene and initialises the level manager; later it stays until the level scene has
// loaded and a minimum time has passed, then removes its own scene.
class PreloaderManager : public platform::Component {
 public:
  // Where the build list has the preloader scene and the hub scene it loads first.
  static constexpr int kPreloaderSceneIndex = 0;
  static constexpr int kHubSceneIndex = 1;

  template <class V>
  void VisitFields(V& v) {
    v("minPreloadingTime", minPreloadingTime);
    v("dotsText", dotsText, platform::Required);
    v("dotsUpdateInterval", dotsUpdateInterval);
  }

  float minPreloadingTime = 0.5f;
  platform::UIText* dotsText = nullptr;
  float dotsUpdateInterval = 0.2f;

  void OnFirstFrame() override;

 private:
  platform::Routine FirstLoadRoutine();
  platform::Routine LoadRoutine();
  void ResetDots();
  void AdvanceDots();

  std::string sb;  // the dots shown, at most three
  double _dotTimer = 0.0;
  std::shared_ptr<platform::AsyncOperation> ao;
  platform::RoutineHandle _routine;
};

}  // namespace Rodizirezar::Core
