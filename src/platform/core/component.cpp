#include "platform/core/component.h"

#include <array>

#include "platform/core/block_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#define AMPFIELD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AMPFIELD_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef AMPFIELD_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

#include "platform/core/engine.h"
#include "platform/core/life_changes.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {
namespace {

// One pool per size, in steps of the largest alignment; larger components go to the heap.
constexpr std::size_t kSizeStep = alignof(std::max_align_t);
constexpr std::size_t kPooledSizes = 64;

BlockPool* PoolFor(std::size_t bytes) {
  // Never freed, so that a component destroyed as the program ends still has its pool.
  static auto* pools = new std::array<BlockPool, kPooledSizes>();
  const std::size_t index = (bytes + kSizeStep - 1) / kSizeStep;
  return index < kPooledSizes ? &(*pools)[index] : nullptr;
}

}  // namespace

void* Component::operator new(std::size_t bytes) {
  BlockPool* pool = PoolFor(bytes);
  if (!pool) return ::operator new(bytes);
  void* block = pool->Allocate(bytes);
#ifdef AMPFIELD_ADDRESS_SANITIZER
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
  return block;
}

void Component::operator delete(void* block, std::size_t bytes) {
  BlockPool* pool = PoolFor(bytes);
  if (!pool) {
    ::operator delete(block);
    return;
  }
  pool->Free(block, bytes);
#ifdef AMPFIELD_ADDRESS_SANITIZER
  // A freed component stays unreadable to the sanitizer until its block is handed out again.
  ASAN_POISON_MEMORY_REGION(block, bytes);
#endif
}

Component::~Component() { CountLifeChange(); }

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
