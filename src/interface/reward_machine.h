#pragma once

#include "platform/core/component.h"

namespace Rodizirezar::Effects {

// The reward bursts of the interface.
// Only its place among the hub's services exists so far: the hub binds it and other
// components may receive it, but it has no behaviour of its own yet.
class RewardMachine : public platform::Component {};

}  // namespace Rodizirezar::Effects
