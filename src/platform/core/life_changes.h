#pragma once

#include <cstdint>

namespace platform {

namespace detail {
inline std::uint64_t lifeChanges = 0;
}  // namespace detail

// A count, over all engines, of the changes that can end an object's or component's life or put
// it under another parent: marking one for destruction, freeing one, any move in a hierarchy.
// Whether something (or an ancestor) is being destroyed, once answered, stays answered while the
// count stays the same, so that code asking every frame can skip the walk up the parents.
inline std::uint64_t LifeChanges() { return detail::lifeChanges; }
inline void CountLifeChange() { ++detail::lifeChanges; }

}  // namespace platform
