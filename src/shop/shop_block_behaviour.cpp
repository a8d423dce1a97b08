/*
 * Manages a group of rows that fade as one and answers questions about them as a whole. The open
 * flag changes at the call, ahead of the fade, so callers can rely on it immediately.
 */
#include "shop/shop_block_behaviour.h"

#include <algorithm>

#include "platform/data/data_error.h"
#include "shop/canvas_fade.h"

void ShopBlockBehaviour::OnEnabled() {
  _canvasGroup = platform::RequireOnObject<platform::CanvasGroup>(
      *this, "ShopBlockBehaviour._canvasGroup");
  // Open and Close repeat this null test, so without a canvas group the flag still works and only
  // the fade is skipped.
  if (!_canvasGroup) return;
  _canvasGroup->SetAlpha(0.0f);
  _canvasGroup->blocksRaycasts = false;
  _canvasGroup->interactable = false;
}

void ShopBlockBehaviour::Open(float doFadeDuration) {
  _isOpen = true;
  if (_canvasGroup) FadeCanvasGroup(*_canvasGroup, _fade, true, doFadeDuration);
}

void ShopBlockBehaviour::Close(float doFadeDuration) {
  _isOpen = false;
  if (_canvasGroup) FadeCanvasGroup(*_canvasGroup, _fade, false, doFadeDuration);
}

bool ShopBlockBehaviour::HasUpgrades() const {
  // Asks the entries themselves, not the buttons' last refreshed state; empty slots are skipped,
  // and a block without rows gives false.
  return std::any_of(_dataBlocks.begin(), _dataBlocks.end(),
                     [](const DataBlockBehaviour* row) { return row && row->CanUpgrade(); });
}

void ShopBlockBehaviour::UpdateData() {
  for (DataBlockBehaviour* row : _dataBlocks)
    if (row) row->UpdateData();
}
