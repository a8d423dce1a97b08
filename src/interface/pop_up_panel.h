#pragma once

#include "platform/core/component.h"

namespace Rodizirezar::Core {

// The interface area that holds pop-ups and reward bursts.
// Only its place among the hub's services exists so far: the hub binds it and other
// components may receive it, but it has no behaviour of its own yet.
class PopUpPanel : public platform::Component {};

}  // namespace Rodizirezar::Core
