#pragma once

#include <string>

namespace Rodizirezar::Core {

// One entry of the level list: the scene to load and whether it leaves the replay pool once
// the player has passed its number.
struct LevelSceneData {
  bool NotPlayableAfterComplete = false;
  std::string SceneName;

  template <class V>
  void VisitFields(V& v) {
    v("NotPlayableAfterComplete", NotPlayableAfterComplete);
    v("SceneName", SceneName);
  }
};

}  // namespace Rodizirezar::Core
