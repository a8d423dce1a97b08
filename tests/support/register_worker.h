#pragma once

#include <vector>

#include "platform/core/component.h"

class CashRegisterController;

namespace test_support {

// Stands where the player would: in the register's zone, once per physics step, while `standing`.
class RegisterWorker : public platform::Component {
 public:
  void OnPhysicsStep() override;

  CashRegisterController* cashRegister = nullptr;
  bool standing = false;
  bool cashierHired = false;
  float serviceDuration = 2.0f;
  std::vector<platform::Transform*> coinsFrom;  // where each collected payment flew from
};

}  // namespace test_support
