#pragma once

#include "platform/core/component.h"

namespace platform {

// The in-game log console: while its object is active, a front end shows the latest log
// messages (Log::Recent) over the game.
class LogConsole : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("lines", lines);
  }
  int lines = 20;  // how many of the latest messages show
};

}  // namespace platform
