/*
 * Refills a box with randomly placed copies of a template, clearing the object's existing children
 * first, so a repeated call replaces the earlier copies.
 */
#include "utilities/bounded_field_instantiator.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"
#include "utilities/range.h"

namespace Rodizirezar::Core {

void BoundedFieldInstantiator::Instantiate() {
  const auto& children = Object().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) Engine().Destroy(it->get());
  // An empty template still clears the box, since the children were destroyed above.
  if (templateObject.IsEmpty()) return;
  auto& assets = Engine().System<platform::AssetLibrary>();
  // Corners are offsets from this object: centre 0 and size 50 give -25 to 25 on each axis.
  const RangeVector3 box(bounds.center - bounds.size * 0.5f, bounds.center + bounds.size * 0.5f);
  for (int i = 0; i < quantity; ++i) {
    platform::Result<platform::SceneObject*> copy =
        assets.Instantiate(templateObject, *Object().Scene(), &Object());
    // The first failure ends the filling; copies already placed stay.
    if (!copy) {
      platform::LogError(Object().Place() + ": cannot fill the box: " + copy.Error());
      return;
    }
    (*copy)->Transform().SetPosition(Transform().Position() + box.GetRandom());
    (*copy)->Transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

}  // namespace Rodizirezar::Core
