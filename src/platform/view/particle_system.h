#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/data/data_error.h"
#include "platform/view/gradient.h"

namespace platform {

class JsonFieldReader;

// A burst of simple particles (confetti, sparks): when enabled it throws `count` particles from
// its object's position into a cone round the object's up axis; each flies under gravity and
// drag and fades out over the last part of its life. Plain state that a front end draws; it
// draws its random numbers from a generator of its own, seeded from `seed`, so a burst never
// changes the game's random sequence and every run of it is the same.
class ParticleSystem : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("count", count);
    v("lifetimeMin", lifetimeMin);
    v("lifetimeMax", lifetimeMax);
    v("speedMin", speedMin);
    v("speedMax", speedMax);
    v("sizeMin", sizeMin);
    v("sizeMax", sizeMax);
    v("spreadDegrees", spreadDegrees);
    v("gravity", gravity);
    v("drag", drag);
    v("colors", colors);
    v("colorOverLifetime", colorOverLifetime);
    v("colorBySpeed", colorBySpeed);
    v("seed", seed);
  }
  void CheckFields(const JsonFieldReader& read) const;

  int count = 50;
  float lifetimeMin = 1.5f, lifetimeMax = 2.5f;  // seconds of game time
  float speedMin = 4.0f, speedMax = 8.0f;        // world units per second
  float sizeMin = 0.1f, sizeMax = 0.2f;          // world units across
  float spreadDegrees = 30.0f;                   // half angle of the cone
  float gravity = 9.81f;                         // world units per second squared, downwards
  float drag = 1.0f;                             // share of the speed lost per second
  std::vector<glm::vec4> colors{glm::vec4(1.0f)};
  // Tints over a particle's life (0 thrown, 1 gone) and by its speed (0 still, 1 at speedMax);
  // white leaves its colour as thrown.
  Gradient colorOverLifetime = Gradient::Default();
  Gradient colorBySpeed = Gradient::Default();
  std::uint32_t seed = 1;

  struct Particle {
    glm::vec3 position, velocity;
    glm::vec4 color;
    float size, age, lifetime;
    // 1 until the last quarter of its life, then down to 0.
    float Opacity() const;
  };
  const std::vector<Particle>& Particles() const { return _particles; }
  // A particle's colour now: as thrown, tinted by its age and speed.
  glm::vec4 ColorOf(const Particle& particle) const;
  // Whether any particle is still flying.
  bool IsAlive() const { return !_particles.empty(); }
  // Throws a new burst, keeping those in flight.
  void Emit();

  void OnEnabled() override { Emit(); }
  void OnEveryFrame() override;

 private:
  float Next01();
  float Between(float a, float b) { return a + (b - a) * Next01(); }

  std::vector<Particle> _particles;
  std::uint32_t _state = 0;
  bool _seeded = false;
};

}  // namespace platform
