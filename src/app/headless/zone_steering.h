#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

// Steering a player's thumb would do: hold the joystick towards a scene object's trigger zone,
// along the walkable surface, one frame at a time. Shared by scripts and the autoplayer, so both
// reach places the way a player does, never by teleporting.

// The first object of that name among the open scenes (depth first); for "A/B", the first B
// below an A (names that repeat under different parents); the one at a path that starts with
// '/'. Null when there is none.
platform::SceneObject* FindNamed(platform::Engine& engine, const std::string& name);

enum class Steering {
  Arrived,      // the player's body is inside the zone; the joystick is let go
  Moving,       // the joystick is held towards the zone for this frame
  NotThere,     // no player, joystick or object of that name (yet): nothing was held
  NoZone,       // the object has no open trigger zone; the joystick is let go
  NoBody,       // the player has no body to stand with; the joystick is let go
};

// Holds the joystick for this frame towards the named object's trigger zone (of several objects
// by that name or path, the first that has an open zone), or lets it go once the player stands
// inside it.
Steering SteerTowardsZone(platform::Engine& engine, const std::string& target);

// Lets the joystick go, if there is one.
void ReleaseJoystick(platform::Engine& engine);
