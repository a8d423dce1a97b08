#pragma once

// A visitor's car business. None: new, walking back or driving off; InQueue: assigned to a
// station's queue point; Fueling: assigned to a station's charging point, charging, or its driver
// away at the cash register.
enum class VisitorStates { None = 0, InQueue = 1, Fueling = 2 };

// "None", "InQueue", "Fueling"; "?" for a value outside the enumeration.
inline const char* VisitorStateName(VisitorStates state) {
  switch (state) {
    case VisitorStates::None:
      return "None";
    case VisitorStates::InQueue:
      return "InQueue";
    case VisitorStates::Fueling:
      return "Fueling";
  }
  return "?";
}
