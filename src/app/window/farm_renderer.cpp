#include "app/window/farm_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl.h"
#include "app/window/palette.h"
#include "app/window/shape_meshes.h"

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;  // per instance, locations 2 to 5
layout(location = 6) in vec4 iColor;
layout(location = 7) in mat3 iNormalMatrix;  // locations 7 to 9
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = iNormalMatrix * aNormal;
  vColor = iColor;
  gl_Position = uViewProjection * world;
}
)";

// Both faces lit: quads are seen from either side.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uEye;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uFog;  // 1 with fog, 0 without
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 lit = vColor.rgb * (0.42 + 0.58 * diffuse * uSunColor);
  float haze = uFog * smoothstep(15.0, 80.0, length(uEye - vWorld));
  fragColor = vec4(mix(lit, uFogColor, haze), vColor.a);
}
)";

// From the ground towards the sun: high, behind the viewer's right shoulder.
const glm::vec3 kToLight = glm::normalize(glm::vec3(0.35f, 1.0f, -0.55f));

platform::Status Compile(GLuint shader, const char* source) {
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return platform::Fail(std::string("the farm shader does not compile: ") + log);
}

}  // namespace

FarmRenderer::Instance FarmRenderer::InstanceOf(const MeshDraw& mesh) {
  return {mesh.model, mesh.color, glm::inverseTranspose(glm::mat3(mesh.model))};
}

platform::Result<std::unique_ptr<FarmRenderer>> FarmRenderer::Create() {
  std::unique_ptr<FarmRenderer> renderer(new FarmRenderer());
  const GLuint vertex = glCreateShader(GL_VERTEX_SHADER),
               fragment = glCreateShader(GL_FRAGMENT_SHADER);
  platform::Status built = Compile(vertex, kVertexShader);
  if (built) built = Compile(fragment, kFragmentShader);
  if (built) {
    renderer->_program = glCreateProgram();
    glAttachShader(renderer->_program, vertex);
    glAttachShader(renderer->_program, fragment);
    glLinkProgram(renderer->_program);
    GLint linked = 0;
    glGetProgramiv(renderer->_program, GL_LINK_STATUS, &linked);
    if (!linked) {
      char log[1024] = {};
      glGetProgramInfoLog(renderer->_program, sizeof log, nullptr, log);
      built = platform::Fail(std::string("the farm shader does not link: ") + log);
    }
  }
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (!built) return platform::Fail(built.Error());

  const GLuint p = renderer->_program;
  renderer->_viewProjection = glGetUniformLocation(p, "uViewProjection");
  renderer->_light = glGetUniformLocation(p, "uToLight");
  renderer->_eye = glGetUniformLocation(p, "uEye");
  renderer->_sunColor = glGetUniformLocation(p, "uSunColor");
  renderer->_fogColor = glGetUniformLocation(p, "uFogColor");
  renderer->_fog = glGetUniformLocation(p, "uFog");

  glGenBuffers(1, &renderer->_instanceBuffer);
  for (std::size_t i = 0; i < renderer->_meshes.size(); ++i) {
    const MeshData data = BuildShapeMesh(static_cast<platform::Renderer::Shape>(i));
    GpuMesh& mesh = renderer->_meshes[i];
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Every shape reads its instances from the one instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, renderer->_instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(2 + column);
      glVertexAttribPointer(
          2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
          reinterpret_cast<const void*>(offsetof(Instance, model) + column * sizeof(glm::vec4)));
      glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    for (GLuint column = 0; column < 3; ++column) {
      glEnableVertexAttribArray(7 + column);
      glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<const void*>(offsetof(Instance, normalMatrix) +
                                                          column * sizeof(glm::vec3)));
      glVertexAttribDivisor(7 + column, 1);
    }
    mesh.indexCount = static_cast<int>(data.indices.size());
  }
  glBindVertexArray(0);
  return renderer;
}

FarmRenderer::~FarmRenderer() {
  for (GpuMesh& mesh : _meshes) {
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
  glDeleteBuffers(1, &_instanceBuffer);
  if (_program) glDeleteProgram(_program);
}

void FarmRenderer::DrawInstances(std::size_t shape, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // A fresh store each time, so the GL need not wait for draws still reading the last one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
               instances.data(), GL_STREAM_DRAW);
  const GpuMesh& mesh = _meshes[shape];
  glBindVertexArray(mesh.vertexArray);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
}

void FarmRenderer::Draw(const std::vector<MeshDraw>& meshes, const platform::CameraPose& view,
                        glm::ivec2 viewportPixels) {
  glViewport(0, 0, viewportPixels.x, viewportPixels.y);
  const glm::vec3 background = _look.background.value_or(palette::kGround);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (meshes.empty() || viewportPixels.x <= 0 || viewportPixels.y <= 0) return;

  // Opaque shapes by kind; translucent ones apart, to go last from far to near.
  for (auto& list : _opaque) list.clear();
  std::vector<const MeshDraw*> translucent;
  for (const MeshDraw& mesh : meshes) {
    if (mesh.color.a <= 0.0f || std::abs(glm::determinant(glm::mat3(mesh.model))) < 1e-12f)
      continue;
    if (mesh.color.a < 1.0f) {
      translucent.push_back(&mesh);
      continue;
    }
    const auto shape = static_cast<std::size_t>(mesh.shape);
    _opaque[shape < _opaque.size() ? shape : 0].push_back(InstanceOf(mesh));
  }

  const float aspect = static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y);
  const glm::mat4 viewProjection =
      platform::ProjectionMatrix(view, aspect) * platform::ViewMatrix(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glUseProgram(_program);
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(_light, 1, glm::value_ptr(kToLight));
  glUniform3fv(_eye, 1, glm::value_ptr(view.position));
  UseLook();
  for (std::size_t shape = 0; shape < _opaque.size(); ++shape) DrawInstances(shape, _opaque[shape]);

  if (!translucent.empty()) {
    auto distance = [&view](const MeshDraw* m) {
      return glm::length(glm::vec3(m->model[3]) - view.position);
    };
    std::stable_sort(
        translucent.begin(), translucent.end(),
        [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Runs of one kind in a row share a draw; the order between kinds is kept.
    for (std::size_t i = 0; i < translucent.size();) {
      const auto shape = static_cast<std::size_t>(translucent[i]->shape);
      _run.clear();
      for (; i < translucent.size() && static_cast<std::size_t>(translucent[i]->shape) == shape;
           ++i)
        _run.push_back(InstanceOf(*translucent[i]));
      DrawInstances(shape < _meshes.size() ? shape : 0, _run);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
}

void FarmRenderer::UseLook() {
  const glm::vec3 sun = _look.sunColor.value_or(glm::vec3(1.0f));
  const glm::vec3 fog = _look.fogColor.value_or(glm::vec3(0.0f));
  glUniform3fv(_sunColor, 1, glm::value_ptr(sun));
  glUniform3fv(_fogColor, 1, glm::value_ptr(fog));
  glUniform1f(_fog, _look.fogColor ? 1.0f : 0.0f);
}
