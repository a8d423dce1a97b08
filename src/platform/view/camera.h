#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/data/data_error.h"

namespace platform {

class JsonFieldReader;

// Where a view is seen from: a world position and rotation (looking along the rotation's +z, up
// its +y, as every transform), the vertical field of view in degrees and the clip distances.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

// The rotation that looks along a direction with world up as up (any up when it is vertical).
glm::quat LookRotation(const glm::vec3& direction);
// From one pose to another: position and lens linear, rotation along the shortest arc.
CameraPose MixPoses(const CameraPose& from, const CameraPose& to, float t);

// World to the OpenGL eye space of the pose (right-handed, looking down -z).
glm::mat4 ViewMatrix(const CameraPose& pose);
glm::mat4 ProjectionMatrix(const CameraPose& pose, float aspect);

// A world point on a viewport of the given size: x right and y up in pixels from the lower left
// corner, z the distance in front of the camera. Empty when the point is not in front of it.
std::optional<glm::vec3> WorldToScreen(const CameraPose& pose, const glm::vec3& world,
                                       glm::vec2 viewportSize);

// A viewpoint the camera rig may show. The enabled one with the highest priority is shown.
// It sits where its follow target is plus the offset (in world axes), or at its own transform;
// it looks at its look-at target, else at the look-at point when that is in use, else along its
// own rotation. Switching to it blends over its blend time (game seconds).
class VirtualCamera : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("priority", priority);
    v("follow", _follow);
    v("followOffset", followOffset);
    v("lookAt", _lookAt);
    v("lookAtPoint", lookAtPoint);
    v("useLookAtPoint", useLookAtPoint);
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("blendTime", blendTime);
  }
  void CheckFields(const JsonFieldReader& read) const;

  int priority = 10;
  glm::vec3 followOffset{0.0f};
  glm::vec3 lookAtPoint{0.0f};
  bool useLookAtPoint = false;
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float blendTime = 0.0f;

  // Targets are held weakly: a destroyed target reads as none.
  platform::Transform* Follow() const;
  platform::Transform* LookAt() const;
  void SetFollow(platform::Transform* target);
  void SetLookAt(platform::Transform* target);

  // The pose this camera asks for now.
  CameraPose Pose() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  platform::Transform* _follow = nullptr;
  platform::Transform* _lookAt = nullptr;
  std::weak_ptr<void> _followLifetime, _lookAtLifetime;
};

// The engine system that chooses the live virtual camera and blends between them. It updates at
// the end of every frame, after everything has moved.
class CameraRig {
 public:
  // The camera shown: the enabled one with the highest priority, the latest enabled among equals.
  VirtualCamera* LiveCamera() const { return _live; }
  // The pose shown after the last update; it stays on the last one while no camera is enabled.
  // Empty until a camera has been live.
  const std::optional<CameraPose>& Pose() const { return _shown; }
  bool IsBlending() const { return _blending; }

  // Picks the live camera and advances the blend by the given game seconds.
  void Update(double deltaSeconds);

  // Called by the cameras as they are enabled and disabled.
  void Add(VirtualCamera* camera);
  void Remove(VirtualCamera* camera);

 private:
  VirtualCamera* Choose() const;

  struct Entry {
    VirtualCamera* camera;
    long order;
  };
  std::vector<Entry> _cameras;
  long _nextOrder = 0;
  VirtualCamera* _live = nullptr;
  std::optional<CameraPose> _shown;
  CameraPose _blendFrom;
  double _blendElapsed = 0.0, _blendDuration = 0.0;
  bool _blending = false;
};

}  // namespace platform
