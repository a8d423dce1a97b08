/*
 * Tilts bodies between two sets of Euler angles in proportion to dirt. Enabling picks the dirt
 * source from the components of the same object, and the frame update reads it from then on. The
 * rotations are written again only when the dirt or a body has changed since the last write.
 */
#include "production/sun_panel_rotate_behaviour.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/mathf.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"

void SunPanelRotateBehaviour::OnEnabled() {
  _contaminable = nullptr;
  for (const auto& component : Object().Components())
    if (auto* found = dynamic_cast<IContaminable*>(component.get())) {
      _contaminable = found;
      break;
    }
  if (!_contaminable)
    platform::ReportDataError(*this, "SunPanelRotateBehaviour._contaminable",
                              "no plant or panel that gets dirty on the object");
}

void SunPanelRotateBehaviour::OnEveryFrame() {
  if (!_contaminable) return;  // reported as bad data when enabled
  const float dirt = platform::Clamp01(_contaminable->DirtyValue());
  // Dirt changes seldom: while it stays and the bodies still show what was written, the tilts
  // stand as they are.
  if (dirt == _appliedDirt && Unmoved()) return;
  _applied.clear();
  for (const RotationData& data : _rotationDatas) {
    // Blends linearly per axis, in degrees: from 0 to 40 with a dirt of 0.25 gives 10.
    const glm::vec3 angles =
        data.DefaultRotation + (data.TargetRotation - data.DefaultRotation) * dirt;
    data.Body->SetLocalRotation(glm::quat(glm::radians(angles)));
    // Read back from the body, so Unmoved later compares like with like; its comparison is exact.
    _applied.push_back(data.Body->LocalRotation());
  }
  _appliedDirt = dirt;
}

bool SunPanelRotateBehaviour::Unmoved() const {
  // Equal sizes also keep the shared index below valid for both lists.
  if (_applied.size() != _rotationDatas.size()) return false;
  for (std::size_t i = 0; i < _applied.size(); ++i)
    if (_rotationDatas[i].Body->LocalRotation() != _applied[i]) return false;
  return true;
}
