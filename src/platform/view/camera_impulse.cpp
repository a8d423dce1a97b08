/*
 * Keeps a list of running camera shakes and sums them into one offset for a view. Sources emit
 * into the engine's shared list, Update ages the impulses and drops the finished ones, and Offset
 * works out the current sum from their ages without changing them.
 */
#include "platform/view/camera_impulse.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/data/reflection.h"

namespace platform {

namespace {

constexpr float kTwoPi = 6.28318531f;

void RejectNegative(const JsonFieldReader& read, const char* name, float value) {
  if (!(value >= 0.0f)) read.Reject(name, NumberText(value) + " is below 0");
}

}  // namespace

void ImpulseSignal::CheckFields(const JsonFieldReader& read) const {
  RejectNegative(read, "amplitude", amplitude);
  RejectNegative(read, "frequency", frequency);
  RejectNegative(read, "duration", duration);
}

void CameraImpulses::Emit(const glm::vec3& position, const glm::vec3& velocity,
                          const ImpulseSignal& signal, float radius) {
  if (signal.duration <= 0.0f) return;  // a signal of no length shakes nothing
  _impulses.push_back({position, velocity, signal, std::max(radius, 0.0f)});
}

glm::vec3 CameraImpulses::Offset(const glm::vec3& listener) const {
  glm::vec3 sum(0.0f);
  for (const Impulse& impulse : _impulses) {
    const float t = static_cast<float>(impulse.age);
    // Falls from 1 to 0 over the impulse's life. Emit turns away durations of zero or less, so the
    // divisor is above zero.
    const float fade = 1.0f - t / impulse.signal.duration;
    const float distance = glm::length(listener - impulse.position);
    // Beyond the radius the strength falls as radius over distance: radius 100 at distance 400
    // gives 0.25. The lower bound on the distance guards the division.
    const float reach =
        distance <= impulse.radius ? 1.0f : impulse.radius / std::max(distance, 1e-6f);
    const float phase = kTwoPi * impulse.signal.frequency * t;
    // Across the velocity, a smaller swing at another rate, so the shake is not a straight line.
    glm::vec3 across = glm::cross(impulse.velocity, glm::vec3(0.0f, 0.0f, 1.0f));
    // A velocity along z has a zero cross product with z, so the x axis is used to get a sideways
    // direction.
    if (glm::length(across) < 1e-6f) across = glm::cross(impulse.velocity, glm::vec3(1, 0, 0));
    sum += (impulse.velocity * std::sin(phase) + across * 0.5f * std::sin(phase * 1.37f)) *
           impulse.signal.amplitude * fade * reach;
  }
  return sum;
}

void CameraImpulses::Update(double deltaSeconds) {
  for (Impulse& impulse : _impulses) impulse.age += deltaSeconds;
  std::erase_if(_impulses,
                [](const Impulse& i) { return i.age >= static_cast<double>(i.signal.duration); });
}

void ImpulseSource::CheckFields(const JsonFieldReader& read) const {
  RejectNegative(read, "impactRadius", impactRadius);
}

void ImpulseSource::GenerateImpulseAt(const glm::vec3& position, const glm::vec3& velocity) {
  Engine().System<CameraImpulses>().Emit(position, velocity, rawSignal, impactRadius);
}

}  // namespace platform
