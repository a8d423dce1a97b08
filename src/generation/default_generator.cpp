/*
 * Places each new piece at the end of the track and keeps an end point for callers. Generate
 * spawns, parents, chains and records a piece in that order, then takes its ending as the end
 * point.
 */
#include "generation/default_generator.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

void DefaultGenerator::OnCreated() {
  if (!_root) {
    platform::SceneObject* root = Object().Scene()->CreateObject("[Root] " + Object().Name());
    root->Transform().SetPosition(Transform().Position());
    _root = &root->Transform();
  }
  PieceGenerator::OnCreated();
}

platform::SceneObject* DefaultGenerator::Generate(const platform::TemplateRef* piece) {
  // Without a level manager, pieces are numbered as for level 1.
  return Generate(piece, _levelManager ? _levelManager->Level() : 1);
}

platform::SceneObject* DefaultGenerator::Generate(const platform::TemplateRef* piece,
                                                  int entityNumber) {
  platform::SceneObject* clone = Spawn(piece);
  if (!clone) return nullptr;
  clone->SetParent(&_root->Object(), true);
  Chain(*clone, true, Transform().Position(), Transform().Rotation());
  Record(*clone, entityNumber);
  // Has to follow Record, since lastGeneratedEntity must describe this clone by now.
  _endPoint = lastGeneratedEntity->Ending;
  return clone;
}

void DefaultGenerator::ResetPosition() {
  lastGeneratedEntity.reset();
  _lastPiece = {};
  _endPoint = nullptr;
  _lastEnding->SetPosition(Transform().Position());
  _lastEnding->SetRotation(Transform().Rotation());
}

platform::Transform& DefaultGenerator::EndPoint() {
  // Once the last piece is gone its ending must not be used, so the end point falls back to the
  // marker.
  if (!_endPoint || (_endPoint != _lastEnding && !_lastPiece)) _endPoint = _lastEnding;
  return *_endPoint;
}

}  // namespace Rodizirezar::Core
