#pragma once

#include "platform/core/component.h"

namespace Rodizirezar::Core {

// Turns touches into taps, swipes and moves.
// Only its place among the hub's services exists so far: the hub binds it and other
// components may receive it, but it has no behaviour of its own yet.
class InputManager : public platform::Component {};

}  // namespace Rodizirezar::Core
