#pragma once

// The charging tests' fixture: the farm built in code, stepped frame by frame.

#include <gtest/gtest.h>

#include "charging_farm.h"

namespace charging_test {

class ChargingWorld : public ::testing::Test, public ChargingFarm {
 protected:
  // Steps until the condition holds and returns the game time then; fails the test after `limit`
  // seconds.
  template <class F>
  double StepUntil(F condition, double limit = 30.0) {
    const double end = engine->Time().gameTime + limit;
    while (engine->Time().gameTime < end) {
      Step();
      if (condition()) return engine->Time().gameTime;
    }
    ADD_FAILURE() << "the condition did not hold within " << limit << " s";
    return -1.0;
  }
};

}  // namespace charging_test
