#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

// A box standing on the ground that agents walk around: centre (y ignored), extent along its own
// x and z axes, and turn about the vertical axis in degrees (the transform's yaw).
struct NavFootprint {
  glm::vec3 center{0.0f};
  glm::vec2 size{1.0f};
  float yawDegrees = 0.0f;

  // The four corners on the ground, in order around the box.
  std::vector<glm::vec2> Corners() const;
};

// What a navigation mesh is built from: walkable ground at y = 0 made of convex polygons on the
// x-z plane (x, z), minus the blocked footprints, shrunk by the agent radius so that an agent's
// centre anywhere on the mesh keeps its body off every footprint and on the ground.
struct NavMeshDescription {
  std::vector<std::vector<glm::vec2>> ground;
  std::vector<NavFootprint> blocked;
  float agentRadius = 0.4f;
  float agentHeight = 2.0f;
  // The voxel size: finer follows footprints closer and builds slower (a 40 x 60 m farm takes
  // about 20, 35 and 80-140 ms at 0.2, 0.15 and 0.1 m on a loaded 15-core machine).
  float cellSize = 0.15f;

  void AddGroundRectangle(const glm::vec2& min, const glm::vec2& max);
  void AddBlocked(const glm::vec3& center, const glm::vec2& size, float yawDegrees = 0.0f);
};

// A route over the mesh as straight segments: the start, every corner, the end. When the goal
// cannot be reached the route ends at the reachable point nearest to it and `complete` is false.
struct NavPath {
  std::vector<glm::vec3> corners;
  bool complete = false;

  bool IsEmpty() const { return corners.empty(); }
  float Length() const;
};

// Where a straight walk over the mesh stops. `hit` is false when the walk reaches its end.
struct NavRaycastHit {
  bool hit = false;
  glm::vec3 position{0.0f};  // the end, or the last point on the mesh before the edge
  glm::vec3 normal{0.0f};    // the edge's normal, pointing back at the walker; zero when no hit
  float distance = 0.0f;     // from the start to `position`, over the ground
};

class NavMesh;

// A mesh, or the reason there is none.
struct NavMeshBuildResult {
  std::unique_ptr<NavMesh> mesh;
  std::string error;

  bool IsOk() const { return mesh != nullptr; }
};

// Detour's polygon reference (32-bit in the installed build).
using NavPolyRef = std::uint32_t;

// A navigation mesh built by Recast from a description, with Detour's queries over it. One tile:
// the farm is small enough that a rebuild of the whole mesh is the update strategy.
class NavMesh {
 public:
  // Validates the description and runs the Recast pipeline. Never throws for bad input.
  static NavMeshBuildResult Build(const NavMeshDescription& description);

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshDescription& Description() const { return _description; }
  int PolygonCount() const;
  double BuildMilliseconds() const { return _buildMilliseconds; }

  // The point of the mesh nearest to `point` within the box of those half extents around it.
  std::optional<glm::vec3> NearestPoint(const glm::vec3& point, const glm::vec3& halfExtents) const;
  // Start and end are first moved onto the mesh within the half extents; an empty path when
  // either has no mesh near it.
  NavPath FindPath(const glm::vec3& from, const glm::vec3& to, const glm::vec3& halfExtents) const;
  // Walks straight from `from` (moved onto the mesh first) towards `to`, stopping at the mesh's
  // edge. A start with no mesh near it is a hit at the start.
  NavRaycastHit Raycast(const glm::vec3& from, const glm::vec3& to,
                        const glm::vec3& halfExtents) const;
  // Whether the point lies over the mesh or within 1 cm of its edge (and within half a metre
  // vertically).
  bool IsWalkable(const glm::vec3& point) const;

  // Lower level, for the crowd.
  struct Location {
    NavPolyRef polygon = 0;
    glm::vec3 position{0.0f};
  };
  std::optional<Location> Locate(const glm::vec3& point, const glm::vec3& halfExtents) const;
  // A polygon near a point being located: a bound below its distance, and its place in the
  // order the mesh gave it.
  struct NearCandidate {
    float boundsDistance = 0.0f;
    int order = 0;
    NavPolyRef polygon = 0;
    float climb = 0.0f;  // its tile's climbing height
  };
  // Whether a walk between the two polygons exists at all (same connected piece of mesh).
  bool Connected(NavPolyRef a, NavPolyRef b) const;
  // Length of the straight route from `from` to `to` through a corridor of polygons.
  float CorridorLength(const glm::vec3& from, const glm::vec3& to, const NavPolyRef* polygons,
                       int count) const;
  dtNavMesh& DetourMesh() const { return *_mesh; }
  const dtQueryFilter& Filter() const { return *_filter; }

 private:
  NavMesh() = default;
  void LabelIslands();
  // Detour's nearest polygon within the box (the point not yet checked to lie in it); with
  // `onlyStandingOver`, only one at distance 0.
  std::optional<Location> NearestIn(const glm::vec3& point, const glm::vec3& halfExtents,
                                    bool onlyStandingOver) const;
  int IndexOf(NavPolyRef polygon) const;

  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };
  NavMeshDescription _description;
  std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
  std::unique_ptr<dtQueryFilter> _filter;
  std::vector<int> _islandOfPolygon;
  double _buildMilliseconds = 0.0;
  NavPath PathBetween(const glm::vec3& from, const glm::vec3& to,
                      const glm::vec3& halfExtents) const;

  // The last path asked for and its end as located: a walker asks for a path to the same place
  // every frame, often from where it stood the frame before, and the mesh never changes once
  // built.
  struct LocatedGoal {
    glm::vec3 point{0.0f}, halfExtents{0.0f};
    std::optional<Location> location;
  };
  mutable std::optional<LocatedGoal> _lastGoal;
  struct FoundPath {
    glm::vec3 from{0.0f}, to{0.0f}, halfExtents{0.0f};
    NavPath path;
  };
  mutable std::optional<FoundPath> _lastPath;
  // Kept between calls so that locating allocates nothing once warm.
  mutable std::vector<NearCandidate> _near;
};

}  // namespace platform
