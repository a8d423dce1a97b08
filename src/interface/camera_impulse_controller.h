#pragma once

#include "interface/camera_impulse_type.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "platform/view/camera_impulse.h"

namespace Rodizirezar::Core {

// Turns camera shake requests into impulses at the main camera, with a signal per strength.
// While enabled it listens to the effects manager's shakes.
class CameraImpulseController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("impulseSource", impulseSource, platform::Required);
    v("lightSignal", lightSignal);
    v("mediumSignal", mediumSignal);
    v("heavySignal", heavySignal);
  }

  platform::ImpulseSource* ImpulseSource() const { return impulseSource; }
  void GenerateImpulse(CameraImpulseType type);

  void OnEnabled() override;
  void OnDisabled() override { _subscription.Reset(); }

  platform::ImpulseSource* impulseSource = nullptr;
  platform::ImpulseSignal lightSignal{0.1f, 14.0f, 0.2f};
  platform::ImpulseSignal mediumSignal{0.25f, 12.0f, 0.35f};
  platform::ImpulseSignal heavySignal{0.5f, 10.0f, 0.6f};

 private:
  platform::Subscription _subscription;
};

}  // namespace Rodizirezar::Core
