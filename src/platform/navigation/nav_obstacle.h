#pragma once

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

  // The ground footprint as the mesh carves it now.
  NavFootprint Footprint() const;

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
};

}  // namespace platform
