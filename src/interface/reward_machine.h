#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "interface/pop_up_panel.h"
#include "interface/pop_up_space.h"
#include "platform/core/component.h"
#include "platform/data/settings_asset.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Effects {

// Reward bursts: icons that appear at a point, scatter, fly to a target on the interface and
// are destroyed a while after they arrive.
class RewardMachine : public platform::Component {
 public:
  void Construst(Core::PopUpPanel* popUpPanel);
  const Core::PopUpPanel& Panel() const { return *_panel; }

  // Screen: `spawnPoint` is an anchored position in the pop-up area. World: it is the screen
  // point (in screen points) where the camera shows the world point. Each of the `count` icons
  // (none when count <= 0) draws its own scatter and durations. `destinationPoint` is an
  // anchored position in the default target area, its origin when none.
  void ShowRewardBurst(PopUpSpace space, const platform::TemplateRef& rewardTemplate,
                       glm::vec2 spawnPoint, int count,
                       std::optional<glm::vec2> destinationPoint = {});

 private:
  void Launch(platform::UIRect& icon, glm::vec2 finalPoint);

  Core::PopUpPanel* _panel = nullptr;
  platform::UIRect* _defaultTargetRect = nullptr;
  platform::UIRect* _container = nullptr;
};

}  // namespace Rodizirezar::Effects
