#pragma once

#include "platform/core/component.h"

namespace Rodizirezar::Core {

// Provides the game-wide settings asset.
// Only its place among the hub's services exists so far: the hub binds it and other
// components may receive it, but it has no behaviour of its own yet.
class GameSettingsProvider : public platform::Component {};

}  // namespace Rodizirezar::Core
