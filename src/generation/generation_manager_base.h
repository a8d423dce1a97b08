#pragma once

#include "generation/collector.h"
#include "generation/generation_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {

// The generation manager of a pipeline with a provider of type TProvider and a generator of
// type TGenerator: the provider is set in data, the generator is the first active one on the
// manager's object or below it, found when the manager is created. Without a generator the
// manager reports it and generates nothing.
template <class TProvider, class TGenerator>
class GenerationManagerBase : public platform::Component, public IGenerationManager {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("provider", provider);
  }

  TProvider* Provider() const { return provider; }
  void SetProvider(TProvider* value) { provider = value; }
  TGenerator* Generator() const { return generator; }

  void Generate() override {
    OnBeforeGenerate.Raise();
    platform::SceneObject* result = InlineGenerate();
    OnGenerate.Raise(result);
  }
  void Generate(int quantity) override {
    for (int i = 0; i < quantity; ++i) Generate();
  }
  platform::SceneObject* Generate(const platform::TemplateRef& piece) override {
    OnBeforeGenerate.Raise();
    platform::SceneObject* result = HasGenerator() ? generator->Generate(&piece) : nullptr;
    OnGenerate.Raise(result);
    return result;
  }

  Collector* BaseCollector() const override {
    return generator ? generator->BaseCollector() : nullptr;
  }
  void Clear() override {
    if (generator) generator->Clear();
  }
  void Clear(platform::SceneObject* piece) override {
    if (generator) generator->Clear(piece);
  }
  void Clear(float seconds) override { StartRoutine(ClearAfter(seconds)); }
  platform::SceneObject& Self() const override { return Object(); }

  void OnCreated() override {
    generator = Object().template GetComponentInChildren<TGenerator>();
    if (!generator)
      platform::LogError(Object().Place() + ": a generation manager needs a generator on its "
                                            "object or below it; it generates nothing");
  }

 protected:
  bool HasGenerator() {
    if (generator) return true;
    if (!_warnedNoGenerator)
      platform::LogWarning(Object().Place() + ": no generator, nothing generated");
    _warnedNoGenerator = true;
    return false;
  }
  bool HasProvider() {
    if (provider) return true;
    if (!_warnedNoProvider)
      platform::LogWarning(Object().Place() + ": no provider, nothing generated");
    _warnedNoProvider = true;
    return false;
  }
  virtual platform::SceneObject* InlineGenerate() {
    if (!HasGenerator() || !HasProvider()) return nullptr;
    return generator->Generate(provider->Provide());
  }

  TProvider* provider = nullptr;
  TGenerator* generator = nullptr;

 private:
  platform::Routine ClearAfter(float seconds) {
    co_await platform::Seconds(seconds);
    Clear();
  }

  bool _warnedNoGenerator = false;
  bool _warnedNoProvider = false;
};

}  // namespace Rodizirezar::Core
