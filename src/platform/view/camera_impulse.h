#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/data/data_error.h"

namespace platform {

class JsonFieldReader;

// The shape of one camera shake: its strength, how fast it swings and how long it lasts, fading
// linearly to rest.
struct ImpulseSignal {
  float amplitude = 0.25f;  // world units for an impulse of velocity length 1
  float frequency = 14.0f;  // swings per second
  float duration = 0.3f;    // seconds of game time

  template <class V>
  void VisitFields(V& v) {
    v("amplitude", amplitude);
    v("frequency", frequency);
    v("duration", duration);
  }
  void CheckFields(const JsonFieldReader& read) const;
};

// The engine system of camera impulses: each shakes the view along its velocity, and a little
// across it, while it lasts; the further the view is from where an impulse started, beyond its
// radius, the less it feels it. Updated at the end of every frame on game time.
class CameraImpulses {
 public:
  // REQUIRES: a signal that passed its checks (non-negative numbers).
  void Emit(const glm::vec3& position, const glm::vec3& velocity, const ImpulseSignal& signal,
            float radius);
  // How far the impulses move a view at the listener's position now.
  glm::vec3 Offset(const glm::vec3& listener) const;
  // Impulses that have not ended.
  int ActiveCount() const { return static_cast<int>(_impulses.size()); }
  void Update(double deltaSeconds);

 private:
  struct Impulse {
    glm::vec3 position, velocity;
    ImpulseSignal signal;
    float radius;
    double age = 0.0;
  };
  std::vector<Impulse> _impulses;
};

// Emits camera impulses of a chosen signal, as a camera shake asks for.
class ImpulseSource : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("rawSignal", rawSignal);
    v("defaultVelocity", defaultVelocity);
    v("impactRadius", impactRadius);
  }
  void CheckFields(const JsonFieldReader& read) const;

  ImpulseSignal rawSignal;
  glm::vec3 defaultVelocity{0.0f, -1.0f, 0.0f};
  float impactRadius = 100.0f;  // full strength within this distance

  // An impulse of the raw signal from a point.
  void GenerateImpulseAt(const glm::vec3& position, const glm::vec3& velocity);
};

}  // namespace platform
