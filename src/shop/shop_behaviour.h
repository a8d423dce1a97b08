#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/data/required.h"
#include "production/build_site.h"

class IShopPanel;
class LevelController;
class ResourceController;
class UIHubBehaviour;

// The shop building. Until built it is a build site that opens for payment by itself the first
// time the balance covers what is still to pay; once built its zone stays open as the door to the
// shop panel, and the freshly built shop opens the panel as its build punch ends.
class ShopBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    _buildSite.VisitFields(v);
    _buildSite.VisitCost(v);
    v("_body", _body, platform::Required);
    v("_model", _model);
  }

  void Construct(ResourceController* resourceController, UIHubBehaviour* uIHubBehaviour,
                 LevelController* levelController);

  bool IsBuilded() const { return _buildSite.IsBuilded(); }
  // Still to pay; 0 once built.
  int Cost() const { return _buildSite.Missing(); }
  int Price() const { return _buildSite.Price(); }
  TriggerZone* Zone() const { return _buildSite.Zone(); }
  bool IsOpenForPayment() const { return _buildSite.IsOpenForPayment(); }

  void DoContribution(int value) { _buildSite.DoContribution(value); }
  bool CanBuild() const { return _buildSite.CanBuild(); }
  // Builds at once (saved, then paid) and returns what the caller runs once its coin flight has
  // landed; none when already built.
  std::function<void()> Build();
  // Shows the label and the zone; raises OnTriggerZoneOpen when that opens an unbuilt shop.
  void OpenTriggerZone();
  // Opens the shop panel.
  void Open();
  bool IsPanelShown() const;

  void OnEnabled() override;
  void OnDisabled() override { _coinsChanged.Reset(); }

  // The zone of the unbuilt shop has opened for payment.
  platform::Event<> OnTriggerZoneOpen;

 private:
  // Opens the unbuilt shop for payment once the balance covers the missing amount.
  void TestBalance();
  void FirstBuildCallback();

  BuildSite _buildSite{*this};
  platform::SceneObject* _body = nullptr;
  // What the build punch scales (the body without one). The body carves the navigation mesh, so
  // its scale stays put and the punch rebuilds nothing.
  platform::SceneObject* _model = nullptr;
  ResourceController* _resourceController = nullptr;
  IShopPanel* _shopPanel = nullptr;
  platform::Subscription _coinsChanged;
};
