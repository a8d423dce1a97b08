/*
 * Lends copies of templates and takes them back, each marked with a PooledObject that holds its
 * template name, starting pose and serial. Despawn puts a copy on the returned list, EndOfFrame
 * moves it to the free list of its template, and Spawn looks there before it asks the asset
 * library for a new one. The lists hold raw pointers, so each entry carries a weak lifetime that
 * is tested before the pointer is followed.
 */
#include "platform/data/object_pool.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"

namespace platform {

ObjectHandle::ObjectHandle(SceneObject* object) : _object(object) {
  if (!object) return;
  _lifetime = object->Lifetime();
  if ((_mark = object->GetComponent<PooledObject>())) _serial = _mark->Serial();
}

SceneObject* ObjectHandle::Get() const {
  if (!_object || _lifetime.expired() || _object->IsBeingDestroyed()) return nullptr;
  // The serial catches a copy that was returned and lent again: a handle taken at serial 1 reads
  // as none once Spawn has raised it to 2, although the object is alive.
  if (_mark && (_mark->InPool() || _mark->Serial() != _serial)) return nullptr;
  return _object;
}

SceneObject* ObjectPool::TakeFree(const std::string& name, Scene& scene) {
  auto it = _free.find(name);
  if (it == _free.end()) return nullptr;
  std::vector<Entry>& free = it->second;
  // Walking backwards makes the swap with the last entry harmless: the entry moved into slot i has
  // already been looked at.
  for (std::size_t i = free.size(); i-- > 0;) {
    if (free[i].lifetime.expired()) {
      free[i] = free.back();
      free.pop_back();
      continue;
    }
    if (free[i].object->Scene() != &scene) continue;
    SceneObject* found = free[i].object;
    free[i] = free.back();
    free.pop_back();
    return found;
  }
  return nullptr;
}

Result<SceneObject*> ObjectPool::Spawn(const TemplateRef& ref, Scene& scene, SceneObject* parent) {
  if (SceneObject* reused = TakeFree(ref.name, scene)) {
    auto* mark = reused->GetComponent<PooledObject>();
    reused->SetParent(parent, false);
    Transform& t = reused->Transform();
    t.SetLocalPosition(mark->_position);
    t.SetLocalRotation(mark->_rotation);
    t.SetLocalScale(mark->_scale);
    // The mark is brought up to date before SetActive, so any code that activation runs sees the
    // copy as lent, under its new serial.
    mark->_inPool = false;
    ++mark->_serial;
    reused->SetActive(true);
    return reused;
  }
  Result<SceneObject*> instantiated = _assets.Instantiate(ref, scene, parent);
  if (!instantiated) return instantiated;
  SceneObject* made = *instantiated;
  auto* mark = made->AddComponent<PooledObject>();
  mark->_templateName = ref.name;
  mark->_position = made->Transform().LocalPosition();
  mark->_rotation = made->Transform().LocalRotation();
  mark->_scale = made->Transform().LocalScale();
  mark->_serial = 1;
  return made;
}

void ObjectPool::Despawn(SceneObject* object) {
  if (!object || object->IsBeingDestroyed()) return;
  auto* mark = object->GetComponent<PooledObject>();
  if (!mark) {
    _engine.Destroy(object);
    return;
  }
  // A second return of the same copy does nothing; listed twice, it could be lent to two callers
  // at once.
  if (mark->_inPool) return;
  mark->_inPool = true;
  object->SetActive(false);
  if (object->Parent()) object->SetParent(nullptr, true);
  _returned.push_back({object, object->Lifetime()});
}

Status ObjectPool::Warm(const TemplateRef& ref, Scene& scene, int count) {
  std::vector<SceneObject*> made;
  Status warmed;
  // Spawn takes free copies first, so count is a total: with 3 free in this scene, a count of 5
  // makes 2 more.
  for (int i = 0; i < count && warmed; ++i) {
    Result<SceneObject*> spawned = Spawn(ref, scene);
    if (spawned)
      made.push_back(*spawned);
    else
      warmed = Fail(spawned.Error());
  }
  for (SceneObject* object : made) Despawn(object);
  EndOfFrame();
  return warmed;
}

int ObjectPool::FreeCount(const std::string& templateName) const {
  int count = 0;
  if (auto it = _free.find(templateName); it != _free.end())
    for (const Entry& e : it->second) count += e.lifetime.expired() ? 0 : 1;
  for (const Entry& e : _returned)
    if (!e.lifetime.expired() && e.object->GetComponent<PooledObject>()->TemplateName() == templateName)
      ++count;
  return count;
}

void ObjectPool::EndOfFrame() {
  for (const Entry& e : _returned) {
    if (e.lifetime.expired()) continue;
    const auto* mark = e.object->GetComponent<PooledObject>();
    if (!mark || !mark->InPool()) continue;
    _free[mark->TemplateName()].push_back(e);
  }
  _returned.clear();
}

}  // namespace platform
