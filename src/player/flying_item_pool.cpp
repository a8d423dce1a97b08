/*
 * Hands out hidden copies of a template, found by a scan of the list, and makes a new one when the
 * scan finds none. Being hidden is the only mark of a free item, so hiding an item is how it is
 * given back.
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
  for (platform::Transform* item : _items)
    if (!item->Object().ActiveSelf() && !item->Object().IsBeingDestroyed()) return item;
  return Create();
}

platform::Transform* FlyingItemPool::Create() {
  AMPFIELD_ASSERT(_owner, "make the pool with its owner (when the owner is enabled) before use");
  platform::SceneObject& owner = _owner->Object();
  // The template is a required reference, checked when the owner's scene loaded.
  platform::SceneObject* copy = owner.Engine().System<platform::AssetLibrary>().Instantiate(
      _template, *owner.Scene(), &owner);
  platform::Transform& item = copy->Transform();
  // The pose is reset before _prepare runs, so a pose set by that callback stays.
  item.SetPosition(glm::vec3(0.0f));
  item.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (_prepare) _prepare(item);
  copy->SetActive(false);
  // Appending keeps pool order equal to creation order, which Get follows.
  _items.push_back(&item);
  return &item;
}
