/*
 * Gathers the live particles into a flat array and draws them all as blended points in one call.
 * Create ties the vertex array to the layout of ParticleDraw, and Draw uploads the array as it is,
 * so the struct, the attribute set-up and the vertex shader must change together. Particles are
 * blended in the order given, with no sorting by depth.
 */
#include "app/render/particle_renderer.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "app/render/gl.h"
#include "app/render/gl_program.h"
#include "platform/core/engine.h"
#include "platform/view/particle_system.h"

namespace {

// A point's side in pixels is its world size times uPixelsPerUnit over clip w, which in a
// perspective projection is the depth in front of the eye: size 0.5 at 800 pixels a unit and w 10
// gives 40. The floor on w keeps the division from zero and negative values, and no point gets
// smaller than a pixel.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProjection;
uniform float uPixelsPerUnit;  // at a distance of one unit
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  gl_PointSize = max(aSize * uPixelsPerUnit / max(gl_Position.w, 0.001), 1.0);
  vColor = aColor;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

std::vector<ParticleDraw> CollectParticles(const platform::Engine& engine) {
  std::vector<ParticleDraw> out;
  for (const platform::ParticleSystem* system : engine.FindAll<platform::ParticleSystem>()) {
    if (!system->IsActiveAndEnabled()) continue;
    for (const auto& p : system->Particles()) {
      const glm::vec4 color = system->ColorOf(p);
      // The fade goes into alpha alone; the blending in Draw multiplies the colour by alpha, so
      // fading it here too would darken it.
      out.push_back({p.position, glm::vec4(glm::vec3(color), color.a * p.Opacity()), p.size});
    }
  }
  return out;
}

platform::Result<std::unique_ptr<ParticleRenderer>> ParticleRenderer::Create() {
  std::unique_ptr<ParticleRenderer> renderer(new ParticleRenderer());
  auto program = LinkProgram(kVertexShader, kFragmentShader, "the particle shader");
  // The destructor then runs with the buffer and vertex array still 0, names that GL ignores when
  // deleting.
  if (!program) return platform::Fail(program.Error());
  renderer->_program = program.Value();
  renderer->_viewProjection = glGetUniformLocation(renderer->_program, "uViewProjection");
  renderer->_pixelsPerUnit = glGetUniformLocation(renderer->_program, "uPixelsPerUnit");

  glGenVertexArrays(1, &renderer->_vertexArray);
  glGenBuffers(1, &renderer->_buffer);
  glBindVertexArray(renderer->_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, renderer->_buffer);
  constexpr GLsizei stride = sizeof(ParticleDraw);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleDraw, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleDraw, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleDraw, size)));
  glBindVertexArray(0);
  return renderer;
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &_buffer);
  glDeleteVertexArrays(1, &_vertexArray);
  if (_program) glDeleteProgram(_program);
}

void ParticleRenderer::Draw(const std::vector<ParticleDraw>& particles,
                            const platform::CameraPose& view, glm::ivec2 viewportPixels) {
  // A height of zero would also divide by zero in the aspect below.
  if (particles.empty() || viewportPixels.x <= 0 || viewportPixels.y <= 0) return;
  const float aspect = static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y);
  const glm::mat4 viewProjection =
      platform::ProjectionMatrix(view, aspect) * platform::ViewMatrix(view);
  // How many pixels one world unit spans at distance 1, where the view is 2 tan(half the angle)
  // units high: 90 degrees over 800 pixels gives 800 / 2 = 400.
  const float pixelsPerUnit = static_cast<float>(viewportPixels.y) /
                              (2.0f * std::tan(glm::radians(view.fieldOfView) * 0.5f));
  glViewport(0, 0, viewportPixels.x, viewportPixels.y);
  UseProgramPointSize(true);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles are tested against the depth but leave none, or a see-through one would hide those
  // drawn after it behind it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(_program);
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1f(_pixelsPerUnit, pixelsPerUnit);
  glBindVertexArray(_vertexArray);
  // The vertex array remembers the buffer of its attributes but not this binding, which the upload
  // needs.
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleDraw)),
               particles.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(particles.size()));
  glBindVertexArray(0);
  glUseProgram(0);
  // A later glClear would leave the depth untouched with the mask off. The states below are
  // switched off, not put back to what the caller had.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  UseProgramPointSize(false);
}
