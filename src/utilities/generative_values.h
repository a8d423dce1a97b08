#pragma once

#include <glm/vec3.hpp>

namespace GOAP {

// A tuning value that is either a constant or drawn between two constants, and remembers the
// value it produced last.
template <class T>
class IGenerativeVariable {
 public:
  virtual ~IGenerativeVariable() = default;
  virtual void SetValue(T value) = 0;
  virtual T GenerateValue() = 0;
  virtual T GetMaxValue() const = 0;
  virtual T GetMinValue() const = 0;
};

// The shared behaviour of the generative values; Draw(min, max) is the type's random draw.
template <class T, T (*Draw)(const T&, const T&)>
class Generative : public IGenerativeVariable<T> {
 public:
  enum class DisplayMode { Constant = 0, RandomBetweenTwoConstants = 1 };

  Generative() = default;
  // A constant reads as that constant at once, before any GenerateValue().
  explicit Generative(T constant) : value(constant), Constant(constant) {}
  Generative(T min, T max)
      : Mode(DisplayMode::RandomBetweenTwoConstants), ConstantMax(max), ConstantMin(min) {}

  void SetValue(T newValue) override { value = newValue; }
  T GenerateValue() override {
    if (Mode == DisplayMode::Constant) value = Constant;
    else if (Mode == DisplayMode::RandomBetweenTwoConstants) value = Draw(ConstantMin, ConstantMax);
    return value;
  }
  T GetMaxValue() const override {
    return Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMax
           : Mode == DisplayMode::Constant                ? Constant
                                                          : T{};
  }
  T GetMinValue() const override {
    return Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMin
           : Mode == DisplayMode::Constant                ? Constant
                                                          : T{};
  }
  // The current value, without a new draw.
  operator T() const { return value; }
  T GetValue() const { return value; }

  template <class V>
  void VisitFields(V& v) {
    v("Mode", Mode);
    v("value", value);
    v("Constant", Constant);
    v("ConstantMax", ConstantMax);
    v("ConstantMin", ConstantMin);
  }

  DisplayMode Mode = DisplayMode::Constant;
  T value{};
  T Constant{};
  T ConstantMax{};
  T ConstantMin{};
};

float DrawFloat(const float& min, const float& max);
int DrawInt(const int& min, const int& max);
glm::vec3 DrawVector3(const glm::vec3& min, const glm::vec3& max);

// Drawn in [min, max], both ends included.
using FloatGenerative = Generative<float, DrawFloat>;
// Drawn in [min, max): the maximum never comes up.
using IntGenerative = Generative<int, DrawInt>;
// Each component in [min, max], both ends included, x, y, then z.
using Vector3Generative = Generative<glm::vec3, DrawVector3>;

}  // namespace GOAP
