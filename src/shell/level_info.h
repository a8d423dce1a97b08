#pragma once

#include "platform/core/component.h"
#include "platform/data/settings_asset.h"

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

// A template that a piece selection must use from position From on, every Repeat positions
// after it (0: at From only).
struct SpecialPiece {
  platform::TemplateRef Template;
  int From = 0;
  int Repeat = 0;

  template <class V>
  void VisitFields(V& v) {
    v("Template", Template);
    v("From", From);
    v("Repeat", Repeat);
  }
};

// A candidate of a piece selection: its position in the candidate list and how long ago it was
// last chosen (0: never).
struct PieceWithDistance {
  platform::TemplateRef Template;
  int Index = 0;
  int Distance = 0;
};

}  // namespace Rodizirezar::Core
