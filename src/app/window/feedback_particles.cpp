/*
 * Keeps sparks and rings in two lists: Emit and Ring append to them, Step ages everything and
 * drops what has expired, and AddTo turns the rest into particle draws without changing it. Size
 * and fade are worked out from age over lifetime at drawing.
 */
#include "app/window/feedback_particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {

constexpr float kGravity = 9.0f;
constexpr int kRingSparks = 28;

}  // namespace

// A xorshift step, whose state must not be zero or it would stay zero. The low 24 bits fit a float
// exactly, so the result is at least 0 and below 1.
float FeedbackParticles::Random() {
  _dice ^= _dice << 13;
  _dice ^= _dice >> 17;
  _dice ^= _dice << 5;
  return static_cast<float>(_dice & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void FeedbackParticles::Emit(const Burst& burst) {
  for (int i = 0; i < burst.count; ++i) {
    // Each spark gets a random place in its own slice of the circle: of 8 sparks, number 2 leaves
    // between 90 and 135 degrees.
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + Random()) /
                        static_cast<float>(std::max(burst.count, 1));
    const float out = burst.speed * (0.4f + 0.4f * Random());
    const glm::vec3 velocity(std::cos(angle) * out, burst.speed * (0.9f + 0.5f * Random()),
                             std::sin(angle) * out);
    _sparks.push_back({burst.at, velocity, burst.color, burst.size, 0.0f,
                       burst.lifetime * (0.8f + 0.4f * Random())});
  }
}

void FeedbackParticles::Ring(glm::vec3 at, float radius, glm::vec4 color, float lifetime) {
  _rings.push_back({at, radius, color, 0.0f, lifetime});
}

void FeedbackParticles::Step(float seconds) {
  for (Spark& s : _sparks) {
    s.age += seconds;
    s.velocity.y -= kGravity * seconds;
    s.position += s.velocity * seconds;
    if (s.position.y < 0.05f) {  // a bounce off the ground, losing most of its speed
      s.position.y = 0.05f;
      s.velocity *= glm::vec3(0.5f, -0.35f, 0.5f);
    }
  }
  std::erase_if(_sparks, [](const Spark& s) { return s.age >= s.lifetime; });
  for (SpreadingRing& r : _rings) r.age += seconds;
  std::erase_if(_rings, [](const SpreadingRing& r) { return r.age >= r.lifetime; });
}

void FeedbackParticles::AddTo(std::vector<ParticleDraw>& out) const {
  for (const Spark& s : _sparks) {
    const float left = 1.0f - s.age / s.lifetime;
    // Full size until 40% of the life is left, then shrinking evenly: with 20% left, half size.
    out.push_back({s.position, s.color, s.size * std::min(1.0f, left * 2.5f)});
  }
  for (const SpreadingRing& r : _rings) {
    const float t = r.age / r.lifetime;
    // The root makes the ring spread fast and then slow down: at a quarter of its life it has 65%
    // of its radius.
    const float radius = r.radius * (0.3f + 0.7f * std::sqrt(t));
    const glm::vec4 color(glm::vec3(r.color), r.color.a * (1.0f - t));
    for (int i = 0; i < kRingSparks; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / kRingSparks;
      out.push_back(
          {r.at + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius, color, 0.22f});
    }
  }
}
