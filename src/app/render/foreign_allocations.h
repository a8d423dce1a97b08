#pragma once

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

// The system's video stack (D-Bus, X, the GL driver and its shader compiler) keeps some
// allocations for the life of the process and unloads its driver at exit, before the leak
// check could even name it. Calls into it run inside one of these, so that the leak check of a
// sanitized build leaves what they allocate alone; the project's own code stays checked.
class ForeignAllocations {
 public:
#ifdef __SANITIZE_ADDRESS__
  ForeignAllocations() { __lsan_disable(); }
  ~ForeignAllocations() { __lsan_enable(); }
#else
  ForeignAllocations() {}
  ~ForeignAllocations() {}  // user-provided, so that a guard is never an unused variable
#endif
  ForeignAllocations(const ForeignAllocations&) = delete;
  ForeignAllocations& operator=(const ForeignAllocations&) = delete;
};
