#pragma once

#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>

#include "platform/core/result.h"
#include "platform/core/type_name.h"

namespace platform {

// Binds existing objects as the single instance of their type. A container with a parent
// resolves its own bindings first and then the parent's.
class Container {
 public:
  explicit Container(const Container* parent = nullptr) : _parent(parent) {}

  void SetParent(const Container* parent) { _parent = parent; }
  const Container* Parent() const { return _parent; }

  // Fails for a missing instance and for a type already bound in this container (the first
  // binding stays).
  template <class T>
  Status Bind(T* instance) {
    if (!instance) return Fail("cannot bind " + TypeName<T>() + ": the instance is missing");
    auto [it, inserted] =
        _bindings.emplace(std::type_index(typeid(T)), static_cast<void*>(instance));
    if (!inserted) return Fail(TypeName<T>() + " is bound twice in one container");
    return {};
  }

  template <class T>
  T* TryResolve() const {
    for (const Container* c = this; c; c = c->_parent) {
      auto it = c->_bindings.find(std::type_index(typeid(T)));
      if (it != c->_bindings.end()) return static_cast<T*>(it->second);
    }
    return nullptr;
  }

  template <class T>
  Result<T*> Resolve() const {
    if (T* found = TryResolve<T>()) return found;
    return Fail("nothing binds " + TypeName<T>());
  }

  // Calls an injection method with every parameter resolved by its type; parameters are
  // pointers to the services. Fails, without calling it, when a service is not bound.
  template <class C, class Target, class... Services>
  Status Call(Target* target, void (C::*method)(Services*...)) const {
    std::string missing;
    const std::tuple<Services*...> services{ResolveFor<Services>(missing)...};
    if (!missing.empty())
      return Fail(TypeName<Target>() + " needs " + missing + ", but nothing binds it");
    std::apply([target, method](Services*... found) { (target->*method)(found...); }, services);
    return {};
  }

 private:
  // The service, or null with its type's name kept in `missing` when it is the first missing.
  template <class S>
  S* ResolveFor(std::string& missing) const {
    S* found = TryResolve<S>();
    if (!found && missing.empty()) missing = TypeName<S>();
    return found;
  }

  const Container* _parent;
  std::map<std::type_index, void*> _bindings;
};

// A callable that runs a component type's injection method against a container: `inject`, a
// member of T or of a base of T.
template <class T, class C, class... Services>
auto MakeInjector(void (C::*inject)(Services*...)) {
  static_assert(std::is_base_of_v<C, T>, "the injection method is a member of the type");
  return [inject](Container& container, void* self) {
    return container.Call(static_cast<T*>(self), inject);
  };
}

// The same for the method named Construct; a type without one gets a no-op. A type whose method
// has another name passes it where the type is registered or added.
template <class T>
auto MakeInjector() {
  if constexpr (requires { &T::Construct; }) {
    return MakeInjector<T>(&T::Construct);
  } else {
    return [](Container&, void*) { return Status(); };
  }
}

}  // namespace platform
