#pragma once

namespace platform {

// Development builds (those without NDEBUG: the debug presets) offer tools that a player's build
// leaves out, such as buttons that jump between levels.
#ifdef NDEBUG
inline constexpr bool kDevelopmentBuild = false;
#else
inline constexpr bool kDevelopmentBuild = true;
#endif

}  // namespace platform
