#pragma once

// Tags that scene data puts on objects for other code to recognise them by.
namespace Tags {
// The object with the player's collider: trigger zones react to it.
inline constexpr const char* kPlayer = "Player";
}  // namespace Tags
