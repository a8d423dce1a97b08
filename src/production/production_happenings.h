#pragma once

#include <string_view>

// What energy production pushes onto the engine's happening queue as it happens.

// Batteries went into the storage; on the storage's object.
inline constexpr std::string_view kUnloadHappening = "unload";
// A plant (or, from charging, a station) was paid in full and stands; on its object. Extra panels
// and the shop push none.
inline constexpr std::string_view kBuiltHappening = "built";
