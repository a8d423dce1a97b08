#pragma once

#include <string_view>

// What the player pushes onto the engine's happening queue as it happens; all on the player's
// object.

// The player took a battery on.
inline constexpr std::string_view kPickupHappening = "pickup";
// Coins came to the player's balance.
inline constexpr std::string_view kCoinsHappening = "coins";
// Coins went from the balance into a site.
inline constexpr std::string_view kPaymentHappening = "payment";
// Coins went from the balance into the shop, its panel up.
inline constexpr std::string_view kPurchaseHappening = "purchase";
