#pragma once

namespace Rodizirezar::Core {

// Something that finishes after a while and can be started again.
class ICooldown {
 public:
  virtual ~ICooldown() = default;
  virtual bool _Finished() const = 0;
  virtual void Reset() = 0;
};

// A restartable timer on game time. A new cooldown counts from game time 0, so it is finished
// as soon as game time reaches its length.
class Cooldown : public ICooldown {
 public:
  // The second length is not kept.
  explicit Cooldown(float targetElapsedTime, float = 0.0f) : _tagetElapsedTime(targetElapsedTime) {}

  float TargetElapsedTime() const { return _tagetElapsedTime; }
  void SetTargetElapsedTime(float value) { _tagetElapsedTime = value; }
  // Game time when it was last started.
  float ResetTime_() const { return _resetTime; }

  bool _Finished() const override;
  void Reset() override;
  virtual void Reset(float newTargetElapsedTime);
  // Finished from now on.
  virtual void Finish();
  virtual float GetElapsedTime() const;
  // Negative once finished.
  virtual float GetTimeLeft() const;

 private:
  float _tagetElapsedTime;
  float _resetTime = 0.0f;
};

}  // namespace Rodizirezar::Core
