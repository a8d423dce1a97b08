#pragma once

namespace Rodizirezar::Core {

// How hard a camera shake is.
enum class CameraImpulseType { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace Rodizirezar::Core
