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
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// Both faces lit: quads are seen from either side.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  fragColor = vec4(uColor.rgb * (0.42 + 0.58 * diffuse), uColor.a);
}
)";

// From the ground towards the sun: high, behind the viewer's right shoulder.
const glm::vec3 kToLight = glm::normalize(glm::vec3(0.35f, 1.0f, -0.55f));

bool Compile(GLuint shader, const char* source, std::string* error) {
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  if (error) *error = std::string("the farm shader does not compile: ") + log;
  return false;
}

}  // namespace

std::unique_ptr<FarmRenderer> FarmRenderer::Create(std::string* error) {
  std::unique_ptr<FarmRenderer> renderer(new FarmRenderer());
  const GLuint vertex = glCreateShader(GL_VERTEX_SHADER), fragment = glCreateShader(GL_FRAGMENT_SHADER);
  const bool compiled = Compile(vertex, kVertexShader, error) && Compile(fragment, kFragmentShader, error);
  GLint linked = 0;
  if (compiled) {
    renderer->_program = glCreateProgram();
    glAttachShader(renderer->_program, vertex);
    glAttachShader(renderer->_program, fragment);
    glLinkProgram(renderer->_program);
    glGetProgramiv(renderer->_program, GL_LINK_STATUS, &linked);
    if (!linked && error) {
      char log[1024] = {};
      glGetProgramInfoLog(renderer->_program, sizeof log, nullptr, log);
      *error = std::string("the farm shader does not link: ") + log;
    }
  }
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (!linked) return nullptr;

  const GLuint p = renderer->_program;
  renderer->_model = glGetUniformLocation(p, "uModel");
  renderer->_viewProjection = glGetUniformLocation(p, "uViewProjection");
  renderer->_normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  renderer->_color = glGetUniformLocation(p, "uColor");
  renderer->_light = glGetUniformLocation(p, "uToLight");
  renderer->_eye = glGetUniformLocation(p, "uEye");

  for (std::size_t i = 0; i < renderer->_meshes.size(); ++i) {
    const MeshData data = BuildShapeMesh(static_cast<platform::Renderer::Shape>(i));
    GpuMesh& mesh = renderer->_meshes[i];
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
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
  if (_program) glDeleteProgram(_program);
}

void FarmRenderer::DrawOne(const MeshDraw& draw) {
  const glm::mat3 linear(draw.model);
  if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // scaled flat to nothing
  const auto index = static_cast<std::size_t>(draw.shape);
  const GpuMesh& mesh = _meshes[index < _meshes.size() ? index : 0];
  const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
  glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(draw.model));
  glUniformMatrix3fv(_normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(_color, 1, glm::value_ptr(draw.color));
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void FarmRenderer::Draw(const std::vector<MeshDraw>& meshes, const platform::CameraPose& view,
                        glm::ivec2 viewportPixels) {
  glViewport(0, 0, viewportPixels.x, viewportPixels.y);
  glClearColor(palette::kGround.r, palette::kGround.g, palette::kGround.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (meshes.empty() || viewportPixels.x <= 0 || viewportPixels.y <= 0) return;

  const float aspect = static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y);
  const glm::mat4 viewProjection = platform::ProjectionMatrix(view, aspect) * platform::ViewMatrix(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(_program);
  glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(_light, 1, glm::value_ptr(kToLight));
  glUniform3fv(_eye, 1, glm::value_ptr(view.position));

  std::vector<const MeshDraw*> translucent;
  glDisable(GL_BLEND);
  for (const MeshDraw& mesh : meshes) {
    if (mesh.color.a <= 0.0f) continue;
    if (mesh.color.a < 1.0f)
      translucent.push_back(&mesh);
    else
      DrawOne(mesh);
  }
  if (!translucent.empty()) {
    auto distance = [&view](const MeshDraw* m) { return glm::length(glm::vec3(m->model[3]) - view.position); };
    std::stable_sort(translucent.begin(), translucent.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshDraw* mesh : translucent) DrawOne(*mesh);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
}
