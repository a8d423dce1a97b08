/*
 * Turns flat ground polygons and rotated footprints into a Detour navigation mesh and answers
 * location, path and ray queries on it. Build checks the description, takes it through Recast's
 * stages from voxels to polygons, packs these into a single tile and numbers its connected pieces.
 * Path and ray queries first snap their points to polygons with Locate, then let Detour search
 * from there. Const queries still write shared state (the candidate list, the last goal, the last
 * path and Detour's own search nodes), so one mesh must not be queried from two threads at once.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/log.h"

namespace platform {
namespace {

// Detour can be built with 32-bit or 64-bit polygon references. CorridorLength hands its
// NavPolyRef array straight to Detour, which works only while the two types are the same.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "NavPolyRef must match Detour's dtPolyRef");

// The ground is flat: heights only need to tell the ground from nothing.
constexpr float kCellHeight = 0.1f;
// The ground at y = 0 falls just under a cell's top, so the mesh lies 1 mm above it (at a cell
// boundary rounding would put it a whole cell up or down).
constexpr float kGroundBelow = -0.999f;
// Top of the voxel volume, and with kGroundBelow the band of heights in which footprints are cut.
// Ground at y = 0 lies 0.999 / 0.1 = 9.99 cells above the bottom; its top rounds up to 10 cells,
// which is y = 0.001.
constexpr float kGroundAbove = 1.0f;
// In metres: 3 cells of height for Recast. Detour stores it in the tile, where NearestIn reads it
// back as the height difference that costs nothing.
constexpr float kStepHeight = 0.3f;
// Voxel grids larger than this are refused rather than allocated (a wrong unit or cell size).
constexpr long long kMaxCells = 25'000'000;
// Pieces of mesh smaller than this are dropped; regions smaller than the second are merged.
constexpr float kMinIslandArea = 0.5f;    // m²
constexpr float kMergeRegionArea = 4.0f;  // m²
constexpr float kMaxContourError = 1.3f;  // voxels
constexpr float kMaxEdgeLength = 12.0f;   // m
// Size of Detour's node pool. A search that uses it up ends with a path that goes only part of the
// way.
constexpr int kQueryNodes = 2048;
// Room for one path's polygons in stack arrays. A longer route is cut off before the goal's
// polygon, and PathBetween then reports it as not complete.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
// Build puts this flag on walkable polygons and the query filter asks for it; a polygon whose
// flags are 0 is skipped by queries.
constexpr unsigned short kWalkableFlag = 1;
constexpr float kOnEdge = 0.01f;  // m

// Makes a Recast free function part of the pointer's type, so that the early returns in Build
// release whatever the stages have allocated so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr =
    std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield,
                                   RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Keeps Recast's error messages so that a failed stage can say why.
class RecastContext : public rcContext {
 public:
  // Logging has to be on for doLog to be called at all; the timers, which the same argument
  // switches on, are not used.
  RecastContext() : rcContext(true) { enableTimer(false); }
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(message, static_cast<std::size_t>(length));
  }
};

bool Finite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Twice the signed area of the triangle o, a, b: positive when o to a to b turns
// counter-clockwise, 0 when the three are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Fail(const std::string& problem) { return "navigation mesh: " + problem; }

// An empty string when the description can be built.
std::string Validate(const NavMeshDescription& d) {
  // Finiteness is tested apart from the sign because a NaN compares false with `<= 0` and would
  // pass that test alone.
  if (!std::isfinite(d.cellSize) || d.cellSize <= 0.0f)
    return Fail("cellSize must be a positive number of metres, found " + Number(d.cellSize));
  if (!std::isfinite(d.agentRadius) || d.agentRadius < 0.0f)
    return Fail("agentRadius must be zero or more metres, found " + Number(d.agentRadius));
  if (!std::isfinite(d.agentHeight) || d.agentHeight <= 0.0f)
    return Fail("agentHeight must be a positive number of metres, found " + Number(d.agentHeight));
  if (d.ground.empty()) return Fail("no walkable ground: the description has no ground polygon");
  for (std::size_t i = 0; i < d.ground.size(); ++i) {
    const auto& polygon = d.ground[i];
    const std::string where = "ground polygon " + std::to_string(i) + ": ";
    if (polygon.size() < 3)
      return Fail(where + "needs at least 3 points, has " + std::to_string(polygon.size()));
    if (!std::all_of(polygon.begin(), polygon.end(), [](const glm::vec2& p) { return Finite(p); }))
      return Fail(where + "has a point that is not a finite number");
    // Looks at the turn at each corner: left turns and right turns in one polygon mean it is not
    // convex. Either winding is accepted, and turns within 1e-6 of straight count as neither, so
    // extra points along an edge do no harm.
    bool clockwise = false, counterClockwise = false;
    double area = 0.0;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
      const float turn = Cross(polygon[k], polygon[(k + 1) % n], polygon[(k + 2) % n]);
      if (turn > 1e-6f) counterClockwise = true;
      if (turn < -1e-6f) clockwise = true;
      // The fan from point 0 adds up to twice the area: a 1 x 1 square gives 0 + 1 + 1 + 0 = 2.
      area += Cross(polygon[0], polygon[k], polygon[(k + 1) % n]);
    }
    if (clockwise && counterClockwise) return Fail(where + "is not convex");
    if (std::abs(area) < 1e-6) return Fail(where + "has no area");
  }
  for (std::size_t i = 0; i < d.blocked.size(); ++i) {
    const NavFootprint& f = d.blocked[i];
    const std::string where = "blocked footprint " + std::to_string(i) + ": ";
    if (!Finite(f.center) || !Finite(f.size) || !std::isfinite(f.yawDegrees))
      return Fail(where + "has a value that is not a finite number");
    if (f.size.x < 0.0f || f.size.y < 0.0f)
      return Fail(where + "has a negative size (" + Number(f.size.x) + " x " + Number(f.size.y) +
                  ")");
  }
  return {};
}

}  // namespace

// The corners go round the rectangle in order, as Recast's convex area marking needs. The second
// component of `size` runs along world z. With a yaw of 90 degrees, a size of 4 x 2 has its local
// corner (-2, -1) turned to x = -1, z = 2, so the footprint spans 2 m in x and 4 m in z.
std::vector<glm::vec2> NavFootprint::Corners() const {
  const glm::quat turn = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec2 half = size * 0.5f;
  const glm::vec2 local[4] = {
      {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  std::vector<glm::vec2> corners;
  for (const glm::vec2& l : local) {
    const glm::vec3 world = turn * glm::vec3(l.x, 0.0f, l.y);
    corners.emplace_back(center.x + world.x, center.z + world.z);
  }
  return corners;
}

// The y of `min` and `max` is world z. The four points go round the rectangle, so they form a
// convex polygon.
void NavMeshDescription::AddGroundRectangle(const glm::vec2& min, const glm::vec2& max) {
  ground.push_back({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}});
}

void NavMeshDescription::AddBlocked(const glm::vec3& center, const glm::vec2& size,
                                    float yawDegrees) {
  blocked.push_back({center, size, yawDegrees});
}

float NavPath::Length() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// Defaulted here, where the Detour headers are included, so that the members' destructors see
// complete types.
NavMesh::~NavMesh() = default;

// A failure returns early with `error` set; `mesh` is filled only at the very end, once loading,
// queries and island labels are ready. The order of the Recast stages is fixed, as each reads what
// the one before it produced.
NavMeshBuildResult NavMesh::Build(const NavMeshDescription& d) {
  const auto started = std::chrono::steady_clock::now();
  NavMeshBuildResult result;
  if (std::string problem = Validate(d); !problem.empty()) {
    result.error = std::move(problem);
    return result;
  }

  std::vector<float> vertices;
  std::vector<int> triangles;
  float bmin[3] = {FLT_MAX, kGroundBelow, FLT_MAX};
  float bmax[3] = {-FLT_MAX, kGroundAbove, -FLT_MAX};
  for (const auto& polygon : d.ground) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (const glm::vec2& p : polygon) {
      vertices.insert(vertices.end(), {p.x, 0.0f, p.y});
      bmin[0] = std::min(bmin[0], p.x);
      bmin[2] = std::min(bmin[2], p.y);
      bmax[0] = std::max(bmax[0], p.x);
      bmax[2] = std::max(bmax[2], p.y);
    }
    // Splits the polygon into a fan around its first point, which is right only for the convex
    // shapes Validate lets through. Four points starting at vertex 4 give the triangles (4, 5, 6)
    // and (4, 6, 7).
    for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
      triangles.insert(triangles.end(), {first, first + k, first + k + 1});
  }
  const float cs = d.cellSize;
  // A margin of cells around the ground, so that its outer edge erodes like any other.
  for (int axis : {0, 2}) {
    bmin[axis] -= 2.0f * cs;
    bmax[axis] += 2.0f * cs;
  }
  // Counted in double and compared with the limit before the casts to int, so a huge ground or
  // tiny cell cannot overflow them. Ground 10 m wide at a cell of 0.5 m is 12 m with its margins,
  // or 24 cells.
  const double cellsX = std::ceil((bmax[0] - bmin[0]) / cs);
  const double cellsZ = std::ceil((bmax[2] - bmin[2]) / cs);
  if (cellsX * cellsZ > static_cast<double>(kMaxCells)) {
    result.error =
        Fail("the ground (" + Number(bmax[0] - bmin[0]) + " x " + Number(bmax[2] - bmin[2]) +
             " m) at a cell size of " + Number(cs) + " m needs " + Number(cellsX * cellsZ) +
             " cells, more than " + Number(static_cast<double>(kMaxCells)) + ": raise cellSize");
    return result;
  }
  const int width = static_cast<int>(cellsX);
  const int height = static_cast<int>(cellsZ);
  // Height and radius round up and climb rounds down, so voxel rounding never gives the agent more
  // room than it asked for. A radius of 0.5 m at a cell of 0.2 m is 2.5 cells and becomes 3, which
  // keeps agents 0.6 m from edges.
  const int walkableHeight = static_cast<int>(std::ceil(d.agentHeight / kCellHeight));
  const int walkableClimb = static_cast<int>(std::floor(kStepHeight / kCellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(d.agentRadius / cs));

  RecastContext ctx;
  // Moves `result` out, so a caller must return the value at once and not touch `result` again.
  auto stageFailed = [&](const char* stage) {
    result.error =
        Fail(std::string(stage) + " failed" + (ctx.errors.empty() ? "" : ": " + ctx.errors));
    return std::move(result);
  };

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, kCellHeight))
    return stageFailed("creating the voxel grid");
  // Triangles are marked walkable outright instead of by their slope, which is why the winding of
  // a ground polygon does not matter.
  const std::vector<unsigned char> areas(triangles.size() / 3, RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, vertices.data(), static_cast<int>(vertices.size() / 3),
                            triangles.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                            walkableClimb))
    return stageFailed("rasterising the ground");
  // Only the clearance filter: the ground is flat, so there are no ledges or steps to filter, and
  // the outer edge is kept off by erosion like any other.
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

  CompactPtr compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *compact))
    return stageFailed("compacting the voxel grid");
  // Later stages read only the compact form. That one has to live on until the detail mesh is
  // built, which samples its heights.
  solid.reset();
  // Footprints are cut out before erosion, so that erosion keeps agents a radius away from them.
  for (const NavFootprint& footprint : d.blocked) {
    std::vector<float> corners;
    for (const glm::vec2& c : footprint.Corners()) corners.insert(corners.end(), {c.x, 0.0f, c.y});
    rcMarkConvexPolyArea(&ctx, corners.data(), 4, kGroundBelow, kGroundAbove, RC_NULL_AREA,
                         *compact);
  }
  if (!rcErodeWalkableArea(&ctx, walkableRadius, *compact))
    return stageFailed("eroding by the agent radius");
  if (!rcBuildDistanceField(&ctx, *compact)) return stageFailed("building the distance field");
  // Recast wants areas in cells, so square metres are divided by the area of one cell: at 0.2 m,
  // 0.5 / 0.04 = 12.5 rounds up to 13 cells.
  const int minIsland = static_cast<int>(std::ceil(kMinIslandArea / (cs * cs)));
  const int mergeArea = static_cast<int>(std::ceil(kMergeRegionArea / (cs * cs)));
  if (!rcBuildRegions(&ctx, *compact, 0, minIsland, mergeArea))
    return stageFailed("building regions");

  ContoursPtr contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, kMaxContourError, static_cast<int>(kMaxEdgeLength / cs),
                       *contours, RC_CONTOUR_TESS_WALL_EDGES))
    return stageFailed("tracing contours");
  PolyMeshPtr polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *polys))
    return stageFailed("building polygons");
  // Recast counts an empty mesh as success, so the case of nothing left after cutting and erosion
  // needs its own test and message.
  if (polys->npolys == 0 || polys->nverts == 0) {
    result.error = Fail(
        "no walkable area is left once the footprints are cut out and the ground is shrunk by "
        "the agent radius (" +
        Number(d.agentRadius) + " m)");
    return result;
  }
  DetailPtr detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cs * 6.0f, kCellHeight, *detail))
    return stageFailed("building the detail mesh");
  compact.reset();
  contours.reset();

  // Vertex indices in a Detour tile are 16 bits wide. Testing here gives a message with a remedy,
  // where dtCreateNavMeshData would merely return false.
  if (polys->nverts >= 0xffff) {
    result.error = Fail("the mesh has " + std::to_string(polys->nverts) +
                        " vertices, more than one tile holds: raise cellSize");
    return result;
  }
  // Recast leaves the flags for its caller to fill in; without this loop the filter would turn
  // down the whole mesh.
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in metres, unlike the cell counts given to Recast above.
  params.walkableHeight = d.agentHeight;
  params.walkableRadius = d.agentRadius;
  params.walkableClimb = kStepHeight;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cs;
  params.ch = kCellHeight;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    result.error = Fail("Detour could not pack the mesh (" + std::to_string(polys->npolys) +
                        " polygons, " + std::to_string(polys->nverts) + " vertices)");
    return result;
  }

  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->_description = d;
  mesh->_mesh.reset(dtAllocNavMesh());
  // DT_TILE_FREE_DATA hands `data` to the mesh when init succeeds, and it is then freed along with
  // the tile. Until that point the buffer belongs to this function.
  if (!mesh->_mesh || dtStatusFailed(mesh->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh did not take ownership
    result.error = Fail("Detour could not load the built mesh");
    return result;
  }
  // The query keeps a plain pointer to the mesh, so the mesh must outlive it.
  mesh->_query.reset(dtAllocNavMeshQuery());
  if (!mesh->_query || dtStatusFailed(mesh->_query->init(mesh->_mesh.get(), kQueryNodes))) {
    result.error = Fail("Detour could not set up queries on the mesh");
    return result;
  }
  mesh->_filter = std::make_unique<dtQueryFilter>();
  mesh->_filter->setIncludeFlags(kWalkableFlag);
  // Has to follow the loading: Detour creates the links between polygons when it adds the tile.
  mesh->LabelIslands();
  mesh->_buildMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char milliseconds[32];
  std::snprintf(milliseconds, sizeof milliseconds, "%.1f", mesh->_buildMilliseconds);
  LogInfo("navigation mesh built in " + std::string(milliseconds) +
          " ms: " + std::to_string(polys->npolys) + " polygons, " +
          std::to_string(d.blocked.size()) + " footprints, cell " + Number(cs) + " m");
  result.mesh = std::move(mesh);
  return result;
}

int NavMesh::PolygonCount() const {
  // The cast selects the const overload of getTile, the one that Detour makes public. Build loads
  // a single tile, so index 0 covers the whole mesh.
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

// Gives -1 for a null reference, one the mesh does not recognise, or one outside the island table,
// so callers can test the sign before indexing.
int NavMesh::IndexOf(NavPolyRef polygon) const {
  if (!polygon || !_mesh->isValidPolyRef(polygon)) return -1;
  const unsigned int index = _mesh->decodePolyIdPoly(polygon);
  return index < _islandOfPolygon.size() ? static_cast<int>(index) : -1;
}

// Numbers each connected piece of the mesh, so that reachability is a comparison.
void NavMesh::LabelIslands() {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
  const int count = tile->header->polyCount;
  _islandOfPolygon.assign(static_cast<std::size_t>(count), -1);
  std::vector<int> pending;
  int island = 0;
  // Flood fill with a stack of its own, so a large mesh cannot exhaust the call stack. A polygon
  // is labelled when it is pushed, not when popped, and so enters the stack once. With links 0-1,
  // 1-2 and 3-4, the seeds are 0 and 3 and the labels come out as 0, 0, 0, 1, 1.
  for (int seed = 0; seed < count; ++seed) {
    if (_islandOfPolygon[seed] >= 0) continue;
    _islandOfPolygon[seed] = island;
    pending.push_back(seed);
    while (!pending.empty()) {
      const int current = pending.back();
      pending.pop_back();
      for (unsigned int k = tile->polys[current].firstLink; k != DT_NULL_LINK;
           k = tile->links[k].next) {
        const unsigned int next = _mesh->decodePolyIdPoly(tile->links[k].ref);
        if (next < _islandOfPolygon.size() && _islandOfPolygon[next] < 0) {
          _islandOfPolygon[next] = island;
          pending.push_back(static_cast<int>(next));
        }
      }
    }
    ++island;
  }
}

// An invalid reference is connected to nothing, not even to itself.
bool NavMesh::Connected(NavPolyRef a, NavPolyRef b) const {
  const int ia = IndexOf(a), ib = IndexOf(b);
  return ia >= 0 && ib >= 0 && _islandOfPolygon[ia] == _islandOfPolygon[ib];
}

namespace {

// Gathers the polygons that a query box touches, in Detour's order, each with a bound below its
// distance from the box's centre: the distance of its corners' box across the ground (heights
// left out).
class PolygonsNear final : public dtPolyQuery {
 public:
  PolygonsNear(const float* center, std::vector<NavMesh::NearCandidate>& found)
      : _center(center), _found(found) {}

  // Detour may deliver the polygons in several batches. Taking the order from the size of the
  // list, not from `i`, keeps it running on across them, which the tie-breaking in NearestIn
  // relies on.
  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i)
      _found.push_back({BoundsDistanceSquared(*tile, *polys[i]), static_cast<int>(_found.size()),
                        refs[i], tile->header->walkableClimb});
  }

 private:
  float BoundsDistanceSquared(const dtMeshTile& tile, const dtPoly& poly) const {
    // The surface's detail may stray from the corners' box by rounding.
    constexpr float kMargin = 0.01f;
    float minX = FLT_MAX, maxX = -FLT_MAX, minZ = FLT_MAX, maxZ = -FLT_MAX;
    for (int k = 0; k < poly.vertCount; ++k) {
      const float* v = &tile.verts[poly.verts[k] * 3];
      minX = std::min(minX, v[0]);
      maxX = std::max(maxX, v[0]);
      minZ = std::min(minZ, v[2]);
      maxZ = std::max(maxZ, v[2]);
    }
    // At most one of the first two terms is positive; inside the box both are negative and 0 wins.
    // For a box from 2 to 5 and a centre at 1, outX is 2 - 0.01 - 1 = 0.99. The bound must not
    // exceed the true distance, or NearestIn would stop before reaching the winner.
    const float outX = std::max({minX - kMargin - _center[0], _center[0] - maxX - kMargin, 0.0f});
    const float outZ = std::max({minZ - kMargin - _center[2], _center[2] - maxZ - kMargin, 0.0f});
    return outX * outX + outZ * outZ;
  }

  const float* _center;
  std::vector<NavMesh::NearCandidate>& _found;
};

}  // namespace

std::optional<NavMesh::Location> NavMesh::Locate(const glm::vec3& point,
                                                 const glm::vec3& halfExtents) const {
  if (!Finite(point) || !Finite(halfExtents)) return std::nullopt;
  // The polygon Detour's findNearestPoly picks: the least distance (standing over a polygon
  // within climbing height counts as 0), the first found of equals.
  //
  // A polygon the point stands over touches any box around the point, and a box inside another
  // meets the polygons in the same order, only fewer of them: when a narrow box finds one at
  // distance 0, the first of those is the answer of the whole box. A walker on the mesh is
  // placed by the narrow box alone.
  constexpr float kNarrow = 0.05f;  // m
  // Only the horizontal extents shrink: (2, 4, 2) becomes (0.05, 4, 0.05), so a point high above
  // the mesh is still matched with the ground under it.
  const glm::vec3 narrow(std::min(halfExtents.x, kNarrow), halfExtents.y,
                         std::min(halfExtents.z, kNarrow));
  std::optional<Location> location = NearestIn(point, narrow, true);
  if (!location && narrow != halfExtents) location = NearestIn(point, halfExtents, false);
  if (!location) return std::nullopt;
  // Detour picks among polygons whose bounds touch the box; the point itself must lie in it.
  const glm::vec3 offset = glm::abs(location->position - point);
  // Tested per axis, since the extents describe a box and not a sphere.
  if (offset.x > halfExtents.x || offset.y > halfExtents.y || offset.z > halfExtents.z)
    return std::nullopt;
  return location;
}

std::optional<NavMesh::Location> NavMesh::NearestIn(const glm::vec3& point,
                                                    const glm::vec3& halfExtents,
                                                    bool onlyStandingOver) const {
  // The list is a member so that its memory is reused from call to call; its contents mean nothing
  // once this method returns.
  _near.clear();
  PolygonsNear gather(&point.x, _near);
  if (dtStatusFailed(_query->queryPolygons(&point.x, &halfExtents.x, _filter.get(), &gather)))
    return std::nullopt;
  // Nearest bounds first; the full test stops where the bounds alone are too far to win or tie.
  std::sort(_near.begin(), _near.end(), [](const NearCandidate& a, const NearCandidate& b) {
    return a.boundsDistance < b.boundsDistance ||
           (a.boundsDistance == b.boundsDistance && a.order < b.order);
  });
  Location location;
  float best = FLT_MAX;
  int bestOrder = 0;
  for (const NearCandidate& candidate : _near) {
    // The comparison is strict because a polygon with an equal bound may still tie and win by
    // coming earlier. With a best of 0.25 from order 3, a bound of 0.25 at order 1 is still
    // measured, the same bound at order 5 is skipped, and a bound of 0.3 ends the loop.
    if (candidate.boundsDistance > best) break;
    if (candidate.boundsDistance == best && candidate.order > bestOrder) continue;
    glm::vec3 closest(0.0f);
    bool over = false;
    _query->closestPointOnPoly(candidate.polygon, &point.x, &closest.x, &over);
    const glm::vec3 offset = point - closest;
    float d;
    // Over the polygon only the height beyond the climb counts. With a climb of 0.3 m, a point 0.2
    // m above scores 0 and one 0.8 m above scores 0.5 squared, 0.25. Elsewhere it is the full
    // squared distance in three dimensions.
    if (over) {
      d = std::abs(offset.y) - candidate.climb;
      d = d > 0 ? d * d : 0;
    } else {
      d = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    }
    if (d < best || (d == best && candidate.order < bestOrder)) {
      best = d;
      bestOrder = candidate.order;
      location = {candidate.polygon, closest};
    }
  }
  // The exact comparison with 0 holds because a point within climbing height is given a literal 0
  // above, not a computed value near it.
  if (!location.polygon || (onlyStandingOver && best != 0.0f)) return std::nullopt;
  return location;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point,
                                               const glm::vec3& halfExtents) const {
  if (auto location = Locate(point, halfExtents)) return location->position;
  return std::nullopt;
}

bool NavMesh::IsWalkable(const glm::vec3& point) const {
  if (!Finite(point)) return false;
  const glm::vec3 extents(0.05f, 0.5f, 0.05f);
  NavPolyRef polygon = 0;
  glm::vec3 nearest(0.0f);
  bool over = false;
  const dtStatus status =
      _query->findNearestPoly(&point.x, &extents.x, _filter.get(), &polygon, &nearest.x, &over);
  // Detour reports success with a null polygon when the box is empty, so the reference needs a
  // test of its own. The height is checked again because the search box only has to touch a
  // polygon's bounds.
  if (dtStatusFailed(status) || !polygon || std::abs(nearest.y - point.y) > 0.5f) return false;
  // Edges count as walkable: paths run along them.
  return over || glm::length(glm::vec2(nearest.x - point.x, nearest.z - point.z)) <= kOnEdge;
}

float NavMesh::CorridorLength(const glm::vec3& from, const glm::vec3& to,
                              const NavPolyRef* polygons, int count) const {
  // Without a corridor, or when Detour finds no corners in it, the straight distance stands in, so
  // the caller gets a usable length in either case.
  if (count <= 0) return glm::distance(from, to);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  if (dtStatusFailed(_query->findStraightPath(&from.x, &to.x, polygons, count, corners, nullptr,
                                              nullptr, &cornerCount, kMaxCorners)) ||
      cornerCount == 0)
    return glm::distance(from, to);
  // The first corner is `from` brought onto the corridor's first polygon, so this leg is 0 unless
  // the point lies off it.
  float length = glm::distance(from, glm::vec3(corners[0], corners[1], corners[2]));
  for (int i = 1; i < cornerCount; ++i)
    length += glm::distance(glm::vec3(corners[3 * i - 3], corners[3 * i - 2], corners[3 * i - 1]),
                            glm::vec3(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]));
  if (cornerCount == kMaxCorners)  // longer than the buffer: the rest as the crow flies
    length += glm::distance(glm::vec3(corners[3 * kMaxCorners - 3], corners[3 * kMaxCorners - 2],
                                      corners[3 * kMaxCorners - 1]),
                            to);
  return length;
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                          const glm::vec3& halfExtents) const {
  // Remembers one path, matched by exact equality of all three inputs, so repeating a question
  // costs only a copy. It is valid as long as the mesh stays as Build left it.
  if (!_lastPath || _lastPath->from != from || _lastPath->to != to ||
      _lastPath->halfExtents != halfExtents)
    _lastPath = FoundPath{from, to, halfExtents, PathBetween(from, to, halfExtents)};
  return _lastPath->path;
}

NavPath NavMesh::PathBetween(const glm::vec3& from, const glm::vec3& to,
                             const glm::vec3& halfExtents) const {
  NavPath path;
  const auto start = Locate(from, halfExtents);
  // The goal is remembered apart from the path: a walker whose start changes keeps its goal, and
  // only the start is located again. A goal that was not found is remembered too. `goal` below
  // refers into this member, so it must not be reassigned before the method ends.
  if (!_lastGoal || _lastGoal->point != to || _lastGoal->halfExtents != halfExtents)
    _lastGoal = LocatedGoal{to, halfExtents, Locate(to, halfExtents)};
  const auto& goal = _lastGoal->location;
  if (!start || !goal) return path;
  dtPolyRef polygons[kMaxPathPolygons];
  int count = 0;
  const dtStatus status =
      _query->findPath(start->polygon, goal->polygon, &start->position.x, &goal->position.x,
                       _filter.get(), polygons, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  glm::vec3 end = goal->position;
  path.complete =
      polygons[count - 1] == goal->polygon && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  // The search stopped short of the goal, so the path ends at the point of its last polygon that
  // is nearest to the goal.
  if (polygons[count - 1] != goal->polygon)
    _query->closestPointOnPoly(polygons[count - 1], &goal->position.x, &end.x, nullptr);
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  // Returns a fresh path and not `path`, whose `complete` may already be true.
  if (dtStatusFailed(_query->findStraightPath(&start->position.x, &end.x, polygons, count, corners,
                                              nullptr, nullptr, &cornerCount, kMaxCorners)))
    return {};
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  return path;
}

NavRaycastHit NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to,
                               const glm::vec3& halfExtents) const {
  NavRaycastHit hit;
  const auto start = Locate(from, halfExtents);
  // With no start on the mesh the ray counts as blocked where it began, so a caller that moves to
  // `position` stays put.
  if (!start || !Finite(to)) {
    hit.hit = true;
    hit.position = from;
    return hit;
  }
  float t = 0.0f;
  glm::vec3 normal(0.0f);
  dtPolyRef visited[kMaxPathPolygons];
  int visitedCount = 0;
  const dtStatus status = _query->raycast(start->polygon, &start->position.x, &to.x, _filter.get(),
                                          &t, &normal.x, visited, &visitedCount, kMaxPathPolygons);
  if (dtStatusFailed(status)) {
    hit.hit = true;
    hit.position = start->position;
    return hit;
  }
  // Detour sets t to FLT_MAX when the ray reaches its end unhindered, and otherwise to the
  // fraction travelled. From x = 0 to x = 10 with a wall at 4, t is 0.4 and the position is x = 4;
  // unhindered, the clamp to 1 gives `to` itself.
  hit.hit = t <= 1.0f;
  hit.normal = hit.hit ? normal : glm::vec3(0.0f);
  hit.position = start->position + (to - start->position) * std::min(t, 1.0f);
  // Measured across the ground, from the snapped start and not from `from`.
  hit.distance = glm::length(
      glm::vec2(hit.position.x - start->position.x, hit.position.z - start->position.z));
  return hit;
}

}  // namespace platform
