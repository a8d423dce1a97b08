#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "app/render/shape_meshes.h"
#include "platform/core/result.h"

// The window's own models: each a few rounded and plain shapes composed in the object's space,
// read from data (models/Models.json in the data folder). A renderer that names a model is drawn
// as it instead of its shape.
//
//   "Storage": {
//     "size": [4, 2.4, 3],                      // the object's scale the model is made for
//     "parts": [
//       {"shape": "RoundBox", "at": [0, -0.2, 0], "size": [4, 2, 3]},   // the renderer's colour
//       {"shape": "Cylinder", "at": [-1, 1, 0], "size": [0.5, 0.4, 0.5], "color": [0.3, 0.3, 0.3]}
//     ]}
//
// Positions and sizes are metres at that scale (a punch that scales the object scales the model
// with it). A part takes the renderer's colour times `shade` (1 when not given) unless it gives a
// `color` of its own; `turn` rotates it (degrees about x, y, z). Limbs move: `swing` degrees
// back and forth about `pivot` and `axis` (x by default) while their character walks, half a
// step later with `phase` 0.5, and turn by `carry` degrees as it carries something.
struct ModelPart {
  MeshShape shape = MeshShape::Box;
  glm::mat4 local{1.0f};  // in the model's space, before any movement
  std::optional<glm::vec3> color;
  float shade = 1.0f;
  glm::vec3 pivot{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  float swing = 0.0f;  // degrees
  float phase = 0.0f;  // of a step, 0 to 1
  float carry = 0.0f;  // degrees
};

struct Model {
  glm::vec3 size{1.0f};
  std::vector<ModelPart> parts;
};

// How a character moves this frame, for its limbs.
struct Gait {
  float walk = 0.0f;   // 0 standing to 1 at full speed
  float step = 0.0f;   // where in its step cycle it is, in cycles
  float carry = 0.0f;  // 0 empty-handed to 1 carrying
};

// A part's matrix in the model's space as the gait moves it.
glm::mat4 PosedPart(const ModelPart& part, const Gait& gait);

class ModelLibrary {
 public:
  // Reads a models file; fails naming the file, the model and the field that is wrong.
  static platform::Result<ModelLibrary> Load(const std::filesystem::path& file);
  static platform::Result<ModelLibrary> Parse(const std::string& text, const std::string& name);

  // The model of that name, or none (reported once a name).
  const Model* Find(const std::string& name) const;
  std::size_t size() const { return _models.size(); }

 private:
  std::map<std::string, Model, std::less<>> _models;
  mutable std::set<std::string, std::less<>> _reported;
};
