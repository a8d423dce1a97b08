#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/result.h"
#include "platform/navigation/nav_mesh.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace platform {

class NavAgent;
class NavObstacle;

// The engine's navigation: the current mesh, the crowd that walks the enabled NavAgents over it,
// and the carving of enabled NavObstacles. Each physics step it applies obstacle changes, moves
// the crowd and writes the agents' positions (and facing) back to their transforms.
//
// Obstacles are carved by rebuilding the whole one-tile mesh (the description plus every
// obstacle's footprint) on the next step or query after one is enabled, disabled, moved, turned
// or resized. A farm's mesh builds in milliseconds, so this costs a hitch per change, not per
// frame; agents keep their destinations across the rebuild.
class Navigation {
 public:
  Navigation();
  ~Navigation();
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Replaces the mesh; agents are placed on the new one and keep their destinations. On failure
  // the current mesh stays and the reason is logged and returned.
  Status Build(const NavMeshDescription& description);
  // Builds the mesh at its first need (a query, an agent to place, a physics step) rather than
  // now, so that the obstacles enabled meanwhile (the rest of the scene being loaded) are carved
  // by that one build. A failure then is logged and handed to onFailure; a later request
  // replaces one still waiting.
  void BuildWhenNeeded(NavMeshDescription description,
                       std::function<void(const std::string& error)> onFailure);
  bool HasMesh() {
    BuildPending();
    return _mesh != nullptr;
  }
  // The mesh in use, obstacles carved in; null before the first successful build.
  const NavMesh* Mesh();

  // How far around a point the queries and agents look for the mesh.
  glm::vec3 searchExtent{2.0f, 2.0f, 2.0f};

  std::optional<glm::vec3> NearestPoint(const glm::vec3& point);
  NavPath FindPath(const glm::vec3& from, const glm::vec3& to);
  NavRaycastHit Raycast(const glm::vec3& from, const glm::vec3& to);
  bool IsWalkable(const glm::vec3& point);

  int AgentCount() const { return static_cast<int>(_agents.size()); }
  // How many times a mesh has been built, obstacles carved in (each a hitch worth counting).
  int BuildCount() const { return _buildCount; }

  // One physics step: obstacle changes, the crowd's move, positions written back. The engine
  // calls it each physics step.
  void PhysicsStep();

 private:
  friend class NavAgent;
  friend class NavObstacle;

  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  void Add(NavObstacle& obstacle);
  void Remove(NavObstacle& obstacle);

  bool SetDestination(NavAgent& agent, const glm::vec3& target);
  void SetVelocity(NavAgent& agent, const glm::vec3& velocity);
  bool Warp(NavAgent& agent, const glm::vec3& position);
  void ResetPath(NavAgent& agent);
  bool PathPending(const NavAgent& agent) const;
  bool HasPath(const NavAgent& agent) const;
  float RemainingDistance(const NavAgent& agent) const;

  void BuildPending();
  void ApplyObstacleChanges();
  // Whether an obstacle came, went or moved since the mesh was last built (or failed to).
  bool ObstaclesChanged() const;
  std::vector<NavFootprint> ObstacleFootprints() const;
  Status Rebuild(const NavMeshDescription& base);
  // Sets the crowd up again on the current mesh, big enough for every agent, and places them.
  void RecreateCrowd();
  void Place(NavAgent& agent, const glm::vec3& position);
  void Unplace(NavAgent& agent);
  void ResumeMotion(NavAgent& agent);
  void Arrive(NavAgent& agent);
  void Configure(NavAgent& agent, dtCrowdAgentParams& params) const;
  void UpdateParameters(NavAgent& agent);
  void WriteBack(NavAgent& agent, float dt);
  // Length of the agent's current path from where it stands to the path's end.
  float PathLength(const NavAgent& agent) const;

  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };
  std::optional<NavMeshDescription> _description;  // as given, without obstacles
  std::optional<NavMeshDescription> _pending;      // to build at the first need
  std::function<void(const std::string&)> _onPendingFailure;
  std::unique_ptr<NavMesh> _mesh;
  std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
  int _crowdCapacity = 0;
  float _crowdMaxRadius = 0.0f;
  std::vector<NavAgent*> _agents;
  std::vector<NavObstacle*> _obstacles;
  std::vector<NavFootprint> _carved;  // the obstacle footprints the mesh was last built with
  int _buildCount = 0;
};

}  // namespace platform
