#include "platform/core/component.h"

#include <array>

#include "platform/core/block_pool.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {
namespace {

// One pool per size, in steps of the largest alignment; larger components go to the heap.
constexpr std::size_t kSizeStep = alignof(std::max_align_t);
constexpr std::size_t kPooledSizes = 64;

BlockPool* PoolFor(std::size_t bytes) {
  // Never freed: components of engines that outlive others are returned to it to the end.
  static auto* pools = new std::array<BlockPool, kPooledSizes>();
  const std::size_t index = (bytes + kSizeStep - 1) / kSizeStep;
  return index < kPooledSizes ? &(*pools)[index] : nullptr;
}

}  // namespace

void* Component::operator new(std::size_t bytes) {
  BlockPool* pool = PoolFor(bytes);
  return pool ? pool->Allocate(bytes) : ::operator new(bytes);
}

void Component::operator delete(void* block, std::size_t bytes) {
  if (BlockPool* pool = PoolFor(bytes)) {
    pool->Free(block, bytes);
  } else {
    ::operator delete(block);
  }
}

Component::~Component() = default;

void Component::SetInjection(std::function<void(platform::Container&, void*)> inject,
                             void* self) {
  if (!inject) {
    _injection.reset();
    return;
  }
  _injection = std::make_unique<Injection>(Injection{std::move(inject), self});
}

void Component::Inject(platform::Container& container) {
  // Dropped only once Construct has returned: a failure leaves it to report again.
  if (_injection) _injection->inject(container, _injection->self);
  _injection.reset();
  _injected = true;
}

Transform& Component::Transform() const { return _object->Transform(); }
const std::string& Component::Name() const { return _object->Name(); }
Engine& Component::Engine() const { return _object->Engine(); }
const Time& Component::Time() const { return Engine().Time(); }
PreferenceStore& Component::Prefs() const { return Engine().Prefs(); }

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  Engine().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_object->ActiveInHierarchy() || _destroying || !_object->Scene()->IsLoaded()) {
    LogWarning("routine not started: " + _object->Path() + " is inactive");
    return {};
  }
  return Engine().Routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { Engine().Routines().StopAllOf(this); }

}  // namespace platform
