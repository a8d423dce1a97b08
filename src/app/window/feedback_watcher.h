#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

// What just happened in play that the player should see and hear.
enum class Happening {
  Pickup,        // the player took batteries on
  Unload,        // the player's batteries went into the storage
  Coins,         // coins came to the player
  Payment,       // coins went from the player into a site
  Built,         // a site was paid in full and stands
  CarArrived,    // a car began to charge
  CarLeft,       // a car's charge ended
  ShopOpened,    // the shop panel came up
  Purchase,      // coins went from the player into the shop while its panel was up
};

struct HappeningAt {
  Happening what;
  glm::vec3 where;
  const platform::SceneObject* object = nullptr;  // what it happened to, to bounce
};

// Tells what changed in play since the last look, by comparing plain state from frame to frame
// (the player's load, the storage, the coins, which sites stand, which stations charge,
// whether the shop panel is up). It only
// reads the game, so looking changes nothing in play. The first look only learns the state.
class FeedbackWatcher {
 public:
  std::vector<HappeningAt> Look(const platform::Engine& engine);

 private:
  struct Known {
    bool value;
    std::weak_ptr<void> lifetime;
  };
  // How a flag of an object turned since the last look: 1 on, -1 off, 0 not (or not known).
  int Turned(const platform::SceneObject& object, int slot, bool value);

  bool _started = false;
  bool _shopShown = false;
  std::optional<int> _carried, _stored, _coins;
  std::map<std::pair<const platform::SceneObject*, int>, Known> _flags;
};
