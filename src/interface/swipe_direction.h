#pragma once

namespace Rodizirezar::Core {

enum class SwipeDirection { Undefined = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// "Left" and so on; "?" for a value outside the enumeration.
const char* SwipeDirectionName(SwipeDirection direction);

}  // namespace Rodizirezar::Core
