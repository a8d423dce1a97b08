/*
 * Gives derived generators the steps for making a piece: Spawn clones it, Chain joins it to the
 * last ending, and Record files it under a number and passes it to the collector. OnCreated must
 * have run before Chain, which writes to the marker made there.
 */
#include "generation/piece_generator.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/data_error.h"

namespace Rodizirezar::Core {

void PieceGenerator::OnCreated() {
  if (!collector) collector = Object().GetComponent<DefaultCollector>();
  if (!collector) platform::LogError(Object().Place() + ": a generator without a collector keeps no pieces");
  platform::SceneObject* marker = Object().Scene()->CreateObject("[End Point] " + Object().Name());
  marker->Transform().SetPosition(Transform().Position());
  marker->Transform().SetRotation(Transform().Rotation());
  _lastEnding = &marker->Transform();
}

const std::vector<platform::ObjectHandle>* PieceGenerator::Pieces(int number) const {
  auto it = relations.find(number);
  return it == relations.end() ? nullptr : &it->second;
}

// The last ending is kept, so the next chained piece continues from there instead of starting
// over.
void PieceGenerator::Clear() {
  if (collector) collector->Clear();
  relations.clear();
}

// A destroyed piece's handle stays in its number's list until the next Record for that number, so
// users of Pieces must test each handle.
void PieceGenerator::Clear(platform::SceneObject* piece) {
  if (collector) collector->Clear(piece);
}

platform::SceneObject* PieceGenerator::Spawn(const platform::TemplateRef* piece) {
  if (!piece || piece->IsEmpty()) {
    platform::LogWarning(Object().Place() + ": nothing to generate (no template)");
    return nullptr;
  }
  try {
    return Engine().System<platform::ObjectPool>().Spawn(*piece, *Object().Scene());
  } catch (const platform::DataError& e) {
    platform::LogError(Object().Place() + ": cannot generate '" + piece->name + "': " + e.what());
    return nullptr;
  }
}

glm::vec3 PieceGenerator::Chain(platform::SceneObject& piece, bool moveFirst,
                                const glm::vec3& firstAnchor, const glm::quat& firstRotation) {
  const DoublePointInterval interval = IntervalOf(piece);
  const bool hadPrevious = lastGeneratedEntity.has_value();
  // The interval holds raw transform pointers, usable only while the piece's handle is live; after
  // that the marker stands in.
  const bool previousAlive = hadPrevious && _lastPiece;
  // Stays zero when a first piece is left where its template put it.
  glm::vec3 position(0.0f);
  if (previousAlive) {
    position = PlaceAt(interval, lastGeneratedEntity->Ending->Position(),
                       lastGeneratedEntity->Ending->Rotation());
  } else if (hadPrevious) {
    position = PlaceAt(interval, _lastEnding->Position(), _lastEnding->Rotation());
  } else if (moveFirst) {
    position = PlaceAt(interval, firstAnchor, firstRotation);
  }
  lastGeneratedEntity = interval;
  _lastPiece = platform::ObjectHandle(&piece);
  // Read after PlaceAt, so that the marker gets the ending's pose after the move.
  _lastEnding->SetPosition(interval.Ending->Position());
  _lastEnding->SetRotation(interval.Ending->Rotation());
  return position;
}

void PieceGenerator::Record(platform::SceneObject& piece, int number) {
  auto& list = relations[number];
  // Of three handles with one dead, two remain, and the new piece makes three again.
  std::erase_if(list, [](const platform::ObjectHandle& h) { return !h; });
  list.emplace_back(&piece);
  if (collector) collector->Collect(&piece);
  ++_generated;
}

}  // namespace Rodizirezar::Core
