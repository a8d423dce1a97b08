#include "platform/core/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace platform {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

struct Audio {
  int volume = 0;
};
struct Input {};
struct Unbound {};

// The message of the ContainerError that `action` throws.
template <class F>
std::string ErrorOf(F action) {
  try {
    action();
  } catch (const ContainerError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ContainerTest, ResolvesTheBoundInstance) {
  Container container;
  Audio audio;
  Input input;
  container.Bind(&audio);
  container.Bind(&input);
  EXPECT_EQ(container.Resolve<Audio>(), &audio);
  EXPECT_EQ(container.TryResolve<Input>(), &input);
  EXPECT_EQ(container.TryResolve<Unbound>(), nullptr);
}

TEST(ContainerTest, FallsBackToTheParentAndOwnBindingsComeFirst) {
  Audio sharedAudio;
  Audio levelAudio;
  Input sharedInput;
  Container shared;
  shared.Bind(&sharedAudio);
  shared.Bind(&sharedInput);
  Container level(&shared);
  level.Bind(&levelAudio);  // the same type in a child container is not a double binding
  EXPECT_EQ(level.Resolve<Audio>(), &levelAudio);
  EXPECT_EQ(level.Resolve<Input>(), &sharedInput);
  EXPECT_EQ(shared.Resolve<Audio>(), &sharedAudio);

  level.SetParent(nullptr);
  EXPECT_EQ(level.TryResolve<Input>(), nullptr);
}

TEST(ContainerTest, BadBindingsAndMissingServicesNameTheTypes) {
  Container container;
  Audio first;
  Audio second;
  container.Bind(&first);
  EXPECT_THAT(ErrorOf([&] { container.Bind(&second); }),
              AllOf(HasSubstr("Audio"), HasSubstr("twice")));
  EXPECT_EQ(container.Resolve<Audio>(), &first);  // the first binding stays
  EXPECT_THAT(ErrorOf([&] { container.Bind<Input>(nullptr); }), HasSubstr("Input"));
  EXPECT_THAT(ErrorOf([&] { container.Resolve<Unbound>(); }), HasSubstr("Unbound"));
}

// Injected through Construct, found by its name; through a method of another name, passed by
// whoever makes the injector; through a Construct inherited from a base, as components that
// share their services do.
struct ByConstruct {
  void Construct(Audio* a, Input* i) {
    audio = a;
    input = i;
  }
  Audio* audio = nullptr;
  Input* input = nullptr;
};
struct ByCostruct {
  void Costruct(Audio* a, Input* i) {
    audio = a;
    input = i;
  }
  Audio* audio = nullptr;
  Input* input = nullptr;
};
struct ByInheritedConstruct : ByConstruct {};

template <class T>
auto InjectorOf() {
  if constexpr (std::is_same_v<T, ByCostruct>) {
    return MakeInjector<T>(&T::Costruct);
  } else {
    return MakeInjector<T>();
  }
}

template <class T>
class InjectorTest : public ::testing::Test {};
using Methods = ::testing::Types<ByConstruct, ByCostruct, ByInheritedConstruct>;
TYPED_TEST_SUITE(InjectorTest, Methods);

TYPED_TEST(InjectorTest, InjectsEveryParameterByType) {
  Audio audio;
  Input input;
  Container shared;
  shared.Bind(&input);
  Container container(&shared);
  container.Bind(&audio);
  TypeParam target;
  InjectorOf<TypeParam>()(container, &target);
  EXPECT_EQ(target.audio, &audio);
  EXPECT_EQ(target.input, &input);
}

TYPED_TEST(InjectorTest, MissingServiceNamesTheTargetAndTheService) {
  Audio audio;
  Container container;
  container.Bind(&audio);
  TypeParam target;
  const std::string message = ErrorOf([&] { InjectorOf<TypeParam>()(container, &target); });
  EXPECT_THAT(message, AllOf(HasSubstr(TypeName<TypeParam>()), HasSubstr(TypeName<Input>())));
}

// The container knows no other name than Construct: a method of another name runs only when
// it is passed.
TEST(ContainerTest, MethodOfAnotherNameIsNotGuessed) {
  Audio audio;
  Input input;
  Container container;
  container.Bind(&audio);
  container.Bind(&input);
  ByCostruct target;
  MakeInjector<ByCostruct>()(container, &target);
  EXPECT_EQ(target.audio, nullptr);
}

TEST(ContainerTest, TypeWithoutAnInjectionMethodNeedsNothing) {
  struct Plain {
    int untouched = 7;
  } plain;
  Container empty;
  MakeInjector<Plain>()(empty, &plain);
  EXPECT_EQ(plain.untouched, 7);
}

}  // namespace
}  // namespace platform
