#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace Rodizirezar::Core {

struct LinqExtensions {
  // The elements in chunks of `count` in order, the last one possibly shorter; nothing for a
  // count below 1.
  template <class Sequence>
  static auto Split(const Sequence& source, int count) {
    using Element = std::decay_t<decltype(*std::begin(source))>;
    std::vector<std::vector<Element>> chunks;
    if (count < 1) return chunks;
    std::size_t index = 0;
    for (const auto& element : source) {
      if (index % static_cast<std::size_t>(count) == 0) chunks.emplace_back();
      chunks.back().push_back(element);
      ++index;
    }
    return chunks;
  }
};

}  // namespace Rodizirezar::Core
