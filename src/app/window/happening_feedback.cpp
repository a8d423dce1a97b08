#include "app/window/happening_feedback.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace {

struct Known {
  Happening what;
  std::string_view name;
  float above;  // how high over its object it shows
};

// In the order the view reacts to a frame's happenings (its sparks draw from one sequence of
// random numbers), whatever order the game pushed them in.
constexpr std::array<Known, 9> kKnown = {{
    {Happening::Pickup, "pickup", 1.6f},
    {Happening::Unload, "unload", 2.6f},
    {Happening::ShopOpened, "shopOpened", 0.0f},
    {Happening::Coins, "coins", 2.0f},
    {Happening::Payment, "payment", 2.0f},
    {Happening::Purchase, "purchase", 2.0f},
    {Happening::Built, "built", 0.0f},
    {Happening::CarArrived, "carArrived", 0.0f},
    {Happening::CarLeft, "carLeft", 0.0f},
}};

// Its place in kKnown; none for a name the view does not show.
std::optional<std::size_t> RankOf(std::string_view name) {
  for (std::size_t i = 0; i < kKnown.size(); ++i)
    if (kKnown[i].name == name) return i;
  return std::nullopt;
}

}  // namespace

std::vector<std::string_view> ShownHappenings() {
  std::vector<std::string_view> names;
  for (const Known& known : kKnown) names.push_back(known.name);
  return names;
}

std::vector<HappeningAt> FeedbackOf(std::span<const platform::Happening> pushed) {
  std::vector<std::pair<std::size_t, HappeningAt>> ranked;
  for (const platform::Happening& happening : pushed) {
    const platform::SceneObject* object = happening.Object();
    const std::optional<std::size_t> rank = RankOf(happening.what);
    if (!object || !rank) continue;
    const bool seen = std::any_of(ranked.begin(), ranked.end(), [&](const auto& earlier) {
      return earlier.first == *rank && earlier.second.object == object;
    });
    if (seen) continue;
    const Known& known = kKnown[*rank];
    const glm::vec3 where = object->Transform().Position() + glm::vec3(0.0f, known.above, 0.0f);
    ranked.push_back({*rank, {known.what, where, object}});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<HappeningAt> out;
  for (const auto& entry : ranked) out.push_back(entry.second);
  return out;
}
