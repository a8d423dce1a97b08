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
  } else {
    label->SetText(std::to_string(newMissing));
  }
}

void ShowLabelHolder(platform::UIText* label, bool shown) {
  if (platform::SceneObject* holder = label->Object().Parent()) holder->SetActive(shown);
}

void Punch(platform::Component& site, platform::SceneObject* body, const BuildSettings* settings,
           std::function<void()> done) {
  site.Engine()
      .System<platform::TweenManager>()
      .PunchScale(body->Transform(), glm::vec3(settings->ScaleMultiplier),
                  settings->DoPunchScaleDuration, kPunchVibrato, kPunchElasticity)
      .SetTarget(site)
      .OnComplete(std::move(done));
}

}  // namespace build_site
