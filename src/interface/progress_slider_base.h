#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

// A way of showing the level's progress. It initialises itself when first enabled, and while
// enabled whenever a level is initialised.
class ProgressSliderBase : public platform::Component {
 public:
  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  virtual void Initialize() {}
  virtual float Fill() const = 0;
  virtual void SetFill(float value) = 0;

  void OnEnabled() override;
  void OnDisabled() override { _levelInit.Reset(); }

 protected:
  LevelManager* _levelManager = nullptr;

 private:
  platform::Subscription _levelInit;
  bool _initialized = false;
};

}  // namespace Rodizirezar::Core
