#pragma once

namespace platform {
class Transform;
}

// Something that gets dirty and can be cleaned. A cleaner calls StartClear once, Clear once per
// step until it returns true (clean), and EndClear once when it stops, clean or not.
class IContaminable {
 public:
  virtual ~IContaminable() = default;
  virtual void StartClear() = 0;
  virtual bool Clear() = 0;
  virtual void EndClear() = 0;
  virtual float DirtyValue() const = 0;
  virtual platform::Transform* RepairerPoint() const = 0;
};
