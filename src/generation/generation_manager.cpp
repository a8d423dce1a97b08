/*
 * Runs the default track pipeline and sets it up late: a handler on the manager's own
 * OnBeforeGenerate initialises the provider and generator, then drops itself. Requests to clear,
 * reset or find the end are passed to the generator, its collector or the provider, with a
 * fallback when one is missing.
 */
#include "generation/generation_manager.h"

namespace Rodizirezar::Core {

void GenerationManager::OnCreated() {
  GenerationManagerBase::OnCreated();
  _initializeBeforeGenerating = OnBeforeGenerate.Subscribe([this] { InitializeIfNeeded(); });
}

void GenerationManager::InitializeIfNeeded() {
  if (isInitialized) return;
  // Set before the calls below, so that an event raised from within them cannot start the
  // initialisation again.
  isInitialized = true;
  if (provider) provider->Initialize();
  if (generator) generator->Initialize();
  // It acts once; an idle handler would only cost every later generation.
  _initializeBeforeGenerating.Reset();
}

platform::Transform& GenerationManager::EndPoint() {
  return generator ? generator->EndPoint() : Transform();
}

const std::vector<platform::ObjectHandle>* GenerationManager::GetGeneratedObjects() const {
  return generator && generator->GetCollector() ? &generator->GetCollector()->Collection()
                                                : nullptr;
}

void GenerationManager::ClearFirst() {
  if (auto* collector = BaseCollector()) collector->ClearFirst();
}

void GenerationManager::ClearLast() {
  if (auto* collector = BaseCollector()) collector->ClearLast();
}

platform::SceneObject* GenerationManager::GenerateFinish() {
  if (_finishTemplate.IsEmpty()) {
    platform::LogWarning(Object().Place() + ": no finish template to generate");
    return nullptr;
  }
  // Goes through the event-raising overload, so a finish piece generated first of all still
  // initialises the pipeline.
  return Generate(_finishTemplate);
}

void GenerationManager::ResetGeneration() {
  if (provider) provider->ResetState();
  if (generator) generator->ResetPosition();
}

}  // namespace Rodizirezar::Core
