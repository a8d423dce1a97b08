#pragma once

#include "production/base_power_plant.h"

// A field of solar panels. It differs from the base plant only in its look.
class SunPanelBehaviour : public BasePowerPlant {
 public:
  void DoProductionAnimation() override { BasePowerPlant::DoProductionAnimation(); }
};
