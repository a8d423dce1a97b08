#pragma once

#include "platform/component.h"

namespace Rodizirezar::Core {

// A point that follows a chosen object with lockable axes.
// Only its place among the hub's services exists so far: the hub binds it and other
// components may receive it, but it has no behaviour of its own yet.
class CameraTarget : public platform::Component {};

}  // namespace Rodizirezar::Core
