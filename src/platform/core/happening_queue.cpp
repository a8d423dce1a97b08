/*
 * Buffers happenings while someone listens, then hands them over in one batch.
 */
#include "platform/core/happening_queue.h"

#include <utility>

#include "platform/core/scene_object.h"

namespace platform {

void HappeningQueue::Push(std::string_view what, const SceneObject& object) {
  if (_listening) _pushed.push_back({what, &object, object.Lifetime()});
}

std::vector<Happening> HappeningQueue::Take() {
  std::vector<Happening> taken;
  // Swapping empties the queue without copying any entry.
  taken.swap(_pushed);
  return taken;
}

}  // namespace platform
