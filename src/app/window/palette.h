#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Colours the window draws with where the game's data gives none.
namespace palette {

// The field the farm stands on: the colour the frame is cleared to.
inline constexpr glm::vec3 kGround{0.47f, 0.69f, 0.33f};
// What dust turns a surface towards: a dull, darker grey-brown.
inline constexpr glm::vec3 kDust{0.36f, 0.33f, 0.29f};
// The dark edge around interface text, so it reads on any background.
inline constexpr glm::vec4 kTextOutline{0.08f, 0.09f, 0.12f, 0.85f};
// A warning sign's triangle, tinted by the image's colour.
inline constexpr glm::vec3 kWarning{1.0f, 0.76f, 0.11f};
// The joystick while pressed.
inline constexpr glm::vec4 kJoystickBase{1.0f, 1.0f, 1.0f, 0.22f};
inline constexpr glm::vec4 kJoystickKnob{1.0f, 1.0f, 1.0f, 0.6f};

}  // namespace palette
