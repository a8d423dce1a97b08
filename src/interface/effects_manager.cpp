/*
 * Turns requests for feedback into text pop-ups, reward bursts, confetti clones and camera shakes.
 * Text and burst calls first resolve their template index through PickTemplate, and go on to the
 * pop-up manager or the reward machine only when it returns a template that is not empty.
 * Construct has to supply those two objects before such a call. Confetti takes another path:
 * OnCreated builds a map from type to template, and PlayConfetti clones from that map, so it plays
 * nothing until OnCreated has run.
 */
#include "interface/effects_manager.h"

#include <algorithm>

#include "interface/pop_up_manager.h"
#include "interface/reward_machine.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/motion/tween_manager.h"
#include "platform/view/particle_system.h"

namespace Rodizirezar::Core {

using Effects::PopUpSpace;

void EffectsManager::OnCreated() {
  // emplace leaves an existing key alone and reports false, which is what triggers the warning.
  // With two entries for Confetti_2, the second is dropped and the log names type 1. The map is
  // filled just here, so later edits to confettis don't reach it.
  for (const Confetti& confetti : confettis)
    if (!confettiTemplateByConfettiType.emplace(confetti.confettiType, confetti.Template()).second)
      platform::LogWarning("effects manager " + Object().Path() + ": confetti type " +
                           std::to_string(static_cast<int>(confetti.confettiType)) +
                           " has more than one template; the first is used");
}

// Starts from the fallback and replaces it only with a custom entry that is in range and assigned.
// With three custom templates, indices 0 to 2 select one, while -1 and 3 give the fallback without
// a warning. `kind` only words the log messages.
platform::TemplateRef EffectsManager::PickTemplate(
    int templateIndex, const platform::TemplateRef& fallback,
    const std::vector<platform::TemplateRef>& custom, const char* kind) const {
  platform::TemplateRef chosen = fallback;
  // The size is cast to int so that both comparisons are signed; the cast to std::size_t below
  // relies on the test for negative values made here.
  if (templateIndex >= 0 && templateIndex < static_cast<int>(custom.size())) {
    const platform::TemplateRef& entry = custom[static_cast<std::size_t>(templateIndex)];
    if (entry.IsEmpty())
      platform::LogWarning(std::string(kind) + " template " + std::to_string(templateIndex) +
                           " is not assigned; the default template will be used");
    else
      chosen = entry;
  }
  // Can be true only when the fallback itself is empty, since an empty custom entry is never
  // taken. One call may therefore log both warnings: first for the custom entry, then for the
  // default.
  if (chosen.IsEmpty())
    platform::LogWarning(std::string("the default ") + kind +
                         " template is not assigned; nothing is shown");
  return chosen;
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, int popUpTemplateIndex) {
  // The type of the second argument picks the overload: a vec2 is a position, a vec4 a colour. The
  // zero vector must stay a vec2 to reach the positioned version.
  ShowTextScreenSpace(text, glm::vec2(0.0f), popUpTemplateIndex);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, const glm::vec4& color,
                                         int popUpTemplateIndex) {
  ShowTextScreenSpace(text, color, glm::vec2(0.0f), popUpTemplateIndex);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, glm::vec2 position,
                                         int popUpTemplateIndex) {
  const auto chosen = TryGetPopUpTemplate(popUpTemplateIndex, textPopUpOptions);
  if (!chosen.IsEmpty())
    _popUpManager->PopUp(PopUpSpace::Screen, text, glm::vec3(position, 0.0f), chosen);
}

void EffectsManager::ShowTextScreenSpace(const std::string& text, const glm::vec4& color,
                                         glm::vec2 position, int popUpTemplateIndex) {
  const auto chosen = TryGetPopUpTemplate(popUpTemplateIndex, textPopUpOptions);
  // The colour is handed on only here and in the coloured world-space version; the overloads
  // without one leave that argument of PopUp out.
  if (!chosen.IsEmpty())
    _popUpManager->PopUp(PopUpSpace::Screen, text, glm::vec3(position, 0.0f), chosen, color);
}

void EffectsManager::ShowTextWorldSpace(const std::string& text, const glm::vec3& worldposition,
                                        int popUpTemplateIndex) {
  const auto chosen = TryGetPopUpTemplate(popUpTemplateIndex, textPopUpOptions);
  // The point is passed on in world coordinates, marked by PopUpSpace::World; unlike the
  // world-space reward burst, no conversion happens here.
  if (!chosen.IsEmpty()) _popUpManager->PopUp(PopUpSpace::World, text, worldposition, chosen);
}

void EffectsManager::ShowTextWorldSpace(const std::string& text, const glm::vec3& worldposition,
                                        const glm::vec4& color, int popUpTemplateIndex) {
  const auto chosen = TryGetPopUpTemplate(popUpTemplateIndex, textPopUpOptions);
  if (!chosen.IsEmpty())
    _popUpManager->PopUp(PopUpSpace::World, text, worldposition, chosen, color);
}

void EffectsManager::ShowRewardBurstScreenSpace(int count, std::optional<glm::vec2> spawnPoint,
                                                std::optional<glm::vec2> destination,
                                                int templateIndex) {
  const auto chosen = TryGetPopUpTemplate(templateIndex, rewardMachineOptions);
  if (chosen.IsEmpty()) return;
  // Only a given point is converted. The zero default is already a container position, the centre
  // of the area, whereas a screen point of (0, 0) would be the lower left corner.
  const glm::vec2 start =
      spawnPoint ? _rewardMachine->Panel().ScreenToContainer(*spawnPoint) : glm::vec2(0.0f);
  _rewardMachine->ShowRewardBurst(PopUpSpace::Screen, chosen, start, count, destination);
}

void EffectsManager::ShowRewardBurstWorldSpace(int count, std::optional<glm::vec3> spawnPoint,
                                               std::optional<glm::vec2> destination,
                                               int templateIndex) {
  // The template is settled before the point is projected, so an empty one ends the call without
  // touching the panel.
  const auto chosen = TryGetPopUpTemplate(templateIndex, rewardMachineOptions);
  if (chosen.IsEmpty()) return;
  glm::vec2 start(0.0f);
  if (spawnPoint) {
    // The result is optional, and an empty one ends the call. Falling back to zero instead would
    // launch the burst from the centre for a point that cannot be seen.
    const auto seen = _rewardMachine->Panel().WorldToContainer(*spawnPoint);
    if (!seen) return;  // the camera has no view of it
    start = *seen;
  }
  // Already in the pop-up area's own positions: the machine takes it as a screen-space start.
  _rewardMachine->ShowRewardBurst(PopUpSpace::Screen, chosen, start, count, destination);
}

void EffectsManager::PlayConfetti(ConfettiType type) {
  const auto found = confettiTemplateByConfettiType.find(type);
  if (found == confettiTemplateByConfettiType.end() || found->second.IsEmpty()) return;
  // The clone goes into the active scene, or into this manager's own scene when none is active.
  platform::Scene* scene = Engine().Scenes().ActiveScene();
  if (!scene) scene = Object().Scene();
  platform::Result<platform::SceneObject*> made =
      Engine().System<platform::AssetLibrary>().Instantiate(found->second, *scene);
  // A failed instantiation is reported against the confettis field and leaves nothing to time or
  // count.
  if (!made) {
    platform::ReportDataError(*this, "EffectsManager.confettis", made.Error());
    return;
  }
  platform::SceneObject* clone = *made;
  // Gone once the longest-lived particle can have landed; bound to the clone, so a clone that
  // goes earlier (with its scene) takes the call with it.
  float lifetime = 0.0f;
  // Takes the largest lifetimeMax among the clone's particle systems: 1.5 and 2.0 give 2.0. A
  // clone without any keeps 0, so its removal is scheduled with no delay.
  for (const auto* particles : clone->GetComponentsInChildren<platform::ParticleSystem>(true))
    lifetime = std::max(lifetime, particles->lifetimeMax);
  // The lambda holds a raw pointer, so SetTarget is what keeps the call from running on a clone
  // that has already been destroyed.
  Engine()
      .System<platform::TweenManager>()
      .DelayedCall(lifetime, [clone] { clone->Engine().Destroy(clone); })
      .SetTarget(*clone);
  // Stored as a weak pointer, so the list observes the clone without prolonging its life.
  _confettiAlive.push_back(clone->Lifetime());
}

// Drops expired entries before counting, which is why a const method changes the mutable list.
// After three plays with one clone gone, the list shrinks to two and 2 is returned.
int EffectsManager::ConfettiCount() const {
  std::erase_if(_confettiAlive, [](const std::weak_ptr<void>& alive) { return alive.expired(); });
  return static_cast<int>(_confettiAlive.size());
}

// The event is static and so shared by all managers: listeners subscribe without a reference to
// this object.
void EffectsManager::ShakeCamera(CameraImpulseType type) { _cameraShake.Raise(type); }

}  // namespace Rodizirezar::Core

