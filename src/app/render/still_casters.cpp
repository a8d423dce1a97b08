#include "app/render/still_casters.h"

#include <cstring>
#include <functional>

bool StillCasters::Key::operator==(const Key& other) const {
  // Bit for bit, as the hash reads it: a still shape comes with the very same matrix.
  return kind == other.kind && std::memcmp(&model, &other.model, sizeof(model)) == 0;
}

std::size_t StillCasters::KeyHash::operator()(const Key& key) const {
  std::size_t hash = key.kind * 0x9E3779B97F4A7C15ull;
  const auto* words = reinterpret_cast<const unsigned char*>(&key.model);
  for (std::size_t i = 0; i < sizeof(key.model); i += sizeof(std::uint32_t)) {
    std::uint32_t word;
    std::memcpy(&word, words + i, sizeof(word));
    hash = (hash ^ word) * 0x100000001B3ull;
  }
  return hash;
}

bool StillCasters::Sort(const std::vector<std::size_t>& kinds,
                        const std::vector<const glm::mat4*>& models, bool sunMoved,
                        std::vector<char>& still) {
  ++_frame;
  const std::size_t count = kinds.size();
  still.assign(count, 0);
  _next.clear();
  std::size_t seenHeld = 0;
  bool settled = false;  // a shape not in the still map has stood still long enough to be
  for (std::size_t i = 0; i < count; ++i) {
    const Key key{kinds[i], *models[i]};
    const auto before = _since.find(key);
    const int since = before != _since.end() ? before->second : _frame;
    _next.emplace(key, since);
    if (const auto held = _held.find(key); held != _held.end()) {
      still[i] = 1;
      if (held->second != _frame) {
        held->second = _frame;
        ++seenHeld;
      }
    } else if (_frame - since >= kStillFrames) {
      settled = true;
    }
  }
  std::swap(_since, _next);
  if (!sunMoved && !settled && seenHeld == _held.size()) return false;

  // Drawn anew with every shape that has stood still long enough; with none while the sun's
  // map moves, as it then covers other ground in every frame.
  _held.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const Key key{kinds[i], *models[i]};
    still[i] = !sunMoved && _frame - _since.at(key) >= kStillFrames;
    if (still[i]) _held.emplace(key, _frame);
  }
  return true;
}
