#pragma once

#include "platform/core/component.h"

namespace Rodizirezar::Effects {

// Shows and cleans up text pop-ups.
// Only its place among the hub's services exists so far: the hub binds it and other
// components may receive it, but it has no behaviour of its own yet.
class PopUpManager : public platform::Component {};

}  // namespace Rodizirezar::Effects
