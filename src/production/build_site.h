#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"
#include "production/build_settings.h"
#include "production/trigger_zone.h"

class LevelController;
class ResourceController;

// What every kind of build site holds and does alike: its price and the part payments made into
// it, kept under the site's keys of saved progress; the missing amount on a label over its zone;
// taking the coins; and the punch of the site as it is built.
//
// A site kind owns one as a member and forwards its editor fields to it. It is not a component
// of its own: it lives and dies with its owner, runs its label count and punch on the owner, and
// each kind keeps its own order of build steps around the calls below.
class BuildSite {
 public:
  // `cost`: the price until data, saved progress or the owning manager sets one.
  explicit BuildSite(platform::Component& owner, int cost = 0) : _owner(&owner), _cost(cost) {}

  // The editor-set fields every kind has.
  template <class V>
  void VisitFields(V& v) {
    v("_costText", _costText, platform::Required);
    v("_buildSettings", _buildSettings, platform::Required);
    v("_zone", _zone, platform::Required);
  }
  // The editor-set price, for kinds whose price starts in data.
  template <class V>
  void VisitCost(V& v) {
    v("_cost", _cost);
  }

  void SetResourceController(ResourceController* resourceController) {
    _resourceController = resourceController;
  }
  // Keys are the owner's object name, then `parentName` (a panel's plant), then the level
  // controller's object name, then the suffix.
  void SetKeys(LevelController* levelController, std::string parentName = "") {
    _levelController = levelController;
    _parentName = std::move(parentName);
  }

  // Restores the site at level start, without paying: built or not, and the part payment saved
  // under its key. REQUIRES: SetKeys.
  void Restore(bool built);
  // Restores the price saved under its key; the current price when none is saved.
  void RestoreCost();
  // Whether saved progress marks the site built.
  bool SavedBuilt() const;

  // Still to pay: never below 0, and 0 once built.
  int Missing() const;
  // The full price, paid in part or in whole.
  int Price() const { return _cost; }
  bool IsBuilded() const { return _isBuilded; }
  TriggerZone* Zone() const { return _zone; }
  // Not built, with its zone open: walking in pays into it.
  bool IsOpenForPayment() const { return !_isBuilded && _zone && _zone->IsOpen(); }
  // Not built, and the balance covers the missing amount.
  bool CanBuild() const;

  // Sets the full price and saves it; the label counts to the new missing amount when smooth,
  // else shows it at once.
  void SetCost(int cost, bool smooth);
  // Records a part payment (the caller takes the coins) and counts the label down to it.
  void DoContribution(int value);

  // Marks the site built without saving or paying, for a kind whose built state is saved by
  // another (a station's manager).
  void MarkBuilt() { _isBuilded = true; }
  // Takes what the earlier part payments left of the price from the balance; a site whose price
  // fell below what was paid in gives the difference back. The stored contribution stays.
  void PayMissing();
  // Marks the site built, saves that, then pays: in this order so that a crash between the two
  // saves never costs the player a site they have paid for.
  void BuildAndPay();

  // Makes the site payable: shows the label and the zone. True when it was closed and is open
  // now.
  bool OpenTriggerZone();
  void ShowLabel(bool shown);
  // Shows the missing amount on the label at once, stopping a count in progress.
  void RefreshLabel() { ShowMissing(Missing(), false); }
  void ShowZone(bool shown);
  // Punches the body's scale as the site is built, then runs `done` (at once without a body).
  void Punch(platform::SceneObject* body, std::function<void()> done);
  // A build callback for a caller that runs it later (once its coin flight lands): it runs
  // `step` only while the site still exists.
  std::function<void()> WhileAlive(std::function<void()> step) const;

 private:
  std::string Key(const std::string& suffix) const;
  void SaveInt(const std::string& suffix, int value);
  // Shows a new missing amount on the label: counted from the old one when smooth, else at once.
  void ShowMissing(int oldMissing, bool smooth);

  platform::Component* _owner;
  int _cost;
  platform::UIText* _costText = nullptr;
  BuildSettings* _buildSettings = nullptr;
  TriggerZone* _zone = nullptr;
  LevelController* _levelController = nullptr;
  ResourceController* _resourceController = nullptr;
  std::string _parentName;
  platform::RoutineHandle _changeTextField;
  int _currentContribution = 0;
  bool _isBuilded = false;
};
