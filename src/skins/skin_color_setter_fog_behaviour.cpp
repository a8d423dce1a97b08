/*
 * Switches the scene's fog on at creation and colours it from one point of a skin's gradient. When
 * following the skins manager, it subscribes on the first frame to one of two events, chosen by
 * skinChangeType, and OnDestroyed ends the subscription, whose callback holds this.
 */
#include "skins/skin_color_setter_fog_behaviour.h"

#include "platform/core/engine.h"
#include "platform/view/render_settings.h"
#include "skins/skins_manager.h"

namespace Rodizirezar::Core {

void SkinColorSetterFogBehaviour::OnCreated() {
  Engine().System<platform::RenderSettings>().fog = true;
}

void SkinColorSetterFogBehaviour::OnFirstFrame() {
  if (!followSkinsManager) return;
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  auto& event = skinChangeType == SkinChangeType::Lerp ? manager->OnLerpingSkinChange
                                                       : manager->OnActiveSkinChange;
  _following = event.Subscribe([this](std::shared_ptr<Skin> skin) { ChangeSkin(skin); });
  // Applies the current skin at once instead of waiting for the next event.
  ChangeSkin(manager->ActiveSkin());
}

void SkinColorSetterFogBehaviour::ChangeSkin(const std::shared_ptr<Skin>& skin) {
  // Without a skin the fog keeps its last colour.
  if (!skin) return;
  // A relative height of 0.25 samples the gradient at 0.75.
  Engine().System<platform::RenderSettings>().fogColor =
      skin->GetGradient(FogCT).Evaluate(1.0f - fogColorGradientRelativeHeight);
}

}  // namespace Rodizirezar::Core
