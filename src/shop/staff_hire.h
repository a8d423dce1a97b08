#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/routine.h"
#include "platform/core/routine_when_enabled.h"
#include "shop/upgrade_data.h"

namespace platform {
class Component;
class NavAgent;
}  // namespace platform

class IUpgradable;
class LevelController;
class ResourceController;

// What every member of staff hired once in the shop holds and does alike (the cashier, a
// helper, the repairer): its name, icon and price; whether it is hired, kept under its key of
// saved progress; its body, a navigation agent shown only once hired; and its work, which runs
// from the hire on whenever the member is enabled, so that a member set up by its manager before
// it is itself enabled starts working once it is.
//
// Each member of staff owns one and forwards its editor fields, OnEnabled and OnDisabled to it,
// as a build site does its BuildSite. What the work is stays the member's own.
class StaffHire {
 public:
  // `work` makes the member's work routine, each time the work starts.
  StaffHire(platform::Component& owner, IUpgradable& entry, std::string name, int cost,
            std::function<platform::Routine()> work);

  template <class V>
  void VisitFields(V& v) {
    v("_icon", _icon);
    v("_name", _name);
    v("_cost", _cost);
  }

  void SetServices(ResourceController* resourceController, LevelController* levelController) {
    _resourceController = resourceController;
    _levelController = levelController;
  }

  // Hired.
  bool IsOpen() const { return _isOpen; }

  // At level start: hired in saved progress, and able to work, the body appears at `at` (or
  // where it stands) and the work starts; otherwise the body is hidden. REQUIRES: SetServices.
  void Restore(platform::NavAgent& body, std::optional<glm::vec3> at, bool canWork = true);

  // Not hired, and the balance covers the price.
  bool CanHire() const;
  UpgradeData GetUpgradeData() const;

  // Hires, checking nothing but that it is not hired yet (the shop asks CanUpgrade first), in
  // the order every member keeps: the hire is saved; the body appears at `spawnPoint`; the work
  // starts; the price is taken last. So whoever hears of the purchase, the balance's listeners
  // included, finds it whole and saved, and all of it reaches the disk in the frame's one commit.
  void Hire(platform::NavAgent& body, const glm::vec3& spawnPoint);

  void OnEnabled() { _work.OnEnabled(); }
  void OnDisabled() { _work.OnDisabled(); }

 private:
  std::string Key() const;
  // Puts the body at a point and shows it.
  static void Appear(platform::NavAgent& body, const glm::vec3& at);

  platform::Component* _owner;
  IUpgradable* _entry;
  std::string _icon;
  std::string _name;
  int _cost;
  ResourceController* _resourceController = nullptr;
  LevelController* _levelController = nullptr;
  std::function<platform::Routine()> _makeWork;
  platform::RoutineWhenEnabled _work;
  bool _isOpen = false;
};
