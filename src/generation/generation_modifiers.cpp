/*
 * Decides when the generation manager on the same object generates or clears: at level events,
 * just before the first piece, on destruction, or frame by frame as a followed object nears the
 * track's end. The modifiers reach it through Manager(), which turns null once the manager's
 * lifetime has ended, so callers check the result. Event handlers are held as subscriptions and
 * released on disabling or after their one use. The endless modifier also shifts whole scenes back
 * to the origin.
 */
#include "generation/generation_modifiers.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "generation/generation_manager.h"
#include "interface/camera_target.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

void GenerationManagerModifier::OnCreated() {
  generationManager = Object().GetComponent<IGenerationManager>();
  // The interface offers no lifetime to watch, so it is taken from the component behind it. For a
  // manager that is no component the weak pointer stays empty, counts as expired, and Manager()
  // returns null.
  if (auto* component = dynamic_cast<platform::Component*>(generationManager))
    _managerLifetime = component->Lifetime();
  if (!generationManager)
    platform::LogError(Object().Place() + ": a generation modifier needs a generation manager on "
                                          "its object; it does nothing");
}

IGenerationManager* GenerationManagerModifier::Manager() const {
  return _managerLifetime.expired() ? nullptr : generationManager;
}

// --- amount

GenerationManager* AmountGenerationModifier::DefaultManager() const {
  auto* manager = dynamic_cast<GenerationManager*>(Manager());
  // Warns only about a manager of another type; a missing one passes silently here.
  if (!manager && Manager())
    platform::LogWarning(Object().Place() + ": finishing and resetting need a default "
                                            "GenerationManager");
  return manager;
}

void AmountGenerationModifier::Generate() {
  IGenerationManager* manager = Manager();
  if (!manager) return;
  // A number of 0 or less generates no regular pieces with a default manager, but the finish piece
  // still follows.
  manager->Generate(NumberOfTemplates);
  if (GenerateFinish)
    if (GenerationManager* track = DefaultManager()) track->GenerateFinish();
}

void AmountGenerationModifier::OnFirstFrame() {
  if (shouldGenerateOnStart) Generate();
}

void AmountGenerationModifier::OnEnabled() {
  if (!_levelManager) return;
  _onLevelInit = _levelManager->OnLevelInit.Subscribe([this] {
    // While the flag is set the first frame generates, so doing it here as well would build the
    // first level twice.
    if (!shouldGenerateOnStart) Generate();
  });
  _onLevelComplete = _levelManager->OnLevelComplete.Subscribe([this] {
    // From now on the level's initialisation generates instead of the first frame.
    shouldGenerateOnStart = false;
    if (IGenerationManager* manager = Manager()) manager->Clear();
    if (GenerationManager* track = DefaultManager()) track->ResetGeneration();
  });
}

void AmountGenerationModifier::OnDisabled() {
  _onLevelInit.Reset();
  _onLevelComplete.Reset();
}

// --- one template

void ObjectGenerationManagerModifier::Generate() {
  if (IGenerationManager* manager = Manager())
    _generatedObject = platform::ObjectHandle(manager->Generate(_template));
}

void ObjectGenerationManagerModifier::Clear() {
  if (IGenerationManager* manager = Manager()) manager->Clear(_generatedObject.Get());
}

void StartObjectGenerationManagerModifier::OnCreated() {
  GenerationManagerModifier::OnCreated();
  if (_generateAutomatically && generationManager)
    _beforeGenerate = generationManager->OnBeforeGenerate.Subscribe([this] { Generate(); });
}

void StartObjectGenerationManagerModifier::Generate() {
  // Must come before generating: the manager raises OnBeforeGenerate again for this piece, and a
  // live handler would call this method without end.
  if (_generateAutomatically) _beforeGenerate.Reset();
  ObjectGenerationManagerModifier::Generate();
}

void FinishObjectGenerationManagerModifier::Generate() {
  ObjectGenerationManagerModifier::Generate();
  if (!_stopEndlessGeneration) return;
  if (auto* endless = Object().GetComponent<EndlessGenerationManagerModifier>())
    endless->SetEnabled(false);
}

void DestructionGenerationManagerModifier::OnDestroyed() {
  IGenerationManager* manager = Manager();
  auto* component = dynamic_cast<platform::Component*>(manager);
  // When both objects go down together the manager can still be alive but already in destruction;
  // it is then left alone.
  if (_clear && manager && component && !component->IsBeingDestroyed()) manager->Clear();
}

// --- endless

void EndlessGenerationManagerModifier::SetDistance(float value) {
  _distance = std::clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

// Values from data are rejected when out of range, whereas SetDistance clamps them: 12000 becomes
// 10000 there.
void EndlessGenerationManagerModifier::CheckFields(const platform::JsonFieldReader& read) const {
  if (_distance < 0.0f || _distance > _MAX_REASONABLE_DISTANCE)
    read.Reject("_distance", "must be from 0 to 10000");
  if (_maxGenerationsPerFrame < 1) read.Reject("_maxGenerationsPerFrame", "must be 1 or more");
  if (_recenterDistance < 0.0f) read.Reject("_recenterDistance", "must be 0 or more");
}

void EndlessGenerationManagerModifier::OnEveryFrame() {
  IGenerationManager* manager = Manager();
  if (!manager) return;
  platform::Transform* followed = _cameraTarget ? _cameraTarget->Target : nullptr;
  if (!followed) {
    if (!_warnedNoTarget)
      platform::LogWarning(Object().Place() + ": the camera target follows nothing; no endless "
                                              "generation until it does");
    _warnedNoTarget = true;
    return;
  }
  const glm::vec3 here = followed->Position();
  // Height counts neither in the test nor in the shift. With a limit of 1000, an object at (800,
  // 50, 700) is about 1063 out, so the scenes move by (-800, 0, -700) and it ends at (0, 50, 0).
  if (_recenterDistance > 0.0f && glm::length(glm::vec2(here.x, here.z)) > _recenterDistance)
    Recentre(glm::vec3(here.x, 0.0f, here.z), followed->Object());
  for (int i = 0; i < _maxGenerationsPerFrame; ++i) {
    // Read anew in each round, since a piece laid in the last one moves the end. With a distance
    // of 100, an end 60 ahead and straight pieces of 30, the ends at 60 and 90 each bring a piece
    // and the one at 120 stops the loop.
    const glm::vec3 end = manager->EndPoint().Position();
    if (glm::distance(end, followed->Position()) >= _distance) return;
    manager->Generate();
    if (glm::distance(manager->EndPoint().Position(), end) < 1e-4f) {
      // A piece of no length, or none at all: generating again this frame would change nothing.
      if (!_warnedStuck)
        platform::LogWarning(Object().Place() + ": a generated piece did not move the track's "
                                                "end (no length, or no piece); waiting a frame");
      _warnedStuck = true;
      return;
    }
  }
}

void EndlessGenerationManagerModifier::Recentre(const glm::vec3& offset,
                                                platform::SceneObject& followed) {
  platform::Scene* scenes[] = {Object().Scene(), followed.Scene()};
  for (int s = 0; s < 2; ++s) {
    // The manager and the followed object may share a scene; a second pass would shift its roots
    // twice.
    if (!scenes[s] || (s == 1 && scenes[1] == scenes[0])) continue;
    for (const auto& root : scenes[s]->Roots()) {
      platform::Transform& t = root->Transform();
      // Moving the roots is enough, as everything below follows its parent. Both scenes get the
      // same offset, which keeps the distance between the object and the track's end.
      t.SetLocalPosition(t.LocalPosition() - offset);
    }
  }
  ++_recentred;
}

}  // namespace Rodizirezar::Core
