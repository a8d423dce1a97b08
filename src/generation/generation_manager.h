#pragma once

#include <vector>

#include "generation/default_generator.h"
#include "generation/default_provider.h"
#include "generation/generation_manager_base.h"
#include "platform/core/event.h"

namespace Rodizirezar::Core {

// The default pipeline: a track of pieces chosen by a DefaultProvider and laid by a
// DefaultGenerator, initialised just before its first generation.
class GenerationManager : public GenerationManagerBase<DefaultProvider, DefaultGenerator> {
 public:
  template <class V>
  void VisitFields(V& v) {
    GenerationManagerBase::VisitFields(v);
    v("_finishTemplate", _finishTemplate);
  }

  platform::Transform& EndPoint() override;
  platform::Transform* Root() const { return generator ? &generator->Root() : nullptr; }
  const std::vector<platform::ObjectHandle>* GetGeneratedObjects() const;
  void ClearFirst();
  void ClearLast();
  // Generates the finish piece (both events are raised); none without a finish template.
  platform::SceneObject* GenerateFinish();
  // The piece counter back to 1 and the chain back at the generator.
  void ResetGeneration();
  bool IsInitialized() const { return isInitialized; }

  void OnCreated() override;

 private:
  void InitializeIfNeeded();

  bool isInitialized = false;
  platform::TemplateRef _finishTemplate;
  platform::Subscription _initializeBeforeGenerating;
};

}  // namespace Rodizirezar::Core
