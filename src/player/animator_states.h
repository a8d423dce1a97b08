#pragma once

// What a character is doing, for its animator. Setting a different state fires the animator
// trigger of the same name (Work has none on the player).
enum class AnimatorStates { Idle = 0, Move = 1, Work = 2 };
