#pragma once

namespace platform {

// The operating system the program was built for.
enum class RunningOs { Android, IOS, Desktop };

constexpr RunningOs CurrentOs() {
#if defined(__ANDROID__)
  return RunningOs::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return RunningOs::IOS;
#else
  return RunningOs::Desktop;
#endif
}

}  // namespace platform
