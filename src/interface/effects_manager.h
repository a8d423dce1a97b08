#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "interface/camera_impulse_type.h"
#include "interface/confetti.h"
#include "interface/pop_up_options.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace Rodizirezar::Effects {
class PopUpManager;
class RewardMachine;
enum class PopUpSpace;
}  // namespace Rodizirezar::Effects

namespace Rodizirezar::Core {

// The one place for short-lived feedback: text pop-ups, reward bursts, confetti and camera
// shakes. Template indices choose among the custom templates; -1 (or any index outside them)
// takes the default one.
class EffectsManager : public platform::Component {
 public:
  using ConfettiType = Core::ConfettiType;
  using CameraImpulseType = Core::CameraImpulseType;
  using TextPopUpOptions = Core::TextPopUpOptions;
  using RewardMachineOptions = Core::RewardMachineOptions;

  template <class V>
  void VisitFields(V& v) {
    v("textPopUpOptions", textPopUpOptions);
    v("rewardMachineOptions", rewardMachineOptions);
    v("confettis", confettis);
  }

  void Construct(Effects::RewardMachine* rewardMachine, Effects::PopUpManager* popUpManager) {
    _rewardMachine = rewardMachine;
    _popUpManager = popUpManager;
  }

  const TextPopUpOptions& GetTextPopUpOptions() const { return textPopUpOptions; }
  const RewardMachineOptions& GetTRewardmachineoptins() const { return rewardMachineOptions; }

  // Screen-space pop-ups at an anchored position of the pop-up area (its centre when none).
  void ShowTextScreenSpace(const std::string& text, int popUpTemplateIndex);
  void ShowTextScreenSpace(const std::string& text, const glm::vec4& color,
                           int popUpTemplateIndex);
  void ShowTextScreenSpace(const std::string& text, glm::vec2 position, int popUpTemplateIndex);
  void ShowTextScreenSpace(const std::string& text, const glm::vec4& color, glm::vec2 position,
                           int popUpTemplateIndex);
  // Over a point of the world; nothing shows when the camera has no view of it.
  void ShowTextWorldSpace(const std::string& text, const glm::vec3& worldposition,
                          int popUpTemplateIndex);
  void ShowTextWorldSpace(const std::string& text, const glm::vec3& worldposition,
                          const glm::vec4& color, int popUpTemplateIndex);

  // `spawnPoint` in screen points (x right, y up from the lower left corner), the pop-up area's
  // centre when none; `destination` an anchored position in the default target area, its origin
  // when none.
  void ShowRewardBurstScreenSpace(int count, std::optional<glm::vec2> spawnPoint,
                                  std::optional<glm::vec2> destination, int templateIndex);
  // From where the camera shows a world point (the pop-up area's centre when none); nothing
  // flies when the camera has no view of the point.
  void ShowRewardBurstWorldSpace(int count, std::optional<glm::vec3> spawnPoint,
                                 std::optional<glm::vec2> destination, int templateIndex);

  // Clones the type's template into the active scene, where it stands in the template; the clone
  // is destroyed once its particles are done. A type without a template plays nothing.
  void PlayConfetti(ConfettiType type);
  // Dropped when no impulse controller is enabled.
  void ShakeCamera(CameraImpulseType type);

  // The default template for a negative index or one past the custom templates, and (with a
  // warning) for an empty custom entry. Empty when the default is empty too, with a warning:
  // the caller shows nothing.
  template <class T>
  platform::TemplateRef TryGetPopUpTemplate(int templateIndex,
                                            const PopUpOptionsBase<T>& data) const;

  // Confetti clones that still exist.
  int ConfettiCount() const;

  // The impulse controllers that are enabled listen here.
  static inline platform::Event<CameraImpulseType> _cameraShake;

  void OnCreated() override;

 private:
  platform::TemplateRef PickTemplate(int templateIndex, const platform::TemplateRef& fallback,
                                     const std::vector<platform::TemplateRef>& custom,
                                     const char* kind) const;

  TextPopUpOptions textPopUpOptions;
  RewardMachineOptions rewardMachineOptions;
  std::vector<Confetti> confettis;
  std::map<ConfettiType, platform::TemplateRef> confettiTemplateByConfettiType;
  Effects::RewardMachine* _rewardMachine = nullptr;
  Effects::PopUpManager* _popUpManager = nullptr;
  mutable std::vector<std::weak_ptr<void>> _confettiAlive;
};

template <class T>
platform::TemplateRef EffectsManager::TryGetPopUpTemplate(int templateIndex,
                                                          const PopUpOptionsBase<T>& data) const {
  return PickTemplate(templateIndex, data.defaultTemplate, data.customTemplates, "pop-up");
}

}  // namespace Rodizirezar::Core
