/*
 * Passes an agent's requests on to the navigation system and supplies the answer itself while
 * there is none to ask. OnEnabled sets the pointer and OnDisabled clears it, so on a disabled
 * agent the requests return false or 0, or do nothing. Destination does without that pointer and
 * reads the motion state and the transform.
 */
#include "platform/navigation/nav_agent.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/navigation/navigation.h"

namespace platform {

bool NavAgent::SetDestination(const glm::vec3& target) {
  return _navigation && _navigation->SetDestination(*this, target);
}

glm::vec3 NavAgent::Destination() const {
  return _motion == Motion::ToDestination || _motion == Motion::Arrived ? _destination
                                                                        : Transform().Position();
}

bool NavAgent::PathPending() const { return _navigation && _navigation->PathPending(*this); }

bool NavAgent::HasPath() const { return _navigation && _navigation->HasPath(*this); }

float NavAgent::RemainingDistance() const {
  return _navigation ? _navigation->RemainingDistance(*this) : 0.0f;
}

void NavAgent::SetVelocity(const glm::vec3& velocity) {
  if (_navigation) _navigation->SetVelocity(*this, velocity);
}

bool NavAgent::Warp(const glm::vec3& position) {
  return _navigation && _navigation->Warp(*this, position);
}

void NavAgent::ResetPath() {
  if (_navigation) _navigation->ResetPath(*this);
}

void NavAgent::OnEnabled() {
  _navigation = &Engine().System<Navigation>();
  _navigation->Add(*this);
}

// Remove needs the pointer, so it comes before the clearing; with the motion at None,
// Destination() gives the object's own position.
void NavAgent::OnDisabled() {
  if (_navigation) _navigation->Remove(*this);
  _navigation = nullptr;
  _motion = Motion::None;
  _velocity = glm::vec3(0.0f);
}

}  // namespace platform
