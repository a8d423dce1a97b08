#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/render/dirty_cells.h"
#include "app/window/draw_list.h"
#include "app/window/lighting.h"
#include "app/render/shadow_reach.h"
#include "app/render/shape_meshes.h"
#include "app/window/static_batch.h"
#include "app/render/still_casters.h"
#include "platform/core/result.h"
#include "platform/view/camera.h"

// Draws the farm's shapes with OpenGL 3.3 core: flat colours under a sun that casts soft
// shadows (a depth map drawn from the sun over what the view shows), a sky and ground ambient,
// and a haze with distance into which the frame is cleared. The opaque shapes of one kind share
// one instanced draw in each pass. Needs a current GL context for its whole life.
class ShadowMap;

class FarmRenderer {
 public:
  // Fails (a shader that does not build) with the GL's message.
  static platform::Result<std::unique_ptr<FarmRenderer>> Create();
  ~FarmRenderer();
  FarmRenderer(const FarmRenderer&) = delete;
  FarmRenderer& operator=(const FarmRenderer&) = delete;

  // The light of the frames drawn from now on.
  void SetLighting(const Lighting& lighting) { _lighting = lighting; }

  // Shapes that stay where they are in every frame drawn from now on, until replaced; they
  // cast no shadow of the sun's map (scenery brings its own shade on the ground).
  void SetStaticShapes(const StaticBatch& batch);

  // Clears the bound framebuffer's viewport and draws the shapes as the view sees them, and the
  // static ones; translucent ones last, far to near.
  void Draw(const std::vector<MeshDraw>& meshes, const platform::CameraPose& view,
            glm::ivec2 viewportPixels);

 private:
  FarmRenderer() = default;
  struct GpuMesh {
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::mat3 normalMatrix;  // the model's inverse transpose, for normals under any scale
    bool operator==(const Instance&) const = default;
  };
  static Instance InstanceOf(const MeshDraw& mesh);
  // The lit program and where its uniforms are: with shadows, or for what is all in the sun.
  struct LitProgram {
    unsigned id = 0;
    int viewProjection = -1, sunViewProjection = -1, light = -1, eye = -1;
    int sunColor = -1, skyColor = -1, groundColor = -1, fogColor = -1, fog = -1;
    int shadowStrength = -1;
  };
  static platform::Result<LitProgram> LinkLit(const char* vertexMain, const char* fragmentSource,
                                              const std::string& what);
  // Draws instances of one shape from the instance buffer.
  void DrawInstances(std::size_t shape, const std::vector<Instance>& instances);
  using CastersByKind = std::array<std::vector<Instance>, kMeshShapeCount>;
  // The casters' depth as the sun sees them, into a map cleared first or starting from the
  // depth of `base`; the framebuffer bound before is bound again after.
  void DrawSunDepth(const ShadowMap& map, const ShadowMap* base,
                    const std::vector<PixelRect>& copied, const CastersByKind& casters,
                    const glm::mat4& sunViewProjection);
  // Draws the sun's map anew: the casters that stand still into a map of their own when they
  // changed, and the working map from that with the moving ones over it.
  void DrawSunMap(const glm::mat4& sunViewProjection);
  // Puts a lit program in use with the frame's view and light.
  void SetLitUniforms(const LitProgram& lit, const platform::CameraPose& view,
                      const glm::mat4& viewProjection, const glm::mat4& sunViewProjection);
  // Sets the stencil to 1 where the casters' shadows can fall on the screen; the rectangle
  // around what it marked, if anything.
  std::optional<PixelRect> MarkShadowReach(const glm::mat4& viewProjection,
                                           glm::ivec2 viewportPixels);
  // The opaque shapes that lie flat, from the highest down, in the program in use.
  void DrawFlat();
  // The static chunks the view sees: with shadows, those a shadow can reach in the program
  // with the sun's map and the rest in the sunlit one (both set up for the frame already),
  // else in the program in use.
  void DrawStatic(const glm::mat4& viewProjection, bool shadows);
  // Whether a chunk of the static shapes meets the space some caster's shadow can fill.
  bool InShadowReach(const BatchChunk& chunk) const;

  Lighting _lighting = FarmLighting();
  // The sun's map in turns: the one drawn in a frame is not the one the last frame still reads,
  // so that a software GL need not wait for the last frame's shading before drawing it.
  struct WorkingMap {
    std::unique_ptr<ShadowMap> map;
    // Drawn from this drawing of the still casters' map (none: from a cleared map), with the
    // moving casters over these cells of it.
    int stillDrawing = -1;
    DirtyCells drawnOver{1, 1};
  };
  std::array<WorkingMap, 2> _shadows;
  std::size_t _shown = 0;  // the one drawn last
  // The depth of the casters that stand still, which the sun's map starts from, if any; how
  // many times it was drawn.
  std::unique_ptr<ShadowMap> _stillShadows;
  bool _holdsStill = false;
  int _stillDrawings = 0;
  LitProgram _shaded, _sunlit;
  unsigned _depthProgram = 0, _reachProgram = 0;
  int _depthSunViewProjection = -1;
  unsigned _reachArray = 0, _reachBuffer = 0;
  unsigned _instanceBuffer = 0;
  std::array<GpuMesh, kMeshShapeCount> _meshes{};
  // Kept between frames for their capacity: what the view sees, what the sun sees.
  CastersByKind _opaque, _casters;
  // Opaque shapes that lie flat on the ground, drawn after the rest from the highest down.
  struct FlatShape {
    float top;
    std::size_t kind;
    Instance instance;
  };
  std::vector<FlatShape> _flat;
  std::vector<const MeshDraw*> _translucent;
  // What the sun's map was last drawn with.
  glm::mat4 _drawnSun{0.0f};
  std::array<std::vector<Instance>, kMeshShapeCount> _drawnCasters;
  StillCasters _still;
  std::vector<std::size_t> _casterKinds;  // every caster of the frame, in the order found
  std::vector<const glm::mat4*> _casterModels;
  std::vector<char> _casterStill;
  CastersByKind _stillCasters, _movingCasters;
  std::vector<Instance> _run;
  // The spheres around what the sun's map shows, and the corners of where their shadows reach.
  std::vector<ShadowCaster> _reachOf;
  std::vector<ShadowBox> _shadowBoxes;  // the space each of them can shade, when bounded
  std::vector<glm::vec2> _reachCorners;
  GpuMesh _static;
  std::vector<BatchChunk> _staticChunks;
  std::vector<char> _chunkPasses;  // how each chunk is drawn in this frame
};
