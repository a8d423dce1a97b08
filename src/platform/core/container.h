#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/type_name.h"

namespace platform {

// A request the container cannot meet: a type nothing binds, or a type bound twice.
class ContainerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Binds existing objects as the single instance of their type. A container with a parent
// resolves its own bindings first and then the parent's.
class Container {
 public:
  explicit Container(const Container* parent = nullptr) : _parent(parent) {}

  void SetParent(const Container* parent) { _parent = parent; }
  const Container* Parent() const { return _parent; }

  // REQUIRES: instance is not null and T is not bound in this container yet.
  template <class T>
  void Bind(T* instance) {
    if (!instance)
      throw ContainerError("cannot bind " + TypeName<T>() + ": the instance is missing");
    auto [it, inserted] =
        _bindings.emplace(std::type_index(typeid(T)), static_cast<void*>(instance));
    if (!inserted) throw ContainerError(TypeName<T>() + " is bound twice in one container");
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
  T* Resolve() const {
    T* found = TryResolve<T>();
    if (!found) throw ContainerError("nothing binds " + TypeName<T>());
    return found;
  }

  // Calls an injection method with every parameter resolved by its type. Parameters are
  // pointers to the services.
  template <class C, class Target, class... Services>
  void Call(Target* target, void (C::*method)(Services*...)) const {
    (target->*method)(ResolveFor<Services>(target)...);
  }

 private:
  template <class S, class Target>
  S* ResolveFor(Target*) const {
    S* found = TryResolve<S>();
    if (!found)
      throw ContainerError(TypeName<Target>() + " needs " + TypeName<S>() +
                           ", but nothing binds it");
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
    container.Call(static_cast<T*>(self), inject);
  };
}

// The same for the method named Construct; a type without one gets a no-op. A type whose method
// has another name passes it where the type is registered or added.
template <class T>
auto MakeInjector() {
  if constexpr (requires { &T::Construct; }) {
    return MakeInjector<T>(&T::Construct);
  } else {
    return [](Container&, void*) {};
  }
}

}  // namespace platform
