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
  for (const RotationData& data : _rotationDatas) {
    const glm::vec3 angles =
        data.DefaultRotation + (data.TargetRotation - data.DefaultRotation) * dirt;
    data.Body->SetLocalRotation(glm::quat(glm::radians(angles)));
  }
}
