#include "player/flying_item_pool.h"

#include <exception>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"

FlyingItemPool::FlyingItemPool(platform::TemplateRef item, platform::Component& owner,
                               Prepare prepare)
    : _template(std::move(item)), _owner(&owner), _prepare(std::move(prepare)) {}

void FlyingItemPool::Fill(int count) {
  for (int i = 0; i < count; ++i)
    if (!Create()) return;
}

platform::Transform* FlyingItemPool::Get() {
  for (platform::Transform* item : _items)
    if (!item->Object().ActiveSelf() && !item->Object().IsBeingDestroyed()) return item;
  return Create();
}

platform::Transform* FlyingItemPool::Create() {
  if (!_owner || _template.IsEmpty()) {
    if (!_reportedFailure && _owner)
      platform::LogError("flying items of " + _owner->Object().Path() + ": no template is set");
    _reportedFailure = true;
    return nullptr;
  }
  platform::SceneObject& owner = _owner->Object();
  platform::SceneObject* copy = nullptr;
  try {
    copy = owner.Engine().System<platform::AssetLibrary>().Instantiate(_template, *owner.Scene(),
                                                                       &owner);
  } catch (const std::exception& e) {
    if (!_reportedFailure) platform::LogError("flying items of " + owner.Path() + ": " + e.what());
    _reportedFailure = true;
    return nullptr;
  }
  platform::Transform& item = copy->Transform();
  item.SetPosition(glm::vec3(0.0f));
  item.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (_prepare) _prepare(item);
  copy->SetActive(false);
  _items.push_back(&item);
  return &item;
}
