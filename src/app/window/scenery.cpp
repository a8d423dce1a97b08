#include "app/window/scenery.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/view/renderer.h"
#include "production/storage_controller.h"
#include "production/trigger_zone.h"

namespace {

constexpr glm::vec4 kMeadow{0.45f, 0.66f, 0.3f, 1.0f};
constexpr glm::vec4 kSand{0.8f, 0.68f, 0.47f, 1.0f};
constexpr glm::vec4 kBark{0.45f, 0.31f, 0.2f, 1.0f};
constexpr glm::vec4 kLeaves[] = {{0.3f, 0.58f, 0.26f, 1.0f},
                                 {0.38f, 0.64f, 0.24f, 1.0f},
                                 {0.24f, 0.5f, 0.3f, 1.0f}};
constexpr glm::vec4 kRock{0.62f, 0.6f, 0.58f, 1.0f};
constexpr glm::vec4 kFence{0.93f, 0.9f, 0.84f, 1.0f};
constexpr glm::vec4 kPetals[] = {{0.98f, 0.84f, 0.25f, 1.0f},
                                 {0.96f, 0.45f, 0.5f, 1.0f},
                                 {0.98f, 0.97f, 0.95f, 1.0f},
                                 {0.7f, 0.5f, 0.95f, 1.0f}};
constexpr float kPathWidth = 1.4f;
// How far beyond the fence trees and rocks stand.
constexpr float kWoodsDepth = 12.0f;
// How far inside the farm's edge the fence runs.
constexpr float kFenceInset = 0.6f;
// How much free ground around it a tree, a bush and something low (flowers, grass, a stone)
// of the farm's own dressing needs.
constexpr float kTreeRoom = 3.0f, kBushRoom = 1.6f, kLowRoom = 0.7f;

// A small deterministic generator (xorshift), so that the scenery never touches the game's own
// random numbers.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state & 0xFFFFFF) / static_cast<float>(0x1000000);
  }
  float Between(float low, float high) { return low + (high - low) * Next(); }
  // A point between two corners. Its second coordinate is drawn first: the order the scenery has
  // always been laid out in, which must not be left to the order a compiler evaluates a call's
  // arguments in.
  glm::vec2 Between(glm::vec2 low, glm::vec2 high) {
    const float y = Between(low.y, high.y);
    return {Between(low.x, high.x), y};
  }

 private:
  std::uint32_t _state;
};

glm::mat4 Placed(glm::vec3 at, glm::vec3 size, float yaw = 0.0f) {
  return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), yaw, glm::vec3(0, 1, 0)),
                    size);
}

// The shade a thing of this height and width throws on the meadow: a darker disc leaning away
// from the sun. Drawn as part of the ground, it costs nothing in the sun's depth pass. It lies a
// centimetre above the farm's ground, whose top is at 0: in the same plane the two would fight
// over each pixel's depth, in stripes that differ from one GL to the next.
void Shade(std::vector<MeshDraw>& out, glm::vec2 at, float height, float width, glm::vec2 lean) {
  constexpr float kAboveGround = 0.01f;
  const glm::vec2 centre = at + lean * (height * 0.45f);
  const float across = width + glm::length(lean) * height * 0.5f;
  out.push_back({MeshShape::Disc,
                 Placed({centre.x, kAboveGround, centre.y}, {across, 1.0f, across}),
                 kMeadow * glm::vec4(0.72f, 0.74f, 0.78f, 1.0f)});
}

void Tree(std::vector<MeshDraw>& out, Dice& dice, glm::vec2 at, glm::vec2 lean,
          float shortest = 2.6f, float tallest = 4.6f) {
  const float height = dice.Between(shortest, tallest);
  Shade(out, at, height, height * 0.5f, lean);
  const glm::vec4 leaves = kLeaves[static_cast<int>(dice.Next() * 3) % 3];
  out.push_back({MeshShape::Cylinder, Placed({at.x, height * 0.25f, at.y},
                                             {0.35f, height * 0.5f, 0.35f}), kBark});
  if (dice.Next() < 0.5f) {  // a pine: two cones
    out.push_back({MeshShape::Cone, Placed({at.x, height * 0.6f, at.y},
                                           {height * 0.55f, height * 0.55f, height * 0.55f}),
                   leaves});
    out.push_back({MeshShape::Cone, Placed({at.x, height * 0.9f, at.y},
                                           {height * 0.4f, height * 0.45f, height * 0.4f}),
                   leaves});
  } else {  // a round tree
    const float crown = height * 0.55f;
    out.push_back({MeshShape::Sphere, Placed({at.x, height * 0.7f, at.y}, glm::vec3(crown)),
                   leaves});
    out.push_back({MeshShape::Sphere,
                   Placed({at.x + crown * 0.3f, height * 0.62f, at.y - crown * 0.2f},
                          glm::vec3(crown * 0.7f)),
                   leaves * glm::vec4(1.08f, 1.08f, 1.0f, 1.0f)});
  }
}

void Rock(std::vector<MeshDraw>& out, Dice& dice, glm::vec2 at, std::optional<glm::vec2> lean) {
  const float size = dice.Between(0.4f, 1.1f);
  if (lean) Shade(out, at, size * 0.6f, size * 0.9f, *lean);
  out.push_back({MeshShape::RoundBox,
                 Placed({at.x, size * 0.25f, at.y}, {size, size * 0.6f, size * 0.8f},
                        dice.Between(0.0f, glm::pi<float>())),
                 kRock * dice.Between(0.9f, 1.1f)});
}

void Flowers(std::vector<MeshDraw>& out, Dice& dice, glm::vec2 at) {
  const glm::vec4 petals = kPetals[static_cast<int>(dice.Next() * 4) % 4];
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 p = at + dice.Between(glm::vec2(-0.6f), glm::vec2(0.6f));
    out.push_back({MeshShape::Box, Placed({p.x, 0.1f, p.y}, glm::vec3(0.18f), p.x), petals});
  }
}

// A low round bush: two or three spheres of leaves.
void Bush(std::vector<MeshDraw>& out, Dice& dice, glm::vec2 at, glm::vec2 lean) {
  const float size = dice.Between(0.7f, 1.2f);
  Shade(out, at, size * 0.6f, size * 0.8f, lean);
  const glm::vec4 leaves = kLeaves[static_cast<int>(dice.Next() * 3) % 3];
  const int balls = 2 + static_cast<int>(dice.Next() * 2.0f);
  for (int i = 0; i < balls; ++i) {
    const glm::vec2 p = at + dice.Between(glm::vec2(-0.3f), glm::vec2(0.3f)) * size;
    const float ball = size * dice.Between(0.6f, 0.9f);
    out.push_back({MeshShape::Sphere, Placed({p.x, ball * 0.35f, p.y}, glm::vec3(ball)),
                   leaves * glm::vec4(glm::vec3(dice.Between(0.92f, 1.08f)), 1.0f)});
  }
}

// A tuft of grass: a few thin blades a shade darker than the meadow.
void Tuft(std::vector<MeshDraw>& out, Dice& dice, glm::vec2 at) {
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 p = at + dice.Between(glm::vec2(-0.2f), glm::vec2(0.2f));
    const float height = dice.Between(0.25f, 0.4f);
    out.push_back({MeshShape::Cone, Placed({p.x, height * 0.5f, p.y}, {0.12f, height, 0.12f}),
                   kLeaves[2]});
  }
}

// A fence from a to b: posts every two metres and two rails.
void Fence(std::vector<MeshDraw>& out, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  if (length < 0.1f) return;
  const float yaw = std::atan2(along.x, along.y);
  const int posts = static_cast<int>(length / 2.0f);
  for (int i = 0; i <= posts; ++i) {
    const glm::vec2 p = a + along * (static_cast<float>(i) / static_cast<float>(posts));
    out.push_back({MeshShape::Box, Placed({p.x, 0.45f, p.y}, {0.14f, 0.9f, 0.14f}, yaw), kFence});
  }
  const glm::vec2 mid = (a + b) * 0.5f;
  for (float y : {0.35f, 0.7f})
    out.push_back({MeshShape::Box, Placed({mid.x, y, mid.y}, {0.06f, 0.1f, length}, yaw), kFence});
}

// A flat strip of sand from a to b, its corners squared by half the width.
void Path(std::vector<MeshDraw>& out, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  if (length < 0.05f) return;
  const glm::vec2 mid = (a + b) * 0.5f;
  out.push_back({MeshShape::Quad,
                 Placed({mid.x, 0.004f, mid.y}, {kPathWidth, 1.0f, length + kPathWidth},
                        std::atan2(along.x, along.y)),
                 kSand});
}

glm::vec2 ShadeLean(glm::vec3 toSun) {
  const float up = std::max(toSun.y, 0.2f);
  return -glm::vec2(toSun.x, toSun.z) / up;
}

}  // namespace

std::vector<MeshDraw> Fences(const GroundBounds& farm) {
  std::vector<MeshDraw> out;
  // Along the sides and the far edge (the roads come in across the near one).
  const glm::vec2 lo = farm.min + kFenceInset, hi = farm.max - kFenceInset;
  Fence(out, {lo.x, lo.y + 4.0f}, {lo.x, hi.y});
  Fence(out, {lo.x, hi.y}, {hi.x, hi.y});
  Fence(out, {hi.x, hi.y}, {hi.x, lo.y + 4.0f});
  return out;
}

std::vector<MeshDraw> Scenery(const GroundBounds& farm, std::uint32_t seed, glm::vec3 toSun) {
  std::vector<MeshDraw> out;
  Dice dice(seed);
  const glm::vec2 lean = ShadeLean(toSun);
  // The meadow around the farm's own ground, far enough to end in the haze: four strips that
  // leave the ground's own rectangle free, so that no pixel is drawn twice. In tiles, since the
  // haze is worked out at their corners.
  constexpr float kMeadowReach = 300.0f, kMeadowTile = 30.0f;
  auto strip = [&](glm::vec2 low, glm::vec2 high) {
    const glm::ivec2 tiles = glm::max(glm::ivec2(glm::ceil((high - low) / kMeadowTile)), 1);
    const glm::vec2 tile = (high - low) / glm::vec2(tiles);
    for (int x = 0; x < tiles.x; ++x)
      for (int z = 0; z < tiles.y; ++z) {
        const glm::vec2 mid = low + tile * (glm::vec2(x, z) + 0.5f);
        out.push_back(
            {MeshShape::Quad, Placed({mid.x, -0.01f, mid.y}, {tile.x, 1.0f, tile.y}), kMeadow});
      }
  };
  strip({farm.min.x - kMeadowReach, farm.max.y}, {farm.max.x + kMeadowReach, farm.max.y + kMeadowReach});
  strip({farm.min.x - kMeadowReach, farm.min.y - kMeadowReach}, {farm.max.x + kMeadowReach, farm.min.y});
  strip({farm.min.x - kMeadowReach, farm.min.y}, {farm.min.x, farm.max.y});
  strip({farm.max.x, farm.min.y}, {farm.max.x + kMeadowReach, farm.max.y});

  const glm::vec2 lo = farm.min + kFenceInset, hi = farm.max - kFenceInset;

  // Woods and rocks beyond the fence on every side, thinning out with distance.
  auto outside = [&](glm::vec2 p) {
    return p.x < farm.min.x - 1.0f || p.x > farm.max.x + 1.0f || p.y < farm.min.y - 1.0f ||
           p.y > farm.max.y + 1.0f;
  };
  for (int i = 0; i < 520; ++i) {
    const glm::vec2 p = dice.Between(farm.min - kWoodsDepth, farm.max + kWoodsDepth);
    if (!outside(p)) continue;
    const float roll = dice.Next();
    if (roll < 0.55f)
      Tree(out, dice, p, lean);
    else if (roll < 0.75f)
      Rock(out, dice, p, lean);
    else
      Flowers(out, dice, p);
  }
  // Flowers and pebbles along the inside of the fence, where no one walks.
  for (int i = 0; i < 40; ++i) {
    glm::vec2 p(0.0f, hi.y - 0.8f);
    if (dice.Next() < 0.6f) {  // a side: how far along it is drawn before which side
      p.y = dice.Between(lo.y + 6.0f, hi.y - 1.0f);
      p.x = dice.Next() < 0.5f ? lo.x + 0.8f : hi.x - 0.8f;
    } else {
      p.x = dice.Between(lo.x + 1.0f, hi.x - 1.0f);
    }
    if (dice.Next() < 0.7f)
      Flowers(out, dice, p);
    else
      Rock(out, dice, p, std::nullopt);
  }
  return out;
}

std::vector<MeshDraw> Dressing(const GroundBounds& farm, const std::vector<GroundBounds>& taken,
                               std::uint32_t seed, glm::vec3 toSun) {
  std::vector<MeshDraw> out;
  Dice dice(seed);
  const glm::vec2 lean = ShadeLean(toSun);
  // How far a point is from the nearest taken rectangle (0 inside one).
  auto clearance = [&taken](glm::vec2 p) {
    float nearest = 1e9f;
    for (const GroundBounds& box : taken) {
      const glm::vec2 outside = glm::max(glm::max(box.min - p, p - box.max), glm::vec2(0.0f));
      nearest = std::min(nearest, glm::length(outside));
    }
    return nearest;
  };
  // One thing or none in each cell of a grid, somewhere in the cell, inside the fence.
  constexpr float kCell = 2.5f;
  const glm::vec2 lo = farm.min + kFenceInset + 0.8f, hi = farm.max - kFenceInset - 0.8f;
  for (float z = lo.y; z < hi.y; z += kCell)
    for (float x = lo.x; x < hi.x; x += kCell) {
      const glm::vec2 p =
          glm::min(glm::vec2(x, z) + dice.Between(glm::vec2(0.0f), glm::vec2(kCell)), hi);
      const float room = clearance(p), roll = dice.Next();
      // Trees only where nothing of the farm is near, so that they hide nothing of play.
      if (room > kTreeRoom && roll < 0.3f)
        Tree(out, dice, p, lean, 2.2f, 3.4f);
      else if (room > kBushRoom && roll < 0.45f)
        Bush(out, dice, p, lean);
      else if (room > kLowRoom && roll < 0.6f)
        Flowers(out, dice, p);
      else if (room > kLowRoom && roll < 0.72f)
        Tuft(out, dice, p);
      else if (room > kLowRoom && roll < 0.76f)
        Rock(out, dice, p, lean);
    }
  return out;
}

std::vector<GroundBounds> TakenGround(const platform::Engine& engine) {
  std::vector<GroundBounds> taken;
  auto take = [&taken](glm::vec2 a, glm::vec2 b, float margin) {
    taken.push_back({glm::min(a, b) - margin, glm::max(a, b) + margin});
  };
  // Whatever is drawn of the farm, built or not yet: its rectangle on the ground. The ground
  // itself (the walkable surface) is not taken.
  for (const platform::Renderer* renderer : engine.FindAll<platform::Renderer>(true)) {
    if (renderer->Object().GetComponent<platform::NavMeshSurface>()) continue;
    const glm::mat4 model = WorldMatrix(renderer->Transform());
    const glm::vec2 centre(model[3].x, model[3].z);
    const glm::vec2 half = 0.5f * (glm::abs(glm::vec2(model[0].x, model[0].z)) +
                                   glm::abs(glm::vec2(model[1].x, model[1].z)) +
                                   glm::abs(glm::vec2(model[2].x, model[2].z)));
    take(centre - half, centre + half, 0.5f);
  }
  // Every site's zone and the paths to it, open or not yet.
  const auto* storage = engine.FindFirstActive<StorageController>();
  const TriggerZone* hub =
      storage ? storage->Object().GetComponentInChildren<TriggerZone>(true) : nullptr;
  for (const TriggerZone* zone : engine.FindAll<TriggerZone>(true)) {
    const glm::vec3 to3 = zone->Transform().Position();
    const glm::vec2 to(to3.x, to3.z);
    take(to, to, 1.5f);
    if (!hub || zone == hub) continue;
    const glm::vec3 from3 = hub->Transform().Position();
    const glm::vec2 from(from3.x, from3.z), corner(to.x, from.y);
    take(from, corner, kPathWidth * 0.5f + 0.3f);
    take(corner, to, kPathWidth * 0.5f + 0.3f);
  }
  return taken;
}

void AddPaths(std::vector<MeshDraw>& out, const platform::Engine& engine) {
  const auto* storage = engine.FindFirstActive<StorageController>();
  if (!storage) return;
  const TriggerZone* hub = storage->Object().GetComponentInChildren<TriggerZone>();
  if (!hub) return;
  const glm::vec3 from3 = hub->Transform().Position();
  const glm::vec2 from(from3.x, from3.z);
  for (const TriggerZone* zone : engine.FindAll<TriggerZone>()) {
    if (zone == hub || !zone->IsOpen()) continue;
    const glm::vec3 to3 = zone->Transform().Position();
    const glm::vec2 to(to3.x, to3.z), corner(to.x, from.y);
    Path(out, from, corner);
    Path(out, corner, to);
  }
}

void AddGhosts(std::vector<MeshDraw>& out, const platform::Engine& engine,
               const ModelLibrary* models) {
  const double gameTime = engine.Time().gameTime;
  for (const TriggerZone* zone : engine.FindAll<TriggerZone>()) {
    if (!zone->IsOpen() || !zone->ReturningGO()) continue;
    const platform::SceneObject* body = zone->ReturningGO()->FindChild("Body");
    if (!body || body->ActiveSelf()) continue;
    const std::size_t first = out.size();
    for (const platform::Renderer* renderer :
         body->GetComponentsInChildren<platform::Renderer>(true))
      AddRenderer(out, *renderer, models, gameTime);
    // Pale and see-through, with a slow shimmer so that it reads as not there yet.
    const float alpha = 0.32f + 0.08f * static_cast<float>(std::sin(gameTime * 3.0));
    for (std::size_t i = first; i < out.size(); ++i)
      out[i].color = glm::vec4(glm::mix(glm::vec3(out[i].color), glm::vec3(0.85f, 0.95f, 1.0f),
                                        0.55f),
                               alpha);
  }
}
