#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/render/shape_meshes.h"
#include "platform/view/renderer.h"

namespace platform {
class Engine;
class SceneObject;
class Transform;
}  // namespace platform
class ModelLibrary;

// What the farm's drawing needs of the scenes, read from plain state: no drawing here.

// The local-to-world matrix of a transform: its parents' translation, rotation and scale.
glm::mat4 WorldMatrix(const platform::Transform& transform);

// A renderer's colour as shown: its surface colour, which its "_opacity" material property (the
// dust on a panel, 0 clean to 1 covered) turns towards a dull dark grey.
glm::vec4 ShownColor(const platform::Renderer& renderer);
// Its material's base colour where the renderer or its shared material has one, else its own
// colour; brightened by the material's emission colour.
glm::vec3 SurfaceColor(const platform::Renderer& renderer);
// The same dust on another colour of the renderer's object (a part of its model).
glm::vec4 Dusted(glm::vec4 color, const platform::Renderer& renderer);

struct MeshDraw {
  MeshShape shape;
  glm::mat4 model;
  glm::vec4 color;
};

// An object drawn larger for a moment (a bounce), with everything below it, about its position.
struct Punch {
  const platform::SceneObject* object;
  float scale;
};

// One renderer as drawn: its shape, or its model's parts (posed by its character's gait) when
// it names a model of the library.
void AddRenderer(std::vector<MeshDraw>& out, const platform::Renderer& renderer,
                 const ModelLibrary* models, double gameTime);

// Every renderer that is active and enabled in the open scenes, in hierarchy order; one that
// names a model of the library comes as the model's parts, its limbs posed by how its character
// walks and carries.
std::vector<MeshDraw> CollectMeshes(const platform::Engine& engine,
                                    const ModelLibrary* models = nullptr,
                                    const std::vector<Punch>* punches = nullptr);
