#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/data/reflection.h"
#include "platform/data/settings_asset.h"

namespace Rodizirezar::Core {

// An axis-aligned box by its centre and size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{50.0f};
  template <class V>
  void VisitFields(V& v) {
    v("center", center);
    v("size", size);
  }
};

// Fills a box around its object with copies of a template.
class BoundedFieldInstantiator : public platform::Component {
 public:
  static constexpr int kMaxQuantity = 100000;

  template <class V>
  void VisitFields(V& v) {
    v("templateObject", templateObject);
    v("bounds", bounds);
    v("quantity", quantity);
  }
  void CheckFields(const platform::JsonFieldReader& read) const {
    if (quantity < 0 || quantity > kMaxQuantity) read.Reject("quantity", "must be from 0 to 100000");
  }

  // Destroys every child, last first, then places `quantity` copies at random points of the box,
  // unrotated, as children.
  void Instantiate();

  platform::TemplateRef templateObject;
  Bounds bounds;
  int quantity = 10000;
};

}  // namespace Rodizirezar::Core
