#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/navigation/nav_mesh.h"

namespace platform {

class Navigation;

// A box carved out of the navigation mesh while enabled: agents walk around it. The box is
// centred at `center` in the object's space and `size` across before the object's scale; only its
// footprint on the ground counts, turned with the object's yaw.
class NavObstacle : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  // The ground footprint as the mesh carves it now; computed again only when `center`, `size`
  // or a transform on the way to the root changed since the last call.
  const NavFootprint& Footprint() const;

  template <class V>
  void VisitFields(V& v) {
    v("center", center);
    v("size", size);
  }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Navigation;
  Navigation* _navigation = nullptr;

  // What the cached footprint was computed from (a version of 0: nothing cached).
  mutable std::uint64_t _footprintVersion = 0;
  mutable glm::vec3 _footprintCenter{0.0f}, _footprintSize{0.0f};
  mutable NavFootprint _footprint;
};

}  // namespace platform
