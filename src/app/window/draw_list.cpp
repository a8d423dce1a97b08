/*
 * Turns the active renderers of the scenes into a flat list of shapes with world matrices and
 * colours. CollectMeshes passes each renderer to AddRenderer, which appends one entry for a plain
 * shape or one per part of a library model. Matrices come from WorldMatrix, and colours from
 * SurfaceColor and Dusted. Bounces are applied last, to the entries just appended.
 */
#include "app/window/draw_list.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/window/model_library.h"
#include "app/window/palette.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/motion/animator.h"
#include "platform/navigation/nav_agent.h"

namespace {

constexpr const char* kDustProperty = "_opacity";
// Steps a second of a walking character: a brisk cartoon walk.
constexpr float kStepsPerSecond = 1.6f;
// The animator layer that a carrying character's arms follow.
constexpr const char* kCarryLayer = "TopLayer";

// How the character a renderer belongs to moves: the nearest navigation agent and animator at
// or above its object.
Gait GaitOf(const platform::Renderer& renderer, double gameTime) {
  Gait gait;
  // The fraction of the current step: at 2 seconds, 3.2 steps give 0.2. It depends on game time
  // alone, so all characters step in unison.
  gait.step = static_cast<float>(std::fmod(gameTime * kStepsPerSecond, 1.0));
  bool agentFound = false, animatorFound = false;
  for (const platform::SceneObject* o = &renderer.Object(); o && !(agentFound && animatorFound);
       o = o->Parent()) {
    if (!agentFound)
      if (const auto* agent = o->GetComponent<platform::NavAgent>()) {
        agentFound = true;
        // Speed as a share of the agent's own top speed; the floor of 0.1 avoids dividing by zero.
        gait.walk = platform::Clamp01(glm::length(agent->Velocity()) / std::max(agent->speed, 0.1f));
      }
    if (!animatorFound)
      if (const auto* animator = o->GetComponent<platform::Animator>()) {
        animatorFound = true;
        const int layer = animator->GetLayerIndex(kCarryLayer);
        // A negative index means the animator lacks the layer, and carry keeps its default.
        if (layer >= 0) gait.carry = platform::Clamp01(animator->GetLayerWeight(layer));
      }
  }
  return gait;
}

void AddModel(std::vector<MeshDraw>& out, const Model& model, const platform::Renderer& renderer,
              double gameTime) {
  // The division by the model's size acts before the object's own transform, so the object's scale
  // sets the final size.
  const glm::mat4 world =
      WorldMatrix(renderer.Transform()) * glm::scale(glm::mat4(1.0f), 1.0f / model.size);
  const glm::vec4 own = ShownColor(renderer);
  const Gait gait = GaitOf(renderer, gameTime);
  for (const ModelPart& part : model.parts) {
    // A part with its own colour still needs the dust and the renderer's opacity. The others shade
    // a colour that is already dusted, so dust is not applied twice.
    const glm::vec4 color =
        part.color ? Dusted(glm::vec4(*part.color, renderer.color.a), renderer)
                   : glm::vec4(glm::vec3(own) * part.shade, own.a);
    out.push_back({part.shape, world * PosedPart(part, gait), color});
  }
}

}  // namespace

glm::mat4 WorldMatrix(const platform::Transform& transform) {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.LocalPosition()) *
                    glm::mat4_cast(transform.LocalRotation()) *
                    glm::scale(glm::mat4(1.0f), transform.LocalScale());
  const platform::Transform* parent = transform.Parent();
  // Parents multiply from the left, up to the root. The chain is walked again on each call;
  // nothing is cached.
  return parent ? WorldMatrix(*parent) * local : local;
}

glm::vec4 ShownColor(const platform::Renderer& renderer) {
  return Dusted(glm::vec4(SurfaceColor(renderer), renderer.color.a), renderer);
}

glm::vec4 Dusted(glm::vec4 color, const platform::Renderer& renderer) {
  // A renderer without the property counts as clean.
  const float dust = platform::Clamp01(renderer.GetFloat(kDustProperty, 0.0f));
  const glm::vec3 base(color);
  const float luma = glm::dot(base, glm::vec3(0.299f, 0.587f, 0.114f));
  // Dust keeps a little of the surface's brightness so that dusty panels still differ.
  const glm::vec3 dusty = palette::kDust * (0.7f + 0.3f * luma);
  // Even full dust leaves 15% of the base colour, and opacity is untouched.
  return glm::vec4(glm::mix(base, dusty, dust * 0.85f), color.a);
}

glm::vec3 SurfaceColor(const platform::Renderer& renderer) {
  const glm::vec4* base = renderer.FindColor(platform::Renderer::kBaseColor);
  glm::vec3 surface(base ? *base : renderer.color);
  if (const glm::vec4* glow = renderer.FindColor(platform::Renderer::kEmissionColor))
    surface = glm::min(surface + glm::vec3(*glow), glm::vec3(1.0f));
  return surface;
}

void AddRenderer(std::vector<MeshDraw>& out, const platform::Renderer& renderer,
                 const ModelLibrary* models, double gameTime) {
  // A name the library does not know falls through to the renderer's plain shape.
  if (!renderer.model.empty() && models)
    if (const Model* model = models->Find(renderer.model)) {
      AddModel(out, *model, renderer, gameTime);
      return;
    }
  out.push_back({MeshOf(renderer.shape), WorldMatrix(renderer.Transform()), ShownColor(renderer)});
}

std::vector<MeshDraw> CollectMeshes(const platform::Engine& engine, const ModelLibrary* models,
                                    const std::vector<Punch>* punches) {
  std::vector<MeshDraw> out;
  const double gameTime = engine.Time().gameTime;
  for (platform::Renderer* renderer : engine.FindAll<platform::Renderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    // Marks where this renderer's entries begin, since a model may append several. An index stays
    // valid when the vector reallocates.
    const std::size_t first = out.size();
    AddRenderer(out, *renderer, models, gameTime);
    if (!punches || punches->empty()) continue;
    // Climbing the parents lets a punch on an object swell everything below it; punches on several
    // levels multiply.
    for (const platform::SceneObject* o = &renderer->Object(); o; o = o->Parent())
      for (const Punch& punch : *punches)
        if (punch.object == o) {
          const glm::vec3 pivot = o->Transform().Position();
          // Read from the right: move the pivot to the origin, scale, move back. With the pivot at
          // x = 4 and scale 1.5, a point at 6 goes to 4 + 2 * 1.5 = 7.
          const glm::mat4 swell = glm::translate(glm::mat4(1.0f), pivot) *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(punch.scale)) *
                                  glm::translate(glm::mat4(1.0f), -pivot);
          for (std::size_t i = first; i < out.size(); ++i) out[i].model = swell * out[i].model;
        }
  }
  return out;
}
