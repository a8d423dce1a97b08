/*
 * Keeps an entry for each touch and turns front end reports into phases. Press, Move and Release
 * update positions at once but leave flags for BeginFrame, which sets the next phase from them. A
 * released entry takes no more moves, yet stays until it has been shown as Ended.
 */
#include "platform/view/touch_input.h"

#include <algorithm>

namespace platform {

// Released entries are skipped because the same id may be pressed again while its old entry is
// still leaving.
TouchInput::Entry* TouchInput::FindLive(FingerId id) {
  for (Entry& entry : _entries)
    if (entry.touch.fingerId == id && !entry.released) return &entry;
  return nullptr;
}

std::vector<TouchInput::Touch> TouchInput::Touches() const {
  std::vector<Touch> out;
  out.reserve(_entries.size());
  for (const Entry& entry : _entries) out.push_back(entry.touch);
  return out;
}

// If an id has both a leaving and a new entry, the older one is returned.
std::optional<TouchInput::Touch> TouchInput::FindTouch(FingerId id) const {
  for (const Entry& entry : _entries)
    if (entry.touch.fingerId == id) return entry.touch;
  return std::nullopt;
}

void TouchInput::Press(FingerId id, glm::vec2 position) {
  // A finger the front end never lifted (a lost event) is lifted first.
  if (FindLive(id)) Release(id, position);
  _entries.push_back({{id, position, Phase::Began}});
}

void TouchInput::Move(FingerId id, glm::vec2 position) {
  if (Entry* entry = FindLive(id)) {
    entry->touch.position = position;
    entry->moved = true;
  }
}

void TouchInput::Release(FingerId id, glm::vec2 position) {
  if (Entry* entry = FindLive(id)) {
    entry->touch.position = position;
    entry->released = true;
  }
}

void TouchInput::ReleaseAll() {
  for (Entry& entry : _entries) entry.released = true;
}

void TouchInput::BeginFrame() {
  // Runs before the phases change, so an entry that becomes Ended below survives until the next
  // call.
  std::erase_if(_entries, [](const Entry& e) { return e.touch.phase == Phase::Ended; });
  for (Entry& entry : _entries) {
    // A tap pressed and released between two frames shows Began, then Ended, and is gone in the
    // third.
    if (entry.fresh) {
      entry.touch.phase = Phase::Began;  // shown for a whole frame, even when already lifted
      entry.fresh = false;
    } else if (entry.released) {
      entry.touch.phase = Phase::Ended;
    } else {
      entry.touch.phase = entry.moved ? Phase::Moved : Phase::Stationary;
    }
    entry.moved = false;
  }
}

}  // namespace platform
