#include "production/build_site.h"

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/motion/tween_manager.h"
#include "production/ui_hub_behaviour.h"

namespace build_site {
namespace {
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1.0f;
}  // namespace

void ShowMissing(platform::Component& site, platform::RoutineHandle& running,
                 platform::UIText* label, int oldMissing, int newMissing, bool smooth) {
  running.Stop();
  if (smooth) {
    running = site.StartRoutine(
        UIHubBehaviour::ChangeTextField(oldMissing, newMissing, kLabelCountSeconds, label));
  } else if (label) {
    label->SetText(std::to_string(newMissing));
  }
}

void ShowLabelHolder(platform::UIText* label, bool shown) {
  if (label && label->Object().Parent()) label->Object().Parent()->SetActive(shown);
}

void Punch(platform::Component& site, platform::SceneObject* body, const BuildSettings* settings,
           std::function<void()> done) {
  if (!body) {
    if (done) done();
    return;
  }
  const BuildSettings defaults;
  const BuildSettings& punch = settings ? *settings : defaults;
  site.Engine()
      .System<platform::TweenManager>()
      .PunchScale(body->Transform(), glm::vec3(punch.ScaleMultiplier), punch.DoPunchScaleDuration,
                  kPunchVibrato, kPunchElasticity)
      .SetTarget(site)
      .OnComplete(std::move(done));
}

}  // namespace build_site
