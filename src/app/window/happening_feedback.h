#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/happening_queue.h"

namespace platform {
class SceneObject;
}  // namespace platform

// What just happened in play that the player should see and hear.
enum class Happening {
  Pickup,      // the player took batteries on
  Unload,      // batteries went into the storage
  Coins,       // coins came to the player
  Payment,     // coins went from the player into a site
  Built,       // a site was paid in full and stands
  CarArrived,  // a car began to charge
  CarLeft,     // a car's charge ended
  ShopOpened,  // the shop panel came up
  Purchase,    // coins went from the player into the shop while its panel was up
};

struct HappeningAt {
  Happening what;
  glm::vec3 where;
  const platform::SceneObject* object = nullptr;  // what it happened to, to bounce
};

// The names of the game's happenings that the view shows: the subsystems push (and register)
// them under these names.
std::vector<std::string_view> ShownHappenings();

// The happenings the game pushed, as the view shows them: those it knows, each kind once per
// object (one burst and one sound however many batteries moved in the frame), placed over the
// object it happened to, in a fixed order of kinds; those whose object is gone are dropped.
std::vector<HappeningAt> FeedbackOf(std::span<const platform::Happening> pushed);
