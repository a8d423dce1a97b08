#pragma once

#include "platform/component.h"

// Plays the haptic patterns.
// Only its place among the hub's services exists so far: the hub binds it and other
// components may receive it, but it has no behaviour of its own yet.
class HapticManager : public platform::Component {};
