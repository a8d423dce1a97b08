#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/view/pointer_events.h"
#include "shell/i_event_reciever.h"

namespace Rodizirezar::Core {

// A full-screen interface element that passes every drag on it to the registered receivers, the
// last registered first.
class UIEventsBroadcast : public platform::Component, public platform::PointerHandler {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("refScreenResolution", refScreenResolution);
  }

  glm::vec2 refScreenResolution{1080.0f, 1920.0f};

  // The reference resolution per screen pixel, on each axis; set when the broadcaster is enabled.
  static glm::vec2 ReferenceScreenCorelation() { return referenceScreenCorelation; }
  static void RegisterReciever(IEventReciever* reciever);
  static void UnRegisterReciever(IEventReciever* reciever);

  void OnEnabled() override;
  void OnBeginDrag(const platform::PointerEventData& eventData) override;
  void OnDrag(const platform::PointerEventData& eventData) override;
  void OnEndDrag(const platform::PointerEventData& eventData) override;

 private:
  template <class F>
  static void ToEveryReciever(F pass);

  static inline std::vector<IEventReciever*> recievers;
  static inline glm::vec2 referenceScreenCorelation{1.0f};
};

}  // namespace Rodizirezar::Core
