#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/standard_systems.h"

namespace platform::test {

// Lifecycle calls as "tag:event", in the order they happened.
class Journal {
 public:
  void Add(std::string entry) { _entries.push_back(std::move(entry)); }
  const std::vector<std::string>& entries() const { return _entries; }
  // What was recorded since the last call; forgets it.
  std::vector<std::string> Take() { return std::exchange(_entries, {}); }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(_entries.begin(), _entries.end(), entry));
  }
  // Position of the first such entry, or -1.
  int IndexOf(const std::string& entry) const {
    auto it = std::find(_entries.begin(), _entries.end(), entry);
    return it == _entries.end() ? -1 : static_cast<int>(it - _entries.begin());
  }

 private:
  std::vector<std::string> _entries;
};

// Records every lifecycle callback it gets, tagged with its object's name unless given a tag.
// The hooks run after the entry is recorded, from a copy, so that a hook may replace itself.
class Probe : public Component {
 public:
  explicit Probe(Journal& journal, std::string tag = "")
      : _journal(journal), _tag(std::move(tag)) {}

  std::function<void()> onCreated;
  std::function<void()> onFirstFrame;
  std::function<void()> onEveryFrame;
  std::function<void()> onDestroyed;

  void OnCreated() override {
    Record("created");
    if (auto hook = onCreated) hook();
  }
  void OnEnabled() override { Record("enabled"); }
  void OnFirstFrame() override {
    Record("first");
    if (auto hook = onFirstFrame) hook();
  }
  void OnEveryFrame() override {
    Record("frame");
    if (auto hook = onEveryFrame) hook();
  }
  void OnDisabled() override { Record("disabled"); }
  void OnDestroyed() override {
    Record("destroyed");
    if (auto hook = onDestroyed) hook();
  }
  void OnApplicationQuit() override { Record("quit"); }

 protected:
  void Record(const char* event) { _journal.Add((_tag.empty() ? Name() : _tag) + ":" + event); }

 private:
  Journal& _journal;
  std::string _tag;
};

// A component that only owns routines and overrides no callback.
class Host : public Component {};

struct Service {
  int id = 0;
};

// A probe that is injected with a Service and records when.
class Consumer : public Probe {
 public:
  using Probe::Probe;
  void Construct(Service* injected) {
    service = injected;
    Record("construct");
  }
  Service* service = nullptr;
};

// Entries other than the every-frame ones.
inline std::vector<std::string> WithoutFrames(std::vector<std::string> entries) {
  std::erase_if(entries, [](const std::string& e) { return e.ends_with(":frame"); });
  return entries;
}

// An engine over memory preferences, a build list made in code, and fixed 1/60 s frames.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Appends a scene to the build list.
  void AddScene(
      const std::string& name, SceneBuilder build = [](Scene&) {}) {
    _buildList.push_back({name, std::move(build)});
    engine->Scenes().SetBuildList(_buildList);
  }
  // Loads a scene of the build list at once; a failed load throws, which fails the test.
  Scene& LoadNow(const std::string& name) {
    const auto scene = engine->Scenes().LoadSceneNow(name);
    if (!scene) throw std::runtime_error("scene '" + name + "' did not load: " + scene.Error());
    return *scene.Value();
  }
  Scene& OpenScene(
      const std::string& name, SceneBuilder build = [](Scene&) {}) {
    AddScene(name, std::move(build));
    return LoadNow(name);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrameSeconds);
  }

  // The journal outlives the engine: closing scenes at shutdown still records.
  Journal journal;
  MemoryPreferenceStore prefs;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(prefs, AddStandardSystems);

 private:
  std::vector<SceneDefinition> _buildList;
};

}  // namespace platform::test
