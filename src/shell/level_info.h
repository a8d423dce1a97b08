#pragma once

#include "platform/core/component.h"

namespace Rodizirezar::Core {

// The level number a generated level object was made for, attached by the level generator.
class LevelInfo : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("Level", level);
  }
  int Level() const { return level; }
  void SetLevel(int value) { level = value; }

 private:
  int level = 0;
};

}  // namespace Rodizirezar::Core
