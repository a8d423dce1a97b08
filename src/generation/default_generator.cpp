/*
 * Places each new piece in a chain and keeps track of where the chain ends. The end is the last
 * piece's own Ending transform, mirrored by a marker object that remains when that piece is
 * destroyed. OnCreated must run first, since the other methods use the root and the marker.
 */
#include "generation/default_generator.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

void DefaultGenerator::OnCreated() {
  PieceGenerator::OnCreated();
  platform::Scene& scene = *Object().Scene();
  if (!_root) {
    platform::SceneObject* root = scene.CreateObject("[Root] " + Object().Name());
    root->Transform().SetPosition(Transform().Position());
    _root = &root->Transform();
  }
  platform::SceneObject* marker = scene.CreateObject("[End Point] " + Object().Name());
  marker->Transform().SetPosition(Transform().Position());
  marker->Transform().SetRotation(Transform().Rotation());
  _temporaryEndPoint = &marker->Transform();
}

platform::SceneObject* DefaultGenerator::Generate(const platform::TemplateRef* piece) {
  // Without a level manager the piece is numbered 1.
  return Generate(piece, _levelManager ? _levelManager->Level() : 1);
}

platform::SceneObject* DefaultGenerator::Generate(const platform::TemplateRef* piece,
                                                  int entityNumber) {
  platform::SceneObject* clone = Spawn(piece);
  // A failed spawn leaves the chain and its end as they were.
  if (!clone) return nullptr;
  clone->SetParent(&_root->Object(), true);
  Chain(*clone, true, Transform().Position(), Transform().Rotation());
  Record(*clone, entityNumber);
  // Must follow Record, because it reads the entry for the new piece.
  _endPoint = lastGeneratedEntity->Ending;
  _temporaryEndPoint->SetPosition(_endPoint->Position());
  _temporaryEndPoint->SetRotation(_endPoint->Rotation());
  return clone;
}

void DefaultGenerator::ResetPosition() {
  lastGeneratedEntity.reset();
  _lastPiece = {};
  _endPoint = nullptr;
  _temporaryEndPoint->SetPosition(Transform().Position());
  _temporaryEndPoint->SetRotation(Transform().Rotation());
}

platform::Transform& DefaultGenerator::EndPoint() {
  // The Ending transform goes away with its piece, so once the last piece is gone the marker,
  // which holds a copy of that pose, takes over before the pointer is followed.
  if (!_endPoint || (_endPoint != _temporaryEndPoint && !_lastPiece)) _endPoint = _temporaryEndPoint;
  return *_endPoint;
}

}  // namespace Rodizirezar::Core
