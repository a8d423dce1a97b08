#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void AssertionFailed(const char* condition, const std::string& fix, const char* file, int line) {
  // Straight to standard error: the log's sinks may belong to the code that broke the contract.
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, fix.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
