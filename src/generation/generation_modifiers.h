#pragma once

#include <memory>

#include "generation/generation_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/object_pool.h"
#include "platform/data/reflection.h"

namespace Rodizirezar::Core {

class CameraTarget;
class GenerationManager;
class LevelManager;

// Asks the generation manager on its own object to generate or clear.
class GenerationManagerModifier : public platform::Component {
 public:
  IGenerationManager* Manager() const;
  void OnCreated() override;

 protected:
  IGenerationManager* generationManager = nullptr;
  std::weak_ptr<void> _managerLifetime;
};

// A fixed number of pieces per level, and a finish piece after them: the first level on the
// first frame, every later one at its initialisation, after the previous one was cleared.
class AmountGenerationModifier : public GenerationManagerModifier {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("NumberOfTemplates", NumberOfTemplates);
    v("GenerateFinish", GenerateFinish);
    v("shouldGenerateOnStart", shouldGenerateOnStart);
  }
  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  int NumberOfTemplates = 1;
  bool GenerateFinish = true;

  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Generate();
  GenerationManager* DefaultManager() const;

  bool shouldGenerateOnStart = true;
  LevelManager* _levelManager = nullptr;
  platform::Subscription _onLevelInit, _onLevelComplete;
};

// Generates one given template through the manager (both events raised, provider not asked).
class ObjectGenerationManagerModifier : public GenerationManagerModifier {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_template", _template);
  }
  virtual void Generate();
  virtual void Clear();
  platform::SceneObject* GeneratedObject() const { return _generatedObject.Get(); }

 protected:
  platform::TemplateRef _template;
  platform::ObjectHandle _generatedObject;
};

// A start piece, generated just before the manager's first generation.
class StartObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
 public:
  template <class V>
  void VisitFields(V& v) {
    ObjectGenerationManagerModifier::VisitFields(v);
    v("_generateAutomatically", _generateAutomatically);
  }
  void Generate() override;
  void OnCreated() override;

 private:
  bool _generateAutomatically = true;
  platform::Subscription _beforeGenerate;
};

// A finish piece, generated when its owner asks; it stops the endless generation.
class FinishObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
 public:
  template <class V>
  void VisitFields(V& v) {
    ObjectGenerationManagerModifier::VisitFields(v);
    v("_stopEndlessGeneration", _stopEndlessGeneration);
  }
  void Generate() override;

 private:
  bool _stopEndlessGeneration = true;
};

// Clears the manager when destroyed.
class DestructionGenerationManagerModifier : public GenerationManagerModifier {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_clear", _clear);
  }
  void OnDestroyed() override;

 private:
  bool _clear = true;
};

// Keeps generating while the followed object comes within a distance of the track's end. At
// most a bounded number of pieces a frame, and none more in a frame once a piece fails to move
// the end. When the followed object passes a distance from the world origin, its scene and the
// manager's are moved back around the origin, so that coordinates stay small.
class EndlessGenerationManagerModifier : public GenerationManagerModifier {
 public:
  static constexpr float _MAX_REASONABLE_DISTANCE = 10000.0f;

  template <class V>
  void VisitFields(V& v) {
    v("_distance", _distance);
    v("_maxGenerationsPerFrame", _maxGenerationsPerFrame);
    v("_recenterDistance", _recenterDistance);
  }
  void Construct(CameraTarget* cameraTarget) { _cameraTarget = cameraTarget; }

  float Distance() const { return _distance; }
  void SetDistance(float value);
  // Times the world was moved back around the origin.
  long Recentred() const { return _recentred; }

  void OnEveryFrame() override;
  void CheckFields(const platform::JsonFieldReader& read) const;

 private:
  void Recentre(const glm::vec3& offset, platform::SceneObject& followed);

  float _distance = 100.0f;
  int _maxGenerationsPerFrame = 16;
  float _recenterDistance = 1000.0f;  // 0: never
  CameraTarget* _cameraTarget = nullptr;
  long _recentred = 0;
  bool _warnedNoTarget = false;
  bool _warnedStuck = false;
};

}  // namespace Rodizirezar::Core
