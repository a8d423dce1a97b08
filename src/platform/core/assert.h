#pragma once

#include <string>

// A programming error: a caller broke a precondition. The message says how to fix the call,
//
//   AMPFIELD_ASSERT(minValue <= maxValue, "give the smaller end of the range first");
//
// and the outcome is the same wherever it fires (a component callback, a routine, a tween
// callback): the message goes to standard error with the file and line, and the process
// aborts. Nothing can catch it, so no caller carries on past a broken contract.
#define AMPFIELD_ASSERT(condition, fix)                                                   \
  do {                                                                                    \
    if (!(condition)) ::platform::AssertionFailed(#condition, (fix), __FILE__, __LINE__); \
  } while (false)

namespace platform {

[[noreturn]] void AssertionFailed(const char* condition, const std::string& fix, const char* file,
                                  int line);

}  // namespace platform
