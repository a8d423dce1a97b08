/*
 * Simulates a burst of particles on the CPU: Emit appends new ones to _particles, and OnEveryFrame
 * ages, moves and removes them. The random choices all come from Next01, which advances the shared
 * _state, so the order of the draws in Emit decides what a given seed produces. Opacity and
 * ColorOf work out a particle's look from its present age and velocity and store nothing.
 */
#include "platform/view/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/data/reflection.h"

namespace platform {

namespace {

// The comparisons are negated so that NaN, which fails every ordering test, is rejected too.
void CheckPair(const JsonFieldReader& read, const char* minName, float min, const char* maxName,
               float max) {
  if (!(min >= 0.0f)) read.Reject(minName, NumberText(min) + " is below 0");
  if (!(max >= min))
    read.Reject(maxName, NumberText(max) + " is below " + minName + " " + NumberText(min));
}

}  // namespace

void ParticleSystem::CheckFields(const JsonFieldReader& read) const {
  if (count < 0 || count > 10000) read.Reject("count", std::to_string(count) + " is not 0 to 10000");
  CheckPair(read, "lifetimeMin", lifetimeMin, "lifetimeMax", lifetimeMax);
  CheckPair(read, "speedMin", speedMin, "speedMax", speedMax);
  CheckPair(read, "sizeMin", sizeMin, "sizeMax", sizeMax);
  if (!(spreadDegrees >= 0.0f && spreadDegrees <= 180.0f))
    read.Reject("spreadDegrees", NumberText(spreadDegrees) + " is not 0 to 180");
  // Either sign passes; a negative gravity makes particles rise.
  if (!std::isfinite(gravity)) read.Reject("gravity", "must be a finite number");
  if (!(drag >= 0.0f)) read.Reject("drag", NumberText(drag) + " is below 0");
  if (colors.empty()) read.Reject("colors", "needs at least one colour");
}

// With a lifetime of 2 the fade takes 0.5, so at age 1.75 the opacity is 0.25 / 0.5 = 0.5.
float ParticleSystem::Particle::Opacity() const {
  const float left = lifetime - age;
  const float fadeTime = lifetime * 0.25f;
  return fadeTime > 0.0f ? std::clamp(left / fadeTime, 0.0f, 1.0f) : 1.0f;
}

float ParticleSystem::Next01() {
  // xorshift32; a zero state would stay zero.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // The upper 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
  const float life = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
  // Can exceed 1, since gravity may carry a falling particle past speedMax.
  const float speed = speedMax > 0.0f ? glm::length(particle.velocity) / speedMax : 0.0f;
  return particle.color * colorOverLifetime.Evaluate(life) * colorBySpeed.Evaluate(speed);
}

void ParticleSystem::Emit() {
  // Seeding happens once, so a later burst continues the sequence instead of repeating the first.
  if (!_seeded) {
    _state = seed ? seed : 0x9e3779b9u;
    _seeded = true;
  }
  const glm::vec3 origin = Transform().Position();
  const glm::quat rotation = Transform().Rotation();
  // The cosine of the tilt is drawn evenly between cos(spread) and 1, which covers the cap evenly
  // instead of crowding the axis; with a spread of 90 degrees, a draw of 0.5 tilts by 60.
  const float spread = glm::radians(spreadDegrees);
  for (int i = 0; i < count; ++i) {
    // A direction in the cone: a tilt from the up axis and a turn round it.
    const float tilt = std::acos(1.0f - Next01() * (1.0f - std::cos(spread)));
    const float turn = Next01() * 6.28318531f;
    const glm::vec3 local(std::sin(tilt) * std::cos(turn), std::cos(tilt),
                          std::sin(tilt) * std::sin(turn));
    Particle p;
    p.position = origin;
    p.velocity = rotation * local * Between(speedMin, speedMax);
    p.color = colors[static_cast<std::size_t>(Next01() * static_cast<float>(colors.size())) %
                     colors.size()];
    p.size = Between(sizeMin, sizeMax);
    p.age = 0.0f;
    p.lifetime = Between(lifetimeMin, lifetimeMax);
    _particles.push_back(p);
  }
}

void ParticleSystem::OnEveryFrame() {
  const float dt = static_cast<float>(Time().DeltaTime());
  // Without the floor at 0, strong drag in a long frame would reverse the motion: drag 20 over 0.1
  // s gives 1 - 2 = -1.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace platform
