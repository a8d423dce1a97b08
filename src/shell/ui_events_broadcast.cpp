#include "shell/ui_events_broadcast.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/view/touch_input.h"

namespace Rodizirezar::Core {

IEventReciever::~IEventReciever() { UIEventsBroadcast::UnRegisterReciever(this); }

void UIEventsBroadcast::RegisterReciever(IEventReciever* reciever) {
  if (std::find(recievers.begin(), recievers.end(), reciever) == recievers.end())
    recievers.push_back(reciever);
}

void UIEventsBroadcast::UnRegisterReciever(IEventReciever* reciever) {
  std::erase(recievers, reciever);
}

void UIEventsBroadcast::OnEnabled() {
  // A screen of no size (minimised, or not known yet) keeps the reference's own scale.
  const glm::vec2 screen = Engine().System<platform::TouchInput>().ScreenSize();
  referenceScreenCorelation = {screen.x > 0.0f ? refScreenResolution.x / screen.x : 1.0f,
                               screen.y > 0.0f ? refScreenResolution.y / screen.y : 1.0f};
}

template <class F>
void UIEventsBroadcast::ToEveryReciever(F pass) {
  // From a copy: a receiver may register or leave (or be destroyed) while it hears the event.
  const std::vector<IEventReciever*> listeners = recievers;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
    if (std::find(recievers.begin(), recievers.end(), *it) != recievers.end()) pass(**it);
}

void UIEventsBroadcast::OnBeginDrag(const platform::PointerEventData& eventData) {
  ToEveryReciever([&](IEventReciever& r) { r.OnBeginDrag(eventData); });
}

void UIEventsBroadcast::OnDrag(const platform::PointerEventData& eventData) {
  ToEveryReciever([&](IEventReciever& r) { r.OnDrag(eventData); });
}

void UIEventsBroadcast::OnEndDrag(const platform::PointerEventData& eventData) {
  ToEveryReciever([&](IEventReciever& r) { r.OnEndDrag(eventData); });
}

}  // namespace Rodizirezar::Core
