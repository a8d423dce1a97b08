#pragma once

#include "platform/view/pointer_events.h"

namespace Rodizirezar::Core {

// Hears the drags that the drag broadcaster passes on. A receiver that is destroyed leaves the
// broadcaster's list by itself.
class IEventReciever {
 public:
  virtual ~IEventReciever();
  virtual void OnBeginDrag(const platform::PointerEventData& eventData) = 0;
  virtual void OnDrag(const platform::PointerEventData& eventData) = 0;
  virtual void OnEndDrag(const platform::PointerEventData& eventData) = 0;
};

}  // namespace Rodizirezar::Core
