/*
 * Shows text pop-ups by cloning a template under the pop-up container. PopUp first settles the
 * position, then has CreatePopUp clone and initialise the object, and last applies the position,
 * text and colour, so a point out of the camera's view costs no clone. Construct has to come
 * first: it supplies the panel and container that PopUp dereferences, and OnEnabled subscribes
 * only when a level manager is already set.
 */
#include "interface/pop_up_manager.h"

#include "interface/effects_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"

namespace Rodizirezar::Effects {

void PopUpManager::Construct(Core::LevelManager* levelManager,
                             Core::EffectsManager* effectsManager, Core::PopUpPanel* popUpPanel) {
  _levelManager = levelManager;
  _effectsManager = effectsManager;
  _panel = popUpPanel;
  _container = popUpPanel->Container();
}

void PopUpManager::OnEnabled() {
  // `cleanUp` is read only here, so changing it takes effect at the next enable, while
  // `levelStateForCleanUp` is read at each state change.
  if (!cleanUp || !_levelManager) return;
  _subscription = _levelManager->OnLevelStateChanged.Subscribe(
      [this](Core::LevelManager::LevelStateType state) {
        if (state == levelStateForCleanUp) CleanUp();
      });
}

void PopUpManager::CleanUp() {
  // Goes by component, not by a list of its own, so pop-ups that others put below the container
  // are destroyed too.
  for (TextPopUp* popUp : _container->Object().GetComponentsInChildren<TextPopUp>(true))
    Engine().Destroy(&popUp->Object());
}

TextPopUp* PopUpManager::CreatePopUp(const platform::TemplateRef& popUpTemplate,
                                     platform::UIRect& container) {
  platform::SceneObject& area = container.Object();
  platform::Result<platform::SceneObject*> made =
      Engine().System<platform::AssetLibrary>().Instantiate(popUpTemplate, *area.Scene(), &area);
  if (!made) {
    platform::ReportDataError(*this, "", made.Error());
    return nullptr;
  }
  platform::SceneObject* clone = *made;
  auto* popUp = clone->GetComponent<TextPopUp>();
  if (!popUp) {
    platform::LogWarning("pop-up template '" + popUpTemplate.name +
                         "' has no TextPopUp on its root; nothing shown");
    // The clone already hangs under the container, so returning without this would leave a stray
    // object there.
    Engine().Destroy(clone);
    return nullptr;
  }
  popUp->Init(_effectsManager);
  return popUp;
}

void PopUpManager::PopUp(PopUpSpace space, const std::string& text, const glm::vec3& position,
                         const platform::TemplateRef& popUpTemplate,
                         std::optional<glm::vec4> color) {
  // Drops z: for Screen, (10, 20, 5) places the pop-up at (10, 20).
  glm::vec2 at(position);
  if (space == PopUpSpace::World) {
    const auto seen = _panel->WorldToContainer(position);
    if (!seen) return;  // behind the camera: it has no place on the screen
    at = *seen;
  }
  TextPopUp* popUp = CreatePopUp(popUpTemplate, *_container);
  if (!popUp) return;
  if (platform::UIRect* rect = popUp->Rect()) rect->anchoredPosition = at;
  if (color)
    popUp->Show(text, *color);
  else
    popUp->Show(text);
}

}  // namespace Rodizirezar::Effects
