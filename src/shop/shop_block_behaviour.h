#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/motion/tween.h"
#include "platform/view/ui.h"
#include "shop/data_block_behaviour.h"

// One tab of the shop panel: its rows, faded in and out as a whole.
class ShopBlockBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_dataBlocks", _dataBlocks);
  }

  // In display order.
  const std::vector<DataBlockBehaviour*>& DataBlocks() const { return _dataBlocks; }
  bool IsOpen() const { return _isOpen; }

  // Fade in or out over the duration; touches and interaction switch at once.
  void Open(float doFadeDuration);
  void Close(float doFadeDuration);
  // Some row's entry can be bought now.
  bool HasUpgrades() const;
  void UpdateData();

  void OnEnabled() override;

 private:
  std::vector<DataBlockBehaviour*> _dataBlocks;
  platform::CanvasGroup* _canvasGroup = nullptr;
  bool _isOpen = false;
  platform::Tween _fade;
};
