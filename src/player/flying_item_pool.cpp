/*
 * Hands out hidden copies of a template, making another when none is free. An item's active flag
 * is the whole record of its use, so there is no release call: hiding the item gives it back.
 * Copies are made under the owner's object, so the owner must be set before Fill or Get.
 */
#include "player/flying_item_pool.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/assert.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"

FlyingItemPool::FlyingItemPool(platform::TemplateRef item, platform::Component& owner,
                               Prepare prepare)
    : _template(std::move(item)), _owner(&owner), _prepare(std::move(prepare)) {}

void FlyingItemPool::Fill(int count) {
  for (int i = 0; i < count; ++i) Create();
}

platform::Transform* FlyingItemPool::Get() {
  // With items 0 and 1 shown and 2 hidden, 2 is returned. A hidden item already being destroyed is
  // passed over.
  for (platform::Transform* item : _items)
    if (!item->Object().ActiveSelf() && !item->Object().IsBeingDestroyed()) return item;
  return Create();
}

platform::Transform* FlyingItemPool::Create() {
  AMPFIELD_ASSERT(_owner, "make the pool with its owner (when the owner is enabled) before use");
  platform::SceneObject& owner = _owner->Object();
  // The template is a required reference, checked when the owner's scene loaded: only a copy
  // whose services the scene lacks can fail, and every caller counts on an item.
  platform::Result<platform::SceneObject*> copy =
      owner.Engine().System<platform::AssetLibrary>().Instantiate(_template, *owner.Scene(),
                                                                  &owner);
  AMPFIELD_ASSERT(copy, "give the pool a template its owner's scene can make: " + copy.Error());
  platform::Transform& item = (*copy)->Transform();
  item.SetPosition(glm::vec3(0.0f));
  item.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Runs after the pose is reset, so the hook's own position or rotation stays.
  if (_prepare) _prepare(item);
  (*copy)->SetActive(false);
  _items.push_back(&item);
  return &item;
}
