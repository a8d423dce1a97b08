#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "interface/pop_up_panel.h"
#include "interface/pop_up_space.h"
#include "interface/text_pop_up.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/settings_asset.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {
class EffectsManager;
}

namespace Rodizirezar::Effects {

// Creates text pop-ups in the pop-up area, and, when asked to, removes those still showing when
// the level reaches a chosen state.
class PopUpManager : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("cleanUp", cleanUp);
    v("levelStateForCleanUp", levelStateForCleanUp);
  }

  void Construct(Core::LevelManager* levelManager, Core::EffectsManager* effectsManager,
                 Core::PopUpPanel* popUpPanel);

  // Screen: `position` is an anchored position in the pop-up area (x, y). World: a world point,
  // shown where the camera sees it; nothing shows when the camera has no view of it.
  void PopUp(PopUpSpace space, const std::string& text, const glm::vec3& position,
             const platform::TemplateRef& popUpTemplate, std::optional<glm::vec4> color = {});
  // A clone of the template under the container; null (with a warning) when the template has no
  // TextPopUp on its root.
  TextPopUp* CreatePopUp(const platform::TemplateRef& popUpTemplate, platform::UIRect& container);

  void OnEnabled() override;
  void OnDisabled() override { _subscription.Reset(); }

  bool cleanUp = false;
  Core::LevelManager::LevelStateType levelStateForCleanUp =
      Core::LevelManager::LevelStateType::NotPlaying;

 private:
  void CleanUp();

  platform::UIRect* _container = nullptr;
  Core::PopUpPanel* _panel = nullptr;
  Core::LevelManager* _levelManager = nullptr;
  Core::EffectsManager* _effectsManager = nullptr;
  platform::Subscription _subscription;
};

}  // namespace Rodizirezar::Effects
