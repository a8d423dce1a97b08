#pragma once

#include "platform/core/event.h"
#include "platform/data/settings_asset.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace Rodizirezar::Core {

class Collector;

// Decides which template comes next.
class IProvider {
 public:
  virtual ~IProvider() = default;
  virtual void Initialize() = 0;
  // The next template; none when there is nothing to choose from.
  virtual const platform::TemplateRef* Provide() = 0;
  virtual void ResetState() = 0;
};

// Clones a template into the scene after the previous piece and hands it to its collector.
class ICollectingGenerator {
 public:
  virtual ~ICollectingGenerator() = default;
  virtual void Initialize() = 0;
  // The new piece; none (with a message) for no template or a bad one.
  virtual platform::SceneObject* Generate(const platform::TemplateRef* piece) = 0;
  virtual Collector* BaseCollector() const = 0;
  virtual void Clear() = 0;
  virtual void Clear(platform::SceneObject* piece) = 0;
  virtual void ResetPosition() = 0;
};

// Drives a pipeline: asks the provider, passes the answer to the generator and raises events
// around each generation.
class IGenerationManager {
 public:
  virtual ~IGenerationManager() = default;
  virtual void Generate() = 0;
  virtual void Generate(int quantity) = 0;
  // Generates the given template; the provider is not asked.
  virtual platform::SceneObject* Generate(const platform::TemplateRef& piece) = 0;
  virtual Collector* BaseCollector() const = 0;
  virtual void Clear() = 0;
  virtual void Clear(float seconds) = 0;
  virtual void Clear(platform::SceneObject* piece) = 0;
  virtual platform::SceneObject& Self() const = 0;
  // Where the next piece attaches.
  virtual platform::Transform& EndPoint() = 0;

  platform::Event<> OnBeforeGenerate;
  platform::Event<platform::SceneObject*> OnGenerate;
};

}  // namespace Rodizirezar::Core
