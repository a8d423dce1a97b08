#pragma once

#include <string_view>

// What the charging stations push onto the engine's happening queue as it happens; on the
// station's object. A station paid in full pushes production's kBuiltHappening.

// A car began to charge.
inline constexpr std::string_view kCarArrivedHappening = "carArrived";
// A car's charge ended (completed, or stopped with the level).
inline constexpr std::string_view kCarLeftHappening = "carLeft";
