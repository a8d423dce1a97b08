#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/data/settings_asset.h"

// Copies of one template that fly from owner to owner and are reused. An item is free while its
// scene object is hidden; whoever takes one shows it at once, so the next request gets another.
// The pool grows by one copy whenever every item is taken, and never shrinks.
class FlyingItemPool {
 public:
  // How a fresh copy is made ready (a collider switched off, a scale set) before it is hidden.
  using Prepare = std::function<void(platform::Transform&)>;

  FlyingItemPool() = default;
  FlyingItemPool(platform::TemplateRef item, platform::Component& owner, Prepare prepare);

  // REQUIRES: made with an owner. Adds count copies.
  void Fill(int count);
  // REQUIRES: made with an owner. The first free item in pool order, or a new copy.
  platform::Transform* Get();

  const std::vector<platform::Transform*>& Items() const { return _items; }

 private:
  platform::Transform* Create();

  platform::TemplateRef _template;
  platform::Component* _owner = nullptr;
  Prepare _prepare;
  std::vector<platform::Transform*> _items;
};
