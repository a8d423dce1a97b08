#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/render/particle_renderer.h"

// The window's own short-lived feedback in the world: sparks thrown up from a point that fall,
// bounce and shrink away, and rings of sparks that spread over the ground and fade. They live in
// real time, in the window only (play never sees them), and are drawn by the particle renderer
// with the scenes' own particles.
class FeedbackParticles {
 public:
  struct Burst {
    glm::vec3 at{0.0f};
    int count = 8;
    float size = 0.15f;     // metres
    glm::vec4 color{1.0f};
    float speed = 3.0f;     // metres a second, outwards and up
    float lifetime = 0.7f;  // seconds
  };

  void Emit(const Burst& burst);
  // A ring of `radius` metres at the end, spreading from the point over `lifetime` seconds.
  void Ring(glm::vec3 at, float radius, glm::vec4 color, float lifetime = 0.6f);
  // Moves everything on by real seconds; what has lived its time goes.
  void Step(float seconds);
  void AddTo(std::vector<ParticleDraw>& out) const;
  std::size_t size() const { return _sparks.size() + _rings.size(); }

 private:
  struct Spark {
    glm::vec3 position, velocity;
    glm::vec4 color;
    float size, age, lifetime;
  };
  struct SpreadingRing {
    glm::vec3 at;
    float radius;
    glm::vec4 color;
    float age, lifetime;
  };
  float Random();

  std::vector<Spark> _sparks;
  std::vector<SpreadingRing> _rings;
  std::uint32_t _dice = 0x9E3779B9u;  // its own numbers: the game's random stays untouched
};
