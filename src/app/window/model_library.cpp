/*
 * Reads model definitions from JSON, looks them up by name and poses their parts for a gait. Load
 * passes a file's whole text to Parse, which checks each model and builds its parts through
 * ReadPart. The field readers throw their messages as strings, and Parse catches them to add the
 * file, model and part. The first problem found ends the parse, so a half-filled library is not
 * returned.
 */
#include "app/window/model_library.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace {

using nlohmann::json;

// Ties a name in the models file to its mesh shape. ReadPart's error message lists the names by
// hand, so a new row must be added there as well.
struct ShapeName {
  const char* name;
  MeshShape shape;
};
constexpr ShapeName kShapes[] = {
    {"Box", MeshShape::Box},           {"Cylinder", MeshShape::Cylinder},
    {"Sphere", MeshShape::Sphere},     {"Quad", MeshShape::Quad},
    {"RoundBox", MeshShape::RoundBox}, {"Cone", MeshShape::Cone},
    {"Disc", MeshShape::Disc},
};

// Reads the fields of one part; throws a message that names the field.
glm::vec3 Vec3(const json& part, const char* field, glm::vec3 fallback) {
  // Only a missing field takes the fallback; one that is present but null or of another type is an
  // error.
  if (!part.contains(field)) return fallback;
  const json& v = part[field];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number())
    throw std::string(field) + ": expected three numbers, not " + v.dump();
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float Number(const json& part, const char* field, float fallback) {
  if (!part.contains(field)) return fallback;
  if (!part[field].is_number())
    throw std::string(field) + ": expected a number, not " + part[field].dump();
  return part[field].get<float>();
}

ModelPart ReadPart(const json& p) {
  if (!p.is_object()) throw std::string("expected an object, not ") + p.dump();
  ModelPart part;
  const std::string shape = p.value("shape", std::string("Box"));
  bool known = false;
  for (const auto& [name, value] : kShapes)
    if (shape == name) part.shape = value, known = true;
  if (!known)
    throw "shape: \"" + shape + "\" is none of Box, Cylinder, Sphere, Quad, RoundBox, Cone, Disc";
  const glm::vec3 at = Vec3(p, "at", glm::vec3(0.0f));
  const glm::vec3 size = Vec3(p, "size", glm::vec3(1.0f));
  const glm::vec3 turn = glm::radians(Vec3(p, "turn", glm::vec3(0.0f)));
  // Read from the right: scale, turn, then move. The size therefore runs along the part's own
  // axes: size [2, 1, 1] turned 90 degrees about y has its long side along z.
  part.local = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(glm::quat(turn)) *
               glm::scale(glm::mat4(1.0f), size);
  if (p.contains("color")) part.color = Vec3(p, "color", glm::vec3(1.0f));
  part.shade = Number(p, "shade", 1.0f);
  // Without a pivot of its own, a part turns about the point it is placed at.
  part.pivot = Vec3(p, "pivot", at);
  part.axis = Vec3(p, "axis", glm::vec3(1.0f, 0.0f, 0.0f));
  // Checked before normalizing, which would divide by zero and fill the axis with NaN.
  if (glm::length(part.axis) < 1e-6f) throw std::string("axis: must not be zero");
  part.axis = glm::normalize(part.axis);
  part.swing = Number(p, "swing", 0.0f);
  part.phase = Number(p, "phase", 0.0f);
  part.carry = Number(p, "carry", 0.0f);
  return part;
}

}  // namespace

glm::mat4 PosedPart(const ModelPart& part, const Gait& gait) {
  // With swing 30 at full walk, step 0.25 gives sin(90°) = 1 and so 30 degrees; a part with phase
  // 0.5 is at -30 in the same moment, as opposite legs are. The carry turn is added on top.
  const float angle =
      part.swing * gait.walk * std::sin(glm::two_pi<float>() * (gait.step + part.phase)) +
      part.carry * gait.carry;
  if (angle == 0.0f) return part.local;
  // Brings the pivot to the origin, turns, and puts it back. This acts after the part's local
  // matrix, so pivot and axis are in the model's space, not the part's.
  return glm::translate(glm::mat4(1.0f), part.pivot) *
         glm::rotate(glm::mat4(1.0f), glm::radians(angle), part.axis) *
         glm::translate(glm::mat4(1.0f), -part.pivot) * part.local;
}

platform::Result<ModelLibrary> ModelLibrary::Parse(const std::string& text,
                                                   const std::string& name) {
  // With exceptions switched off, malformed text comes back as a discarded value, tested next.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) return platform::Fail(name + ": not JSON");
  if (!document.is_object()) return platform::Fail(name + ": expected an object of models");
  ModelLibrary library;
  for (const auto& [modelName, entry] : document.items()) {
    const std::string where = name + ": model \"" + modelName + "\"";
    if (!entry.is_object() || !entry.contains("parts") || !entry["parts"].is_array())
      return platform::Fail(where + ": expected an object with a list of \"parts\"");
    Model model;
    try {
      model.size = Vec3(entry, "size", glm::vec3(1.0f));
    } catch (const std::string& problem) {
      return platform::Fail(where + ": " + problem);
    }
    if (!(model.size.x > 0.0f && model.size.y > 0.0f && model.size.z > 0.0f))
      return platform::Fail(where + ": size: every side must be positive");
    for (std::size_t i = 0; i < entry["parts"].size(); ++i) {
      try {
        model.parts.push_back(ReadPart(entry["parts"][i]));
      } catch (const std::string& problem) {
        return platform::Fail(where + ", part " + std::to_string(i + 1) + ": " + problem);
      }
    }
    library._models.emplace(modelName, std::move(model));
  }
  return library;
}

platform::Result<ModelLibrary> ModelLibrary::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return platform::Fail(file.string() + ": cannot be read");
  std::ostringstream text;
  // An empty file gives an empty text, which Parse then reports as not JSON.
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

const Model* ModelLibrary::Find(const std::string& name) const {
  // The pointer leads into this library's map, so it must not outlive the library.
  if (const auto it = _models.find(name); it != _models.end()) return &it->second;
  // The insert succeeds only for a name not yet missed, which keeps repeated lookups from flooding
  // the log.
  if (_reported.insert(name).second)
    platform::LogWarning("there is no model \"" + name + "\"; its renderer shows its shape");
  return nullptr;
}
