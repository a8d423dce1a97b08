/*
 * Runs the pay queue at the register and the pile of payments it leaves behind. Drivers join at
 * the back through GetPointInQueue; DoService spends time on the front driver, then sends it to
 * its car, moves the others up and adds one payment. SmoothIncomeCollect and CollectIncome turn
 * payments into coins. The two halves share _cashWaitCount, and each change to it has to be
 * followed by UpdatePile, which draws the models and the notification from the count.
 */
#include "charging/cash_register_controller.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "charging/visitor_behaviour.h"
#include "interface/haptic_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "production/resource_controller.h"

namespace {
// How long after the last served step the register still counts as served: the player serves
// once per physics step, the cashier once per frame, and a frame may hold no physics step.
constexpr double kServingLapse = 0.1;  // s
// The service bar while nobody serves.
constexpr glm::vec4 kIdleServiceColor{0.55f, 0.55f, 0.58f, 1.0f};
}  // namespace

void CashRegisterController::OnEnabled() {
  _serviceColor = _serviceFilledImage->color;
  // Far enough in the past that BeingServed is false from the start, even at game time 0.
  _lastServedAt = -1.0e9;
  SetServiceFill(0.0f);
  _visitorsQueue.clear();
  _cashWaitCount = 0;
  UpdatePile();
}

float CashRegisterController::ServiceProgress() const { return _serviceFilledImage->FillAmount(); }

bool CashRegisterController::BeingServed() const {
  return Time().gameTime - _lastServedAt < kServingLapse;
}

void CashRegisterController::OnAfterFrame() {
  _serviceFilledImage->color = BeingServed() ? _serviceColor : kIdleServiceColor;
}

void CashRegisterController::SetServiceFill(float value) {
  _serviceFilledImage->SetFillAmount(value);
}

void CashRegisterController::Pulse() { _hapticManager->Vibrate(HapticType::LightImpact); }

platform::Transform* CashRegisterController::GetPointInQueue(VisitorBehaviour* newVisitor) {
  _visitorsQueue.push_back(newVisitor);
  const std::size_t n = _visitorsQueue.size();
  if (n == 1 || _queuePoint.empty()) {
    if (n > 1 && !_warnedFullQueue) {
      _warnedFullQueue = true;
      platform::LogWarning(
          "CashRegisterController on " + Object().Path() +
          ": _queuePoint has no waiting places; later drivers wait at the service place");
    }
    return _visitorPoint;
  }
  // The return above took n == 1, so n - 2 cannot wrap. With three waiting places the fourth
  // driver gives 2 and fits; the fifth gives 3, warns and shares the last place.
  if (n - 2 >= _queuePoint.size() && !_warnedFullQueue) {
    _warnedFullQueue = true;
    platform::LogWarning("CashRegisterController on " + Object().Path() + ": " + std::to_string(n) +
                         " drivers in the queue but only " + std::to_string(_queuePoint.size()) +
                         " waiting places in _queuePoint; the last place is shared");
  }
  return PlaceOf(n - 1);
}

void CashRegisterController::DoService(float serviceTime) {
  if (_visitorsQueue.empty()) return;
  VisitorBehaviour* first = _visitorsQueue.front();
  if (!first->InPlace()) return;
  if (first->CashRegisterQueuePoint() != _visitorPoint) {
    first->GoTOCashRegister(_visitorPoint);
    return;
  }
  // What has been spent stays when nobody serves, so an interrupted service resumes.
  _lastServedAt = Time().gameTime;
  _currentServiceTime += static_cast<float>(Time().DeltaTime());
  // A service time of 0 fills the bar instead of dividing by zero; otherwise 0.5 s spent of 2 s
  // gives 0.25.
  SetServiceFill(serviceTime > 0.0f ? _currentServiceTime / serviceTime : 1.0f);
  if (_currentServiceTime < serviceTime) return;
  first->GoToCar();
  // Popped before MoveQueueUp, which derives each place from the position in the queue.
  _visitorsQueue.pop_front();
  MoveQueueUp();
  _cashWaitCount += 1;
  UpdatePile();
  // Time beyond serviceTime is dropped, not carried over to the next driver.
  _currentServiceTime = 0.0f;
  SetServiceFill(0.0f);
}

platform::Transform* CashRegisterController::PlaceOf(std::size_t index) const {
  if (index == 0 || _queuePoint.empty()) return _visitorPoint;
  // Index 1 takes _queuePoint[0]; with three places, index 3 and everything above it take
  // _queuePoint[2].
  return _queuePoint[std::min(index - 1, _queuePoint.size() - 1)];
}

void CashRegisterController::MoveQueueUp() {
  for (std::size_t i = 0; i < _visitorsQueue.size(); ++i) {
    VisitorBehaviour* visitor = _visitorsQueue[i];
    platform::Transform* place = PlaceOf(i);
    // Drivers whose place stays the same, such as those still sharing the last one, get no new
    // order.
    if (visitor->CashRegisterQueuePoint() != place) visitor->GoTOCashRegister(place);
  }
}

platform::Transform* CashRegisterController::SmoothIncomeCollect() {
  if (_cashWaitCount <= 0) return nullptr;
  // Time builds up only while a payment waits, and pauses otherwise without being reset.
  _time += static_cast<float>(Time().DeltaTime());
  if (_time < _smoothsCoinsCollectSpeed) return nullptr;
  _time = 0.0f;
  _cashWaitCount -= 1;
  _resourceController->AddCoins(_income);
  Pulse();
  // The coin leaves from the model just above the one this payment hides (the top one when the
  // pile overflows); a register without models sends it from itself.
  platform::Transform* from = &Transform();
  const int models = static_cast<int>(_cashModels.size());
  if (models > 0) {
    // With five models and three payments, the count is now 2: UpdatePile will hide model 2 and
    // the coin leaves from model 3. With eight payments it leaves from model 4, the top one.
    const int index = std::clamp(std::min(_cashWaitCount + 1, models - 1), 0, models - 1);
    if (_cashModels[static_cast<std::size_t>(index)])
      from = &_cashModels[static_cast<std::size_t>(index)]->Transform();
  }
  UpdatePile();
  return from;
}

std::vector<platform::Transform*> CashRegisterController::CollectIncome() {
  std::vector<platform::Transform*> points;
  if (_cashWaitCount <= 0) return points;
  Pulse();
  // Widened before the multiplication, so a large pile cannot overflow int.
  _resourceController->AddCoins(std::int64_t{_income} * _cashWaitCount);
  // Gathered before UpdatePile hides the models. Payments beyond the number of models add no
  // point, though their coins are counted above.
  for (platform::SceneObject* model : _cashModels)
    if (model && model->ActiveSelf()) points.push_back(&model->Transform());
  _cashWaitCount = 0;
  UpdatePile();
  return points;
}

platform::Transform* CashRegisterController::OnPlayerStay(bool cashierHired,
                                                          float serviceDuration) {
  // A hired cashier serves from its own routine; serving here too would spend time twice on the
  // same driver.
  if (!cashierHired) DoService(serviceDuration);
  return SmoothIncomeCollect();
}

void CashRegisterController::UpdatePile() {
  _notificationImage->Object().SetActive(_cashWaitCount >= 1);
  // Model i stands for payment i + 1, so the pile fills in list order and payments past the last
  // model stay invisible.
  for (std::size_t i = 0; i < _cashModels.size(); ++i)
    if (_cashModels[i]) _cashModels[i]->SetActive(static_cast<int>(i) < _cashWaitCount);
}

void CashRegisterController::CollectCashModels() {
  _cashModels.clear();
  for (const auto& child : _cashModelsParent->Object().Children())
    _cashModels.push_back(child.get());
}

void CashRegisterController::AddWaitCoin() {
  _cashWaitCount += 1;
  UpdatePile();
}
