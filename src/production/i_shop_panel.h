#pragma once

// The shop panel as the HUD hands it out: the shop's own panel implements it, and the shop site
// opens it once built and each time the player walks into it.
class IShopPanel {
 public:
  virtual ~IShopPanel() = default;
  virtual void Open() = 0;
  // Between Open and Close.
  virtual bool IsShown() const = 0;
};
