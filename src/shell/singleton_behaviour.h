#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {

// Wraps the first component of a singleton type: it becomes a root object that survives scene
// unloads, and any later duplicate that builds a wrapper is destroyed.
template <class T>
class SingletonBehaviourEmbedded {
 public:
  explicit SingletonBehaviourEmbedded(T* creator) {
    if (!S_Instance_) {
      S_Instance_ = creator;
      creator->Object().SetParent(nullptr, true);
      creator->Engine().KeepAcrossScenes(&creator->Object());
    } else if (S_Instance_ != creator) {
      creator->Engine().Destroy(&creator->Object());
    }
  }

  T* _Instance() const { return S_Instance_; }

  static inline T* S_Instance_ = nullptr;
};

// A component reached statically through Instance(). The first one created wins; a later one
// keeps running but is never returned.
template <class T>
class SingletonBehaviour : public platform::Component {
 public:
  // REQUIRES: an engine is running (its open scenes are searched on first use).
  static T* Instance() {
    if (!s_Singleton_ && !shuttingDown) Init();
    return s_Singleton_ ? s_Singleton_->_Instance() : nullptr;
  }

  void OnCreated() override {
    if (s_Singleton_) return;
    s_Singleton_ = std::make_unique<SingletonBehaviourEmbedded<T>>(static_cast<T*>(this));
  }
  void OnApplicationQuit() override { shuttingDown = true; }
  // The destroyed instance is forgotten, so that Instance never hands out a freed component.
  void OnDestroyed() override {
    shuttingDown = true;
    if (SingletonBehaviourEmbedded<T>::S_Instance_ == this) {
      SingletonBehaviourEmbedded<T>::S_Instance_ = nullptr;
      s_Singleton_.reset();
    }
  }

  // The statics live for the process; a new run (or a test) starts them afresh.
  static void ResetStatics() {
    s_Singleton_.reset();
    shuttingDown = false;
    SingletonBehaviourEmbedded<T>::S_Instance_ = nullptr;
  }

  static bool ShuttingDown() { return shuttingDown; }

 private:
  static void Init() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    if (T* found = engine->FindFirstActive<T>())
      s_Singleton_ = std::make_unique<SingletonBehaviourEmbedded<T>>(found);
  }

  static inline std::unique_ptr<SingletonBehaviourEmbedded<T>> s_Singleton_;
  static inline bool shuttingDown = false;
};

}  // namespace Rodizirezar::Core
