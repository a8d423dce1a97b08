#pragma once

#include <string_view>

// What the shop pushes onto the engine's happening queue as it happens.

// The shop panel came up; on the panel's object.
inline constexpr std::string_view kShopOpenedHappening = "shopOpened";
