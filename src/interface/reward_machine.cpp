/*
 * Plays reward bursts by cloning icons and sending each through its own chain of tweens.
 * ShowRewardBurst creates the icons at the start point and moves them into the target area, then
 * Launch runs scatter, flight and a delayed destroy, each begun when the one before completes.
 * Construst has to run first, as it supplies the container and target area used here. No list of
 * icons is kept, so bursts can overlap.
 */
#include "interface/reward_machine.h"

#include "interface/reward_entity_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/motion/tween_manager.h"
#include "platform/view/screen.h"

namespace Rodizirezar::Effects {

void RewardMachine::Construst(Core::PopUpPanel* popUpPanel) {
  _panel = popUpPanel;
  _defaultTargetRect = popUpPanel->DefaultTargetRect();
  _container = popUpPanel->Container();
}

void RewardMachine::ShowRewardBurst(PopUpSpace space, const platform::TemplateRef& rewardTemplate,
                                    glm::vec2 spawnPoint, int count,
                                    std::optional<glm::vec2> destinationPoint) {
  const glm::vec2 finalPoint = destinationPoint.value_or(glm::vec2(0.0f));
  const glm::vec2 start =
      space == PopUpSpace::Screen ? spawnPoint : _panel->ScreenToContainer(spawnPoint);
  auto& assets = Engine().System<platform::AssetLibrary>();
  const glm::vec2 canvasSize = Engine().System<platform::Screen>().CanvasSize();
  platform::SceneObject& container = _container->Object();
  for (int i = 0; i < count; ++i) {
    platform::Result<platform::SceneObject*> made =
        assets.Instantiate(rewardTemplate, *container.Scene(), &container);
    if (!made) {
      platform::ReportDataError(*this, "", made.Error());
      // Gives up the rest of the burst; icons launched in earlier rounds carry on.
      return;
    }
    platform::SceneObject* clone = *made;
    auto* entity = clone->GetComponent<RewardEntityComponents>();
    if (!entity) {
      platform::LogWarning("reward template '" + rewardTemplate.name +
                           "' has no RewardEntityComponents on its root; nothing shown");
      Engine().Destroy(clone);
      return;
    }
    platform::UIRect& icon = *entity->Rect();
    icon.anchoredPosition = start;
    // Into the target area, keeping its place on the canvas.
    const glm::vec2 onCanvas = platform::CanvasPivotOf(icon, canvasSize);
    // An anchored position depends on the parent, so the canvas point has to be read before this
    // call and turned back into an anchored position after it.
    clone->SetParent(&_defaultTargetRect->Object(), false);
    icon.anchoredPosition = platform::AnchoredPositionAt(icon, onCanvas, canvasSize);
    Launch(icon, finalPoint);
  }
}

void RewardMachine::Launch(platform::UIRect& icon, glm::vec2 finalPoint) {
  auto& tweens = Engine().System<platform::TweenManager>();
  const RewardEntitySettings& settings =
      icon.Object().GetComponent<RewardEntityComponents>()->Settings();
  // The random radius is the limit, not the distance: a circle point of (0.5, 0) and a draw of 160
  // move the icon 80 to the right. The result is in the target area's coordinates, like
  // `finalPoint`, because the icon has already changed parent.
  const glm::vec2 scatter = icon.anchoredPosition + platform::Random::InsideUnitCircle() *
                                                        settings.BurstRadiusMultiplier.GetRandom();
  platform::UIRect* rect = &icon;
  // The callbacks run after Launch has returned. The captured references bind to the settings and
  // the tween manager themselves, not to locals, so both must outlive the chain.
  tweens.AnchorMove(icon, scatter, settings.TimeToScatterPoint.GetRandom())
      .OnComplete([rect, finalPoint, &settings, &tweens] {
        tweens.AnchorMove(*rect, finalPoint, settings.TimeToFinalPoint.GetRandom())
            .OnComplete([rect, &settings, &tweens] {
              platform::SceneObject* icon = &rect->Object();
              // The wait counts from arrival: 0.4 s of scatter, 0.6 s of flight and a wait of 2 s
              // destroy the icon about 3 s after launch.
              tweens
                  .DelayedCall(settings.DisableAfterSeconds,
                               [icon] { icon->Engine().Destroy(icon); })
                  .SetTarget(*icon);
            });
      });
}

}  // namespace Rodizirezar::Effects
