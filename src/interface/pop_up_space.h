#pragma once

namespace Rodizirezar::Effects {

// Where a pop-up's position is given: a world point, or a place on the interface.
enum class PopUpSpace { World = 0, Screen = 1 };

}  // namespace Rodizirezar::Effects
