/*
 * Keeps one hire consistent across saved progress, the body and the work routine. Restore reads
 * the stored flag at level start and Hire writes it; on success both show the body and start the
 * work through the same factory. Key and the balance are reached through the services, so
 * SetServices has to come first.
 */
#include "shop/staff_hire.h"

#include <cstdint>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_agent.h"
#include "platform/store/preference_store.h"
#include "production/resource_controller.h"
#include "shell/level_controller.h"

StaffHire::StaffHire(platform::Component& owner, IUpgradable& entry, std::string name, int cost,
                     std::function<platform::Routine()> work)
    : _owner(&owner),
      _entry(&entry),
      _name(std::move(name)),
      _cost(cost),
      _makeWork(std::move(work)) {}

std::string StaffHire::Key() const {
  return _levelController->Key(_owner->Name(), _levelController->Keys().OpenKey);
}

void StaffHire::Appear(platform::NavAgent& body, const glm::vec3& at) {
  body.Transform().SetPosition(at);
  // An agent already on the mesh does not follow its transform far; one being shown is placed
  // where its transform stands.
  if (body.IsActiveAndEnabled()) body.Warp(at);
  body.Object().SetActive(true);
}

void StaffHire::Restore(platform::NavAgent& body, std::optional<glm::vec3> at, bool canWork) {
  // With canWork false the member counts as not hired, but the stored value is untouched, so a
  // later Restore can still bring it back.
  _isOpen = _owner->Prefs().GetInt(Key(), 0) != 0 && canWork;
  if (!_isOpen) {
    body.Object().SetActive(false);
    return;
  }
  if (at)
    Appear(body, *at);
  else
    body.Object().SetActive(true);
  _work.Start(*_owner, _makeWork);
}

bool StaffHire::CanHire() const { return !_isOpen && _resourceController->Coins() >= _cost; }

UpgradeData StaffHire::GetUpgradeData() const {
  return UpgradeData::HireOnce(_entry, _name, _icon, _cost, _isOpen);
}

void StaffHire::Hire(platform::NavAgent& body, const glm::vec3& spawnPoint) {
  // A repeated call leaves before the charge, so the price is taken once.
  if (_isOpen) return;
  _owner->Prefs().SetInt(Key(), 1);
  _owner->Prefs().Save();
  _isOpen = true;
  Appear(body, spawnPoint);
  _work.Start(*_owner, _makeWork);
  // Widened before the minus, so no int can overflow on negation; a cost of 50 adds -50.
  _resourceController->AddCoins(-std::int64_t{_cost});
}
