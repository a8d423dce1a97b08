#include "app/window/farm_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/gl.h"
#include "app/render/gl_program.h"
#include "app/render/shadow_map.h"
#include "app/render/shadow_reach.h"
#include "app/render/shape_meshes.h"
#include "app/render/view_footprint.h"

namespace {

// Lit per vertex: the shapes are flat-faced and low in detail, so a face's light barely changes
// across it, and a software GL pays for every instruction of the fragment shader at every pixel.
// The haze is mixed in here too: it changes over tens of metres, far more than a face spans.
// Both faces lit: quads are seen from either side.
constexpr const char* kLitVertexCommon = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;  // per instance, locations 2 to 5
layout(location = 6) in vec4 iColor;
layout(location = 7) in mat3 iNormalMatrix;  // locations 7 to 9
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uEye;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start and end distance
struct Light {
  vec4 shade;     // the colour in the shade, in the haze, and its opacity
  vec3 sunlight;  // what the sun adds where it reaches, in the haze
  vec3 world;     // the point and its normal (towards the eye) in the world
  vec3 normal;
};
Light LightVertex() {
  Light light;
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(iNormalMatrix * aNormal);
  vec3 toEye = uEye - world.xyz;
  if (dot(n, toEye) < 0.0) n = -n;
  float haze = smoothstep(uFog.x, uFog.y, length(toEye));
  vec3 shade = iColor.rgb * mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  light.shade = vec4(mix(shade, uFogColor, haze), iColor.a);
  light.sunlight = iColor.rgb * uSunColor * max(dot(n, uToLight), 0.0) * (1.0 - haze);
  light.world = world.xyz;
  light.normal = n;
  gl_Position = uViewProjection * world;
  return light;
}
)";

// Where the point is in the sun's map, in texels, and its depth there: pushed a little along
// the normal, so that a lit face does not shadow itself. The sun's projection is orthographic:
// no division by w.
constexpr const char* kShadedVertexMain = R"(
uniform mat4 uSunViewProjection;
uniform sampler2D uShadowMap;
out vec4 vShade;
out vec3 vSunlight;
out vec3 vSun;
void main() {
  Light light = LightVertex();
  vShade = light.shade;
  vSunlight = light.sunlight;
  vec3 sun = (uSunViewProjection * vec4(light.world + light.normal * 0.04, 1.0)).xyz * 0.5 + 0.5;
  vSun = vec3(sun.xy * vec2(textureSize(uShadowMap, 0)), sun.z - 0.001);
}
)";
constexpr const char* kSunlitVertexMain = R"(
out vec4 vColor;
void main() {
  Light light = LightVertex();
  vColor = vec4(light.shade.rgb + light.sunlight, light.shade.a);
}
)";

// The shadow is one texel of the sun's map, fetched by its number: a software GL fetches a
// texel far faster than it filters a lookup, even a nearest one. Outside the map is in the sun,
// and a depth beyond the map's farthest compares as the farthest. Where no shadow can fall the
// program without the map draws: a software GL does the fetch at every pixel it shades, even
// under a condition that is false.
constexpr const char* kShadedFragmentShader = R"(#version 330 core
in vec4 vShade;
in vec3 vSunlight;
in vec3 vSun;
uniform float uShadowStrength;
uniform sampler2D uShadowMap;
out vec4 fragColor;
void main() {
  ivec2 size = textureSize(uShadowMap, 0);
  ivec2 texel = ivec2(floor(vSun.xy));
  bool inside = all(greaterThanEqual(texel, ivec2(0))) && all(lessThan(texel, size));
  float depth = texelFetch(uShadowMap, clamp(texel, ivec2(0), size - 1), 0).r;
  float sun = (!inside || min(vSun.z, 1.0) <= depth) ? 1.0 : 1.0 - uShadowStrength;
  fragColor = vec4(vShade.rgb + vSunlight * sun, vShade.a);
}
)";
constexpr const char* kSunlitFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Marks the stencil where shadows can fall: rectangles given in clip space, no colour.
constexpr const char* kReachVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr const char* kReachFragmentShader = R"(#version 330 core
void main() {}
)";
// Screen cells of this many pixels a side make up the marked reach of the shadows.
constexpr int kReachCell = 16;
// The lowest ground a shadow falls on (the meadow lies a little below the farm's ground).
constexpr float kLowestGround = -0.05f;

// The sun's depth: only where each shape is, seen from the sun.
constexpr const char* kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uSunViewProjection;
void main() { gl_Position = uSunViewProjection * iModel * vec4(aPosition, 1.0); }
)";
constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// Texels a side of the sun's depth map, and of the cells of it restored from the still casters'
// map where moving ones were drawn.
constexpr int kShadowMapSize = 1024;
constexpr int kRestoredCell = 32;
// The sun's map covers the ground the view shows up to this far from the eye, and what stands
// on it up to this height.
constexpr float kShadowReach = 50.0f;
constexpr float kShadowHeight = 8.0f;

// The six planes of a view-projection's clip space, to tell what it cannot see.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    for (int axis = 0; axis < 3; ++axis) {
      _planes[2 * axis] = t[3] + t[axis];
      _planes[2 * axis + 1] = t[3] - t[axis];
    }
    for (glm::vec4& p : _planes) p /= glm::length(glm::vec3(p));
  }
  bool Touches(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : _planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }

 private:
  std::array<glm::vec4, 6> _planes;
};

// How far a shape reaches up and down from its origin: quads and discs have no thickness of
// their own, however they are scaled along their up axis.
float HalfHeight(MeshShape shape, const glm::mat4& model) {
  const bool flat = shape == MeshShape::Quad || shape == MeshShape::Disc;
  return 0.5f * (std::abs(model[0].y) + (flat ? 0.0f : std::abs(model[1].y)) + std::abs(model[2].y));
}

// Whether a shape rises off the ground: flat things on it (the ground itself, roads, paths,
// zone markers) throw no shadow worth drawing, and leaving them out of the sun's pass saves
// filling the whole shadow map.
bool StandsUp(MeshShape shape, const glm::mat4& model) {
  return 2.0f * HalfHeight(shape, model) > 0.16f || model[3].y > 0.12f;
}

// The height of a flat shape's upper face.
float TopOf(MeshShape shape, const glm::mat4& model) { return model[3].y + HalfHeight(shape, model); }

// A sphere around a shape of the unit cube under its model matrix.
float BoundingRadius(const glm::mat4& model) {
  const float longest = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
  return longest * 0.8661f;
}

// The texels of a square map of `size` a side that a shape of the unit cube can cover, under
// the map's view-projection times the shape's model matrix; one more texel around.
PixelRect TexelsOf(const glm::mat4& toMap, int size) {
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const float x : {-0.5f, 0.5f})
    for (const float y : {-0.5f, 0.5f})
      for (const float z : {-0.5f, 0.5f}) {
        const glm::vec2 texel =
            (glm::vec2(toMap * glm::vec4(x, y, z, 1.0f)) * 0.5f + 0.5f) * static_cast<float>(size);
        low = glm::min(low, texel);
        high = glm::max(high, texel);
      }
  // Far outside the map the texels are of no use, and an int would not hold them.
  low = glm::clamp(low, glm::vec2(-1.0f), glm::vec2(static_cast<float>(size) + 1.0f));
  high = glm::clamp(high, glm::vec2(-1.0f), glm::vec2(static_cast<float>(size) + 1.0f));
  return {glm::ivec2(glm::floor(low)) - 1, glm::ivec2(glm::ceil(high)) + 1};
}

// Whether the bound framebuffer has a stencil to mark where shadows can fall.
bool HasStencil() {
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  const GLenum attachment = framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_NONE) return false;
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
  return bits > 0;
}

// Hands what is drawn so far to the GL: a software GL shades it on its own threads while this
// one goes on with the next draws, where otherwise the whole frame's shading waits for the swap.
void StartShading() { glFlush(); }

}  // namespace

FarmRenderer::Instance FarmRenderer::InstanceOf(const MeshDraw& mesh) {
  return {mesh.model, mesh.color, glm::inverseTranspose(glm::mat3(mesh.model))};
}

platform::Result<FarmRenderer::LitProgram> FarmRenderer::LinkLit(const char* vertexMain,
                                                                 const char* fragmentSource,
                                                                 const std::string& what) {
  const std::string vertexSource = std::string(kLitVertexCommon) + vertexMain;
  auto linked = LinkProgram(vertexSource.c_str(), fragmentSource, what);
  if (!linked) return platform::Fail(linked.Error());
  LitProgram lit;
  const GLuint p = lit.id = linked.Value();
  lit.viewProjection = glGetUniformLocation(p, "uViewProjection");
  lit.sunViewProjection = glGetUniformLocation(p, "uSunViewProjection");
  lit.light = glGetUniformLocation(p, "uToLight");
  lit.eye = glGetUniformLocation(p, "uEye");
  lit.sunColor = glGetUniformLocation(p, "uSunColor");
  lit.skyColor = glGetUniformLocation(p, "uSkyColor");
  lit.groundColor = glGetUniformLocation(p, "uGroundColor");
  lit.fogColor = glGetUniformLocation(p, "uFogColor");
  lit.fog = glGetUniformLocation(p, "uFog");
  lit.shadowStrength = glGetUniformLocation(p, "uShadowStrength");
  glUseProgram(p);
  glUniform1i(glGetUniformLocation(p, "uShadowMap"), 0);
  glUseProgram(0);
  return lit;
}

platform::Result<std::unique_ptr<FarmRenderer>> FarmRenderer::Create() {
  std::unique_ptr<FarmRenderer> renderer(new FarmRenderer());
  auto shaded = LinkLit(kShadedVertexMain, kShadedFragmentShader, "the farm shader");
  if (!shaded) return platform::Fail(shaded.Error());
  renderer->_shaded = shaded.Value();
  auto sunlit = LinkLit(kSunlitVertexMain, kSunlitFragmentShader, "the farm's sunlit shader");
  if (!sunlit) return platform::Fail(sunlit.Error());
  renderer->_sunlit = sunlit.Value();
  auto reach = LinkProgram(kReachVertexShader, kReachFragmentShader, "the farm's shadow marks");
  if (!reach) return platform::Fail(reach.Error());
  renderer->_reachProgram = reach.Value();
  auto depth = LinkProgram(kDepthVertexShader, kDepthFragmentShader, "the farm's sun shader");
  if (!depth) return platform::Fail(depth.Error());
  renderer->_depthProgram = depth.Value();
  for (std::unique_ptr<ShadowMap>* map :
       {&renderer->_shadows[0].map, &renderer->_shadows[1].map, &renderer->_stillShadows}) {
    auto shadows = ShadowMap::Create(kShadowMapSize);
    if (!shadows) return platform::Fail(shadows.Error());
    *map = std::move(shadows).Value();
  }
  for (WorkingMap& working : renderer->_shadows)
    working.drawnOver = DirtyCells(kShadowMapSize, kRestoredCell);

  renderer->_depthSunViewProjection =
      glGetUniformLocation(renderer->_depthProgram, "uSunViewProjection");

  glGenVertexArrays(1, &renderer->_reachArray);
  glGenBuffers(1, &renderer->_reachBuffer);
  glBindVertexArray(renderer->_reachArray);
  glBindBuffer(GL_ARRAY_BUFFER, renderer->_reachBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);

  glGenBuffers(1, &renderer->_instanceBuffer);
  for (std::size_t i = 0; i < renderer->_meshes.size(); ++i) {
    const MeshData data = BuildShapeMesh(static_cast<MeshShape>(i));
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
  glDeleteBuffers(1, &_static.vertexBuffer);
  glDeleteBuffers(1, &_static.indexBuffer);
  glDeleteVertexArrays(1, &_static.vertexArray);
  for (GpuMesh& mesh : _meshes) {
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vertexArray);
  }
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_reachBuffer);
  glDeleteVertexArrays(1, &_reachArray);
  for (unsigned program : {_shaded.id, _sunlit.id, _reachProgram})
    if (program) glDeleteProgram(program);
  if (_depthProgram) glDeleteProgram(_depthProgram);
}

void FarmRenderer::SetStaticShapes(const StaticBatch& batch) {
  if (!_static.vertexArray) {
    glGenVertexArrays(1, &_static.vertexArray);
    glGenBuffers(1, &_static.vertexBuffer);
    glGenBuffers(1, &_static.indexBuffer);
    glBindVertexArray(_static.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _static.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _static.indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, normal)));
    // The colour per vertex where instances have theirs; the instance matrices stay off, read
    // as the constant identity that DrawStatic sets.
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
  }
  glBindVertexArray(_static.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _static.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BatchVertex)),
               batch.vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint32_t)),
               batch.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  _staticChunks = batch.chunks;
}

bool FarmRenderer::InShadowReach(const BatchChunk& chunk) const {
  if (_shadowBoxes.size() < _reachOf.size()) return true;  // a sun too low to bound shadows
  for (const ShadowBox& box : _shadowBoxes) {
    const glm::vec3 nearest = glm::clamp(chunk.centre, box.min, box.max);
    const glm::vec3 apart = chunk.centre - nearest;
    if (glm::dot(apart, apart) <= chunk.radius * chunk.radius) return true;
  }
  return false;
}

void FarmRenderer::DrawStatic(const glm::mat4& viewProjection, bool shadows) {
  if (_staticChunks.empty()) return;
  const Frustum seen(viewProjection);
  // Each chunk's pass: none when out of sight, else with the sun's map only where a caster's
  // shadow can reach it (most scenery stands beyond the farm, out of every shadow).
  enum Pass : char { kHidden, kSunlit, kShaded };
  _chunkPasses.resize(_staticChunks.size());
  for (std::size_t i = 0; i < _staticChunks.size(); ++i) {
    const BatchChunk& chunk = _staticChunks[i];
    _chunkPasses[i] = !seen.Touches(chunk.centre, chunk.radius)  ? kHidden
                      : shadows && InShadowReach(chunk)         ? kShaded
                                                                : kSunlit;
  }
  for (GLuint column = 0; column < 4; ++column) {
    glm::vec4 identity(0.0f);
    identity[static_cast<int>(column)] = 1.0f;
    glVertexAttrib4fv(2 + column, glm::value_ptr(identity));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glm::vec3 identity(0.0f);
    identity[static_cast<int>(column)] = 1.0f;
    glVertexAttrib3fv(7 + column, glm::value_ptr(identity));
  }
  glBindVertexArray(_static.vertexArray);
  for (const char pass : {kSunlit, kShaded}) {
    if (shadows) glUseProgram(pass == kShaded ? _shaded.id : _sunlit.id);
    // Neighbouring chunks of the pass share a draw.
    for (std::size_t i = 0; i < _staticChunks.size();) {
      if (_chunkPasses[i] != pass) {
        ++i;
        continue;
      }
      const std::uint32_t first = _staticChunks[i].firstIndex;
      std::uint32_t count = 0;
      for (; i < _staticChunks.size() && _chunkPasses[i] == pass; ++i)
        count += _staticChunks[i].indexCount;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) *
                                                   sizeof(std::uint32_t)));
    }
  }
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

void FarmRenderer::DrawSunDepth(const ShadowMap& map, const ShadowMap* base,
                                const std::vector<PixelRect>& copied,
                                const CastersByKind& casters, const glm::mat4& sunViewProjection) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  if (base)
    map.BeginDrawingOver(*base, copied);
  else
    map.BeginDrawing();
  glUseProgram(_depthProgram);
  glUniformMatrix4fv(_depthSunViewProjection, 1, GL_FALSE, glm::value_ptr(sunViewProjection));
  // Depth pushed back by the faces' slope: sloped roofs and the ground do not shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  for (std::size_t shape = 0; shape < casters.size(); ++shape)
    DrawInstances(shape, casters[shape]);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void FarmRenderer::DrawSunMap(const glm::mat4& sunViewProjection) {
  const bool sunMoved = sunViewProjection != _drawnSun;
  const bool stillChanged = _still.Sort(_casterKinds, _casterModels, sunMoved, _casterStill);
  for (auto& list : _stillCasters) list.clear();
  for (auto& list : _movingCasters) list.clear();
  // The i-th caster found is the next one of its kind.
  std::array<std::size_t, kMeshShapeCount> taken{};
  for (std::size_t i = 0; i < _casterKinds.size(); ++i) {
    const std::size_t kind = _casterKinds[i];
    const Instance& instance = _casters[kind][taken[kind]++];
    (_casterStill[i] ? _stillCasters : _movingCasters)[kind].push_back(instance);
  }
  if (stillChanged) {
    _holdsStill = _still.Held() > 0;
    if (_holdsStill) {
      DrawSunDepth(*_stillShadows, nullptr, {}, _stillCasters, sunViewProjection);
      ++_stillDrawings;
    }
  }
  _shown = 1 - _shown;
  WorkingMap& working = _shadows[_shown];
  _drawnSun = sunViewProjection;
  _drawnCasters = _casters;
  if (!_holdsStill) {
    DrawSunDepth(*working.map, nullptr, {}, _casters, sunViewProjection);
    working.stillDrawing = -1;
    return;
  }
  // From the still casters' map: all of it when this map was drawn from another drawing of it,
  // else only where moving casters were drawn over it then.
  const int size = working.map->size();
  const std::vector<PixelRect> copied = working.stillDrawing == _stillDrawings
                                            ? working.drawnOver.Runs()
                                            : std::vector<PixelRect>{{{0, 0}, {size, size}}};
  working.drawnOver.Clear();
  for (const auto& kind : _movingCasters)
    for (const Instance& instance : kind)
      working.drawnOver.Mark(TexelsOf(sunViewProjection * instance.model, size));
  DrawSunDepth(*working.map, _stillShadows.get(), copied, _movingCasters, sunViewProjection);
  working.stillDrawing = _stillDrawings;
}

void FarmRenderer::SetLitUniforms(const LitProgram& lit, const platform::CameraPose& view,
                                  const glm::mat4& viewProjection,
                                  const glm::mat4& sunViewProjection) {
  glUseProgram(lit.id);
  glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(lit.sunViewProjection, 1, GL_FALSE, glm::value_ptr(sunViewProjection));
  const glm::vec3 toSun = glm::normalize(_lighting.toSun);
  glUniform3fv(lit.light, 1, glm::value_ptr(toSun));
  glUniform3fv(lit.eye, 1, glm::value_ptr(view.position));
  const glm::vec3 sun = _lighting.sunColor * _lighting.sunIntensity;
  glUniform3fv(lit.sunColor, 1, glm::value_ptr(sun));
  glUniform3fv(lit.skyColor, 1, glm::value_ptr(_lighting.skyColor));
  glUniform3fv(lit.groundColor, 1, glm::value_ptr(_lighting.groundColor));
  glUniform3fv(lit.fogColor, 1, glm::value_ptr(_lighting.fogColor));
  glUniform2f(lit.fog, _lighting.fogStart, std::max(_lighting.fogEnd, _lighting.fogStart + 0.01f));
  glUniform1f(lit.shadowStrength, std::clamp(_lighting.shadowStrength, 0.0f, 1.0f));
}

std::optional<PixelRect> FarmRenderer::MarkShadowReach(const glm::mat4& viewProjection,
                                                       glm::ivec2 viewportPixels) {
  const std::vector<PixelRect> rects = ShadowReach(_reachOf, _lighting.toSun, kLowestGround,
                                                   viewProjection, viewportPixels, kReachCell);
  _reachCorners.clear();
  const glm::vec2 size(viewportPixels);
  std::optional<PixelRect> around;
  for (const PixelRect& r : rects) {
    around = around ? PixelRect{glm::min(around->min, r.min), glm::max(around->max, r.max)} : r;
    const glm::vec2 low = glm::vec2(r.min) / size * 2.0f - 1.0f;
    const glm::vec2 high = glm::vec2(r.max) / size * 2.0f - 1.0f;
    for (const glm::vec2 corner : {low, glm::vec2(high.x, low.y), high, low, high,
                                   glm::vec2(low.x, high.y)})
      _reachCorners.push_back(corner);
  }
  glStencilMask(0xFF);
  if (_reachCorners.empty()) return around;
  glUseProgram(_reachProgram);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glBindVertexArray(_reachArray);
  glBindBuffer(GL_ARRAY_BUFFER, _reachBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_reachCorners.size() * sizeof(glm::vec2)),
               _reachCorners.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_reachCorners.size()));
  glDisable(GL_STENCIL_TEST);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  return around;
}

void FarmRenderer::DrawFlat() {
  for (std::size_t i = 0; i < _flat.size();) {
    _run.clear();
    const std::size_t kind = _flat[i].kind;
    for (; i < _flat.size() && _flat[i].kind == kind; ++i) _run.push_back(_flat[i].instance);
    DrawInstances(kind, _run);
  }
}

void FarmRenderer::Draw(const std::vector<MeshDraw>& meshes, const platform::CameraPose& view,
                        glm::ivec2 viewportPixels) {
  const glm::vec3 clear = _lighting.clearColor;
  glViewport(0, 0, viewportPixels.x, viewportPixels.y);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if ((meshes.empty() && _staticChunks.empty()) || viewportPixels.x <= 0 || viewportPixels.y <= 0) return;

  const float aspect = static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y);
  const glm::mat4 viewProjection =
      platform::ProjectionMatrix(view, aspect) * platform::ViewMatrix(view);
  const glm::mat4 sunViewProjection = SunViewProjection(view, aspect, _lighting.toSun,
                                                        kShadowReach, kShadowHeight,
                                                        kShadowMapSize);
  const Frustum seen(viewProjection), sunSees(sunViewProjection);

  // Opaque shapes by kind, for each pass only those its view can see; translucent ones apart,
  // to go last from far to near.
  for (auto& list : _opaque) list.clear();
  for (auto& list : _casters) list.clear();
  _casterKinds.clear();
  _casterModels.clear();
  _reachOf.clear();
  _flat.clear();
  _translucent.clear();
  for (const MeshDraw& mesh : meshes) {
    if (mesh.color.a <= 0.0f || std::abs(glm::determinant(glm::mat3(mesh.model))) < 1e-12f)
      continue;
    const glm::vec3 centre(mesh.model[3]);
    const float radius = BoundingRadius(mesh.model);
    const bool inView = seen.Touches(centre, radius);
    if (mesh.color.a < 1.0f) {
      if (inView) _translucent.push_back(&mesh);
      continue;
    }
    const bool standsUp = StandsUp(mesh.shape, mesh.model);
    const bool casts = standsUp && sunSees.Touches(centre, radius);
    if (!inView && !casts) continue;
    const auto shape = static_cast<std::size_t>(mesh.shape);
    const std::size_t kind = shape < _opaque.size() ? shape : 0;
    const Instance instance = InstanceOf(mesh);
    if (inView) {
      if (standsUp)
        _opaque[kind].push_back(instance);
      else
        _flat.push_back({TopOf(mesh.shape, mesh.model), kind, instance});
    }
    if (casts) {
      _casters[kind].push_back(instance);
      _casterKinds.push_back(kind);
      _casterModels.push_back(&mesh.model);
      _reachOf.push_back({mesh.model});
    }
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // The sun's map is drawn again only when what it shows changed: a still farm keeps its map.
  const bool sunSeesTheSame = sunViewProjection == _drawnSun && _casters == _drawnCasters;
  if (_lighting.shadowStrength > 0.0f && !sunSeesTheSame) DrawSunMap(sunViewProjection);
  glViewport(0, 0, viewportPixels.x, viewportPixels.y);

  const bool shadows = _lighting.shadowStrength > 0.0f;
  if (shadows) {
    _shadows[_shown].map->BindTexture(0);
    SetLitUniforms(_sunlit, view, viewProjection, sunViewProjection);
    _shadowBoxes.clear();
    for (const ShadowCaster& caster : _reachOf)
      if (const auto box = ShadowBoxOf(caster, _lighting.toSun, kLowestGround))
        _shadowBoxes.push_back(*box);
  }
  const LitProgram& lit = shadows ? _shaded : _sunlit;
  SetLitUniforms(lit, view, viewProjection, sunViewProjection);
  // What stands up first, then what lies flat from the highest down to the ground: a pixel
  // hidden behind what is drawn already fails the depth test before it is shaded, and most
  // of the screen is ground under roads, paths and buildings.
  for (std::size_t shape = 0; shape < _opaque.size(); ++shape) DrawInstances(shape, _opaque[shape]);
  StartShading();
  DrawStatic(viewProjection, shadows);
  glUseProgram(lit.id);
  StartShading();
  std::stable_sort(_flat.begin(), _flat.end(),
                   [](const FlatShape& a, const FlatShape& b) { return a.top > b.top; });
  if (shadows && HasStencil()) {
    // The ground looks the sun's map up only where a shadow can fall on it, and elsewhere is
    // drawn again without: each of its pixels passes the stencil of just one of the two.
    const std::optional<PixelRect> marked = MarkShadowReach(viewProjection, viewportPixels);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0x00);
    if (marked) {
      // Held to the rectangle around the marks: a software GL pays for every pixel a shape
      // covers, even one the stencil then turns away.
      glUseProgram(_shaded.id);
      glStencilFunc(GL_EQUAL, 1, 0xFF);
      glEnable(GL_SCISSOR_TEST);
      glScissor(marked->min.x, marked->min.y, marked->max.x - marked->min.x,
                marked->max.y - marked->min.y);
      DrawFlat();
      glDisable(GL_SCISSOR_TEST);
    }
    glUseProgram(_sunlit.id);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    DrawFlat();
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glUseProgram(lit.id);
  } else {
    DrawFlat();
  }
  StartShading();

  if (!_translucent.empty()) {
    auto distance = [&view](const MeshDraw* m) {
      return glm::length(glm::vec3(m->model[3]) - view.position);
    };
    std::stable_sort(
        _translucent.begin(), _translucent.end(),
        [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // One draw per kind, far to near within it: see-through things (ghosts, markers) seldom
    // stand behind one another, and a draw per change of kind costs far more.
    for (std::size_t shape = 0; shape < _meshes.size(); ++shape) {
      _run.clear();
      for (const MeshDraw* mesh : _translucent)
        if (static_cast<std::size_t>(mesh->shape) == shape) _run.push_back(InstanceOf(*mesh));
      DrawInstances(shape, _run);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_DEPTH_TEST);
}

