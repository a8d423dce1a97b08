#pragma once

#include <string_view>

// What energy production pushes onto the engine's happening queue as it happens.

// Batteries went into the storage; on the storage's object.
inline constexpr std::string_view kUnloadHappening = "unload";
// A site was paid in full and stands; on the site's object.
inline constexpr std::string_view kBuiltHappening = "built";
