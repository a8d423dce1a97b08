/*
 * Polls the register on physics steps while standing, and logs each non-null payment source it
 * returns.
 */
#include "support/register_worker.h"

#include "charging/cash_register_controller.h"

namespace test_support {

void RegisterWorker::OnPhysicsStep() {
  if (!standing || !cashRegister) return;
  if (platform::Transform* from = cashRegister->OnPlayerStay(cashierHired, serviceDuration))
    coinsFrom.push_back(from);
}

}  // namespace test_support
