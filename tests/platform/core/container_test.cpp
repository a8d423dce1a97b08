/*
 * Checks a container that keeps one bound instance for each type, and the injectors that call a
 * method with arguments resolved from it. The binding tests cover lookup, fallback to a parent
 * container and refused bindings. The injector tests run the same two cases for a method found by
 * name, one passed as a pointer and one inherited from a base. The container hands back the very
 * pointers it was given, so the instances have to outlive their use.
 */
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
// Not bound in any test, so that looking it up fails.
struct Unbound {};

TEST(ContainerTest, ResolvesTheBoundInstance) {
  Container container;
  Audio audio;
  Input input;
  ASSERT_TRUE(container.Bind(&audio));
  ASSERT_TRUE(container.Bind(&input));
  // Resolve returns a result that can carry an error, whereas TryResolve answers a missing binding
  // with null.
  EXPECT_EQ(container.Resolve<Audio>().Value(), &audio);
  EXPECT_EQ(container.TryResolve<Input>(), &input);
  EXPECT_EQ(container.TryResolve<Unbound>(), nullptr);
}

TEST(ContainerTest, FallsBackToTheParentAndOwnBindingsComeFirst) {
  Audio sharedAudio;
  Audio levelAudio;
  Input sharedInput;
  Container shared;
  ASSERT_TRUE(shared.Bind(&sharedAudio));
  ASSERT_TRUE(shared.Bind(&sharedInput));
  Container level(&shared);
  // The same type in a child container is not a double binding.
  ASSERT_TRUE(level.Bind(&levelAudio));
  EXPECT_EQ(level.TryResolve<Audio>(), &levelAudio);
  EXPECT_EQ(level.TryResolve<Input>(), &sharedInput);
  EXPECT_EQ(shared.TryResolve<Audio>(), &sharedAudio);

  // Input was bound only in the parent, so cutting the link takes it away.
  level.SetParent(nullptr);
  EXPECT_EQ(level.TryResolve<Input>(), nullptr);
}

TEST(ContainerTest, BadBindingsAndMissingServicesNameTheTypes) {
  Container container;
  Audio first;
  Audio second;
  ASSERT_TRUE(container.Bind(&first));
  EXPECT_THAT(container.Bind(&second).Error(), AllOf(HasSubstr("Audio"), HasSubstr("twice")));
  EXPECT_EQ(container.TryResolve<Audio>(), &first);  // the first binding stays
  // The type is spelled out because it cannot be deduced from nullptr. A null binding is refused
  // when it is made, not at a later lookup.
  EXPECT_THAT(container.Bind<Input>(nullptr).Error(), HasSubstr("Input"));
  EXPECT_THAT(container.Resolve<Unbound>().Error(), HasSubstr("Unbound"));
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
  // The choice has to fall at compile time: the other types have no Costruct, and an ordinary if
  // would not compile for them.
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
  // Input is bound only in the parent and Audio only in the child, so each parameter has to be
  // resolved on its own, with fallback.
  Container shared;
  ASSERT_TRUE(shared.Bind(&input));
  Container container(&shared);
  ASSERT_TRUE(container.Bind(&audio));
  TypeParam target;
  ASSERT_TRUE(InjectorOf<TypeParam>()(container, &target));
  EXPECT_EQ(target.audio, &audio);
  EXPECT_EQ(target.input, &input);
}

TYPED_TEST(InjectorTest, MissingServiceNamesTheTargetAndTheService) {
  Audio audio;
  Container container;
  // The first parameter could be resolved and the second could not. The target must stay
  // untouched, so every argument is looked up before the call is made.
  ASSERT_TRUE(container.Bind(&audio));
  TypeParam target;
  const Status injected = InjectorOf<TypeParam>()(container, &target);
  ASSERT_FALSE(injected);
  EXPECT_THAT(injected.Error(),
              AllOf(HasSubstr(TypeName<TypeParam>()), HasSubstr(TypeName<Input>())));
  EXPECT_EQ(target.audio, nullptr) << "not called with a service missing";
}

// The container knows no other name than Construct: a method of another name runs only when
// it is passed.
TEST(ContainerTest, MethodOfAnotherNameIsNotGuessed) {
  Audio audio;
  Input input;
  Container container;
  ASSERT_TRUE(container.Bind(&audio));
  ASSERT_TRUE(container.Bind(&input));
  ByCostruct target;
  // Injection reports success and does nothing, although both services are bound; success does not
  // prove that a method ran.
  ASSERT_TRUE(MakeInjector<ByCostruct>()(container, &target));
  EXPECT_EQ(target.audio, nullptr);
}

TEST(ContainerTest, TypeWithoutAnInjectionMethodNeedsNothing) {
  struct Plain {
    int untouched = 7;
  } plain;
  Container empty;
  ASSERT_TRUE(MakeInjector<Plain>()(empty, &plain));
  EXPECT_EQ(plain.untouched, 7);
}

}  // namespace
}  // namespace platform
