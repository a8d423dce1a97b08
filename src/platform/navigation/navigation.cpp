/*
 * Keeps a navigation mesh and a Detour crowd in step with the scene's agents and obstacles, and
 * moves the agents' objects over the mesh. A mesh is built from a stored base description plus the
 * footprints of the registered obstacles; each rebuild also sets up the crowd again and puts the
 * agents back with their motion. Queries, new destinations, warps and the physics step first apply
 * waiting builds and obstacle changes, so they work on the current obstacles. In a physics step
 * agent settings go into the crowd, the crowd advances, and positions, facing and braking come
 * back out. A crowd exists only together with a mesh, while an agent's crowd index is below 0
 * whenever it stands off the mesh.
 */
#include "platform/navigation/navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"

namespace platform {
namespace {

// The least number of places in the crowd. RecreateCrowd doubles from here, so 33 agents get 64
// places and the next 31 join without another set-up.
constexpr int kInitialCrowdCapacity = 32;
constexpr float kMinCrowdRadius = 0.5f;
// An agent counts as arrived this close to its path's end even with no stopping distance: the
// crowd slows down exponentially near the end and would otherwise crawl for a long time.
constexpr float kArrivalTolerance = 0.05f;
// Braking aims at this speed on reaching the stopping point, not at zero, which the agent would
// only approach ever more slowly.
constexpr float kArrivalSpeed = 0.25f;
// A transform this far from where the navigation put it was moved by someone else.
constexpr float kMovedFromOutside = 1e-3f;
// Below this speed an agent keeps its facing.
constexpr float kFacingMinSpeed = 0.05f;
// Obstacle changes smaller than these do not rebuild the mesh.
constexpr float kObstacleMoveTolerance = 0.01f;  // m
constexpr float kObstacleTurnTolerance = 0.5f;   // degrees

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }
float Horizontal(const glm::vec3& v) { return glm::length(glm::vec2(v.x, v.z)); }
// Settings can hold any float, so NaN and infinity count as 0 here just as negative values do, and
// none of them reaches the crowd.
float NonNegative(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

// Brings an angle into -180 up to but not including 180, so that a difference of two yaws is the
// short way round. 190 gives fmod(370, 360) = 10, then -170; -190 gives fmod(-10, 360) = -10,
// which the correction lifts to 350, then 170.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

// Height is ignored because only the ground footprint is carved. The yaw difference is wrapped so
// that 359.8 and 0.1 degrees count as 0.3 apart, within the tolerance.
bool SameFootprint(const NavFootprint& a, const NavFootprint& b) {
  return Horizontal(a.center - b.center) <= kObstacleMoveTolerance &&
         std::abs(a.size.x - b.size.x) <= kObstacleMoveTolerance &&
         std::abs(a.size.y - b.size.y) <= kObstacleMoveTolerance &&
         std::abs(WrapDegrees(a.yawDegrees - b.yawDegrees)) <= kObstacleTurnTolerance;
}

bool IsPending(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void Navigation::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

Navigation::Navigation() = default;

// Agents and obstacles hold a plain pointer back here; it is cleared so that those outliving this
// object do not call into it.
Navigation::~Navigation() {
  for (NavAgent* agent : _agents) {
    agent->_navigation = nullptr;
    agent->_crowdIndex = -1;
  }
  for (NavObstacle* obstacle : _obstacles) obstacle->_navigation = nullptr;
}

// A waiting description is dropped even when this build fails. The base description is replaced
// only on success, so after a failure obstacles go on being carved into the ground of the last
// mesh that built.
Status Navigation::Build(const NavMeshDescription& description) {
  _pending.reset();  // superseded
  _onPendingFailure = nullptr;
  if (Status built = Rebuild(description); !built) return built;
  _description = description;
  return {};
}

// Only stores the request; a second call before the build replaces the first, along with its
// failure callback.
void Navigation::BuildWhenNeeded(NavMeshDescription description,
                                 std::function<void(const std::string& error)> onFailure) {
  _pending = std::move(description);
  _onPendingFailure = std::move(onFailure);
}

// Runs the stored request at most once, whether or not it succeeds.
void Navigation::BuildPending() {
  if (!_pending) return;
  // Description and callback move into locals first: Build clears both members, which would
  // otherwise destroy the callback before it could report the failure.
  const NavMeshDescription description = std::move(*_pending);
  _pending.reset();
  const auto onFailure = std::move(_onPendingFailure);
  _onPendingFailure = nullptr;
  if (Status built = Build(description); !built && onFailure) onFailure(built.Error());
}

// Takes the base without obstacles and adds their footprints to a copy, so obstacles never pile up
// in the stored description. Until the new mesh is known to be good nothing is changed, and a
// failure leaves the old mesh and crowd working.
Status Navigation::Rebuild(const NavMeshDescription& base) {
  NavMeshDescription full = base;
  std::vector<NavFootprint> footprints = ObstacleFootprints();
  full.blocked.insert(full.blocked.end(), footprints.begin(), footprints.end());
  NavMeshBuildResult built = NavMesh::Build(full);
  if (!built.IsOk()) {
    LogError(built.error);
    return Fail(built.error);
  }
  // Kept in the order of the obstacle list, since ObstaclesChanged compares the two index by
  // index.
  _carved = std::move(footprints);
  ++_buildCount;
  // The crowd refers to the old mesh until it is set up again on the new one.
  std::unique_ptr<NavMesh> old = std::move(_mesh);
  _mesh = std::move(built.mesh);
  RecreateCrowd();
  return {};
}

// Sets up the crowd on the current mesh, with room for the registered agents and their widest
// radius, then puts each agent back and restarts its motion. Used after a rebuild and when an
// agent does not fit the crowd's fixed capacity or radius.
void Navigation::RecreateCrowd() {
  // Where each agent stands and how fast it goes, so that a rebuild does not jolt anyone.
  std::vector<glm::vec3> positions, velocities;
  for (NavAgent* agent : _agents) {
    const dtCrowdAgent* old =
        _crowd && agent->_crowdIndex >= 0 ? _crowd->getAgent(agent->_crowdIndex) : nullptr;
    positions.push_back(old ? ToVec(old->npos) : agent->Transform().Position());
    velocities.push_back(old ? ToVec(old->vel) : glm::vec3(0.0f));
    // The index belongs to the crowd set up before. Clearing it now also leaves the agent
    // consistently off the mesh if the set-up below fails.
    agent->_crowdIndex = -1;
  }
  if (!_mesh) return;
  int capacity = std::max(_crowdCapacity, kInitialCrowdCapacity);
  while (capacity < static_cast<int>(_agents.size())) capacity *= 2;
  // Earlier limits are kept as a lower bound, so capacity and radius do not shrink and agents
  // coming and going do not force repeated set-ups.
  float maxRadius = std::max({_crowdMaxRadius, kMinCrowdRadius, _mesh->Description().agentRadius});
  for (const NavAgent* agent : _agents) maxRadius = std::max(maxRadius, NonNegative(agent->radius));

  if (!_crowd) _crowd.reset(dtAllocCrowd());
  if (!_crowd || !_crowd->init(capacity, maxRadius, &_mesh->DetourMesh())) {
    LogError("navigation: the crowd could not be set up for " + std::to_string(capacity) +
             " agents");
    // Without a crowd the mesh still answers path queries. The next agent added tries the set-up
    // again because there is no crowd.
    _crowd.reset();
    _crowdCapacity = 0;
    return;
  }
  _crowdCapacity = capacity;
  _crowdMaxRadius = maxRadius;
  *_crowd->getEditableFilter(0) = _mesh->Filter();
  for (std::size_t i = 0; i < _agents.size(); ++i) {
    NavAgent& agent = *_agents[i];
    Place(agent, positions[i]);
    // An agent that found no mesh keeps its motion, so that PhysicsStep can resume it once the
    // object is moved back near the mesh.
    if (agent._crowdIndex < 0) continue;
    // A newly added crowd agent starts at rest; the old horizontal velocity is put back so that a
    // walking agent does not have to speed up again.
    float* velocity = _crowd->getEditableAgent(agent._crowdIndex)->vel;
    velocity[0] = velocities[i].x;
    velocity[2] = velocities[i].z;
    ResumeMotion(agent);
  }
}

// May rebuild the mesh, so a pointer from an earlier call must not be kept across calls.
const NavMesh* Navigation::Mesh() {
  ApplyObstacleChanges();
  return _mesh.get();
}

std::optional<glm::vec3> Navigation::NearestPoint(const glm::vec3& point) {
  const NavMesh* current = Mesh();
  return current ? current->NearestPoint(point, searchExtent) : std::nullopt;
}

NavPath Navigation::FindPath(const glm::vec3& from, const glm::vec3& to) {
  const NavMesh* current = Mesh();
  return current ? current->FindPath(from, to, searchExtent) : NavPath{};
}

NavRaycastHit Navigation::Raycast(const glm::vec3& from, const glm::vec3& to) {
  if (const NavMesh* current = Mesh()) return current->Raycast(from, to, searchExtent);
  // With no mesh the walk cannot begin: a hit at the start with zero distance and no normal, the
  // same answer as for a start off the mesh.
  NavRaycastHit hit;
  hit.hit = true;
  hit.position = from;
  return hit;
}

bool Navigation::IsWalkable(const glm::vec3& point) {
  const NavMesh* current = Mesh();
  return current && current->IsWalkable(point);
}

std::vector<NavFootprint> Navigation::ObstacleFootprints() const {
  std::vector<NavFootprint> footprints;
  for (const NavObstacle* obstacle : _obstacles) footprints.push_back(obstacle->Footprint());
  return footprints;
}

// Compares against what was last carved, not against the previous check, so slow movement adds up
// until it passes the tolerance and causes a rebuild.
bool Navigation::ObstaclesChanged() const {
  if (_obstacles.size() != _carved.size()) return true;
  for (std::size_t i = 0; i < _obstacles.size(); ++i)
    if (!SameFootprint(_obstacles[i]->Footprint(), _carved[i])) return true;
  return false;
}

void Navigation::ApplyObstacleChanges() {
  // The waiting build comes first: it already carves the present obstacles, so the check below
  // then finds nothing new and a second build is avoided.
  BuildPending();
  if (!_description || !ObstaclesChanged()) return;  // nothing to carve into, or nothing new
  // A failed carve keeps the last mesh; it is not retried until the obstacles change again.
  if (!Rebuild(*_description)) _carved = ObstacleFootprints();
}

// Only registers the obstacle. The carving waits for the next query or physics step, so several
// obstacles added together cost one rebuild.
void Navigation::Add(NavObstacle& obstacle) {
  if (std::find(_obstacles.begin(), _obstacles.end(), &obstacle) == _obstacles.end())
    _obstacles.push_back(&obstacle);
}

void Navigation::Remove(NavObstacle& obstacle) { std::erase(_obstacles, &obstacle); }

// Adding an agent twice does nothing. Without a mesh the agent just stays in the list, and the
// RecreateCrowd of the first successful build places it.
void Navigation::Add(NavAgent& agent) {
  if (std::find(_agents.begin(), _agents.end(), &agent) != _agents.end()) return;
  BuildPending();  // so that the agent starts on the mesh
  _agents.push_back(&agent);
  agent._crowdIndex = -1;
  agent._motion = NavAgent::Motion::None;
  agent._brakingSpeed = -1.0f;
  agent._velocity = glm::vec3(0.0f);
  if (!_mesh) return;
  // Capacity and largest radius are fixed when the crowd is initialised, so an agent exceeding
  // either needs a new set-up, which places this agent together with the others.
  if (!_crowd || static_cast<int>(_agents.size()) > _crowdCapacity ||
      NonNegative(agent.radius) > _crowdMaxRadius)
    RecreateCrowd();
  else
    Place(agent, agent.Transform().Position());
}

void Navigation::Remove(NavAgent& agent) {
  Unplace(agent);
  std::erase(_agents, &agent);
}

// Puts the agent into the crowd at the mesh point nearest to the position. The agent must not hold
// a crowd place on entry, because its index is overwritten: callers go through Unplace or a fresh
// crowd first. On failure the index stays below 0.
void Navigation::Place(NavAgent& agent, const glm::vec3& position) {
  agent._crowdIndex = -1;
  agent._velocity = glm::vec3(0.0f);
  agent._placedAt = position;  // off the mesh, a later move from outside tries again
  if (!_crowd) return;
  const auto location = _mesh->Locate(position, searchExtent);
  if (!location) {
    LogWarning("navigation: " + agent.Object().Path() +
               " is not near the navigation mesh; it stays off it");
    return;
  }
  dtCrowdAgentParams params{};
  Configure(agent, params);
  if (agent.radius > _mesh->Description().agentRadius + 1e-3f)
    LogWarning("navigation: " + agent.Object().Path() + " has a radius of " +
               std::to_string(agent.radius) + " m, wider than the mesh was built for (" +
               std::to_string(_mesh->Description().agentRadius) +
               " m); it may stick near walls and footprints");
  const int index = _crowd->addAgent(&location->position.x, &params);
  if (index < 0) {
    LogWarning("navigation: " + agent.Object().Path() + " could not join the crowd");
    return;
  }
  agent._crowdIndex = index;
  // Transform and _placedAt get the same point, so the next physics step does not take this snap
  // for a move from outside.
  agent.Transform().SetPosition(location->position);
  agent._placedAt = location->position;
}

void Navigation::Unplace(NavAgent& agent) {
  if (_crowd && agent._crowdIndex >= 0) _crowd->removeAgent(agent._crowdIndex);
  agent._crowdIndex = -1;
}

// Gives a freshly placed agent its order again, since its new place in the crowd carries no
// target. Agents with no motion, or already arrived, need nothing.
void Navigation::ResumeMotion(NavAgent& agent) {
  if (agent._crowdIndex < 0) return;
  agent._brakingSpeed = -1.0f;
  if (agent._motion == NavAgent::Motion::WithVelocity) {
    UpdateParameters(agent);
  } else if (agent._motion == NavAgent::Motion::ToDestination) {
    // On a changed mesh the destination may now be cut off: the crowd then walks as close as it
    // can get and arrives there.
    const auto goal = _mesh->Locate(agent._destination, searchExtent);
    if (goal && _crowd->requestMoveTarget(agent._crowdIndex, goal->polygon, &goal->position.x))
      agent._destination = goal->position;
    else
      agent._motion = NavAgent::Motion::None;
  }
}

// Translates the agent's settings into crowd parameters. For the speed limit, being stopped wins
// over everything; a direct velocity may exceed the agent's speed; otherwise the braking limit
// applies when it is the lower one, so a speed of 3.5 with a braking speed of 2 gives 2.
void Navigation::Configure(NavAgent& agent, dtCrowdAgentParams& params) const {
  float maxSpeed = NonNegative(agent.speed);
  if (agent.isStopped)
    maxSpeed = 0.0f;
  else if (agent._motion == NavAgent::Motion::WithVelocity)
    maxSpeed = std::max(maxSpeed, Horizontal(agent._desiredVelocity));
  else if (agent._brakingSpeed >= 0.0f)
    maxSpeed = std::min(maxSpeed, agent._brakingSpeed);
  params.maxSpeed = maxSpeed;
  params.maxAcceleration = NonNegative(agent.acceleration);
  params.radius = std::max(NonNegative(agent.radius), 0.01f);
  params.height = std::max(NonNegative(agent.height), 0.01f);
  // Ranges grow with the body: a radius of 0.4 m looks 4.8 m around for neighbours and walls and
  // 12 m along the path for shortcuts.
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Steered agents avoid each other and the walls; a directly driven one (the player) moves as
  // told, only held on the mesh and kept from overlapping others. No separation steering: it
  // pushes away from every agent within the query range (metres off) and, against the slowing
  // down near the end of a path, leaves agents hovering short of their destinations.
  if (agent._motion != NavAgent::Motion::WithVelocity)
    params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  params.userData = &agent;
}

void Navigation::UpdateParameters(NavAgent& agent) {
  if (!_crowd || agent._crowdIndex < 0) return;
  // Starts from the parameters in use, so whatever Configure does not set keeps its value.
  dtCrowdAgentParams params = _crowd->getAgent(agent._crowdIndex)->params;
  Configure(agent, params);
  _crowd->updateAgentParameters(agent._crowdIndex, &params);
  // The crowd does not cap a requested velocity by the speed limit: stopping asks for none.
  if (agent._motion == NavAgent::Motion::WithVelocity) {
    const glm::vec3 wanted = agent.isStopped ? glm::vec3(0.0f) : agent._desiredVelocity;
    _crowd->requestMoveVelocity(agent._crowdIndex, &wanted.x);
  }
}

// Each check comes before the agent is touched, so a refused target leaves its present motion
// running.
bool Navigation::SetDestination(NavAgent& agent, const glm::vec3& target) {
  ApplyObstacleChanges();
  if (!_crowd || agent._crowdIndex < 0) return false;
  const auto goal = _mesh->Locate(target, searchExtent);
  if (!goal) return false;
  const dtPolyRef standingOn = _crowd->getAgent(agent._crowdIndex)->corridor.getFirstPoly();
  // Asked up front because the crowd itself would accept an unreachable target and walk to the
  // nearest point it can reach.
  if (!_mesh->Connected(standingOn, goal->polygon)) return false;
  if (!_crowd->requestMoveTarget(agent._crowdIndex, goal->polygon, &goal->position.x)) return false;
  agent._motion = NavAgent::Motion::ToDestination;
  agent._destination = goal->position;
  agent._brakingSpeed = -1.0f;
  return true;
}

// A velocity that is not finite counts as zero. The order is recorded even off the mesh, and
// ResumeMotion hands it to the crowd when the agent is placed again.
void Navigation::SetVelocity(NavAgent& agent, const glm::vec3& velocity) {
  const bool finite = std::isfinite(velocity.x) && std::isfinite(velocity.z);
  agent._desiredVelocity = finite ? glm::vec3(velocity.x, 0.0f, velocity.z) : glm::vec3(0.0f);
  agent._motion = NavAgent::Motion::WithVelocity;
  if (!_crowd || agent._crowdIndex < 0) return;
  UpdateParameters(agent);
}

bool Navigation::Warp(NavAgent& agent, const glm::vec3& position) {
  ApplyObstacleChanges();
  // Checked before the agent leaves the crowd, so a position with no mesh nearby leaves it where
  // it was, still following its path.
  if (!_crowd || !_mesh->Locate(position, searchExtent)) return false;
  Unplace(agent);
  agent._motion = NavAgent::Motion::None;
  Place(agent, position);
  return agent._crowdIndex >= 0;
}

void Navigation::ResetPath(NavAgent& agent) {
  agent._motion = NavAgent::Motion::None;
  agent._brakingSpeed = -1.0f;
  if (_crowd && agent._crowdIndex >= 0) _crowd->resetMoveTarget(agent._crowdIndex);
}

bool Navigation::PathPending(const NavAgent& agent) const {
  return _crowd && agent._crowdIndex >= 0 && agent._motion == NavAgent::Motion::ToDestination &&
         IsPending(_crowd->getAgent(agent._crowdIndex)->targetState);
}

bool Navigation::HasPath(const NavAgent& agent) const {
  return _crowd && agent._crowdIndex >= 0 && agent._motion == NavAgent::Motion::ToDestination &&
         _crowd->getAgent(agent._crowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Measures from the agent to the end of its corridor, which lies short of the requested
// destination when the path is only partial. The agent must be in the crowd.
float Navigation::PathLength(const NavAgent& agent) const {
  const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
  const dtPathCorridor& corridor = crowdAgent->corridor;
  return _mesh->CorridorLength(ToVec(crowdAgent->npos), ToVec(corridor.getTarget()),
                               corridor.getPath(), corridor.getPathCount());
}

float Navigation::RemainingDistance(const NavAgent& agent) const {
  switch (agent._motion) {
    case NavAgent::Motion::None:
    case NavAgent::Motion::WithVelocity:
      return 0.0f;
    case NavAgent::Motion::Arrived:
      return glm::distance(agent.Transform().Position(), agent._pathEnd);
    case NavAgent::Motion::ToDestination:
      break;
  }
  if (HasPath(agent)) return PathLength(agent);
  return glm::distance(agent.Transform().Position(), agent._destination);
}

void Navigation::Arrive(NavAgent& agent) {
  dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
  // Taken from the corridor instead of _destination, so that after a partial path the remaining
  // distance refers to where the path really ended.
  agent._pathEnd = ToVec(crowdAgent->corridor.getTarget());
  _crowd->resetMoveTarget(agent._crowdIndex);
  // Braking brought the speed down already; what is left would carry the agent past the end.
  for (float* v : {crowdAgent->vel, crowdAgent->nvel, crowdAgent->dvel}) v[0] = v[1] = v[2] = 0.0f;
  agent._motion = NavAgent::Motion::Arrived;
  agent._brakingSpeed = -1.0f;
}

void Navigation::WriteBack(NavAgent& agent, float dt) {
  const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
  const glm::vec3 now = ToVec(crowdAgent->npos);
  // Taken from the distance covered, not from the crowd's intended velocity, so an agent held by a
  // wall or a neighbour reports what it really did and does not turn towards where it failed to
  // go.
  agent._velocity = (now - agent._placedAt) / dt;
  agent.Transform().SetPosition(now);
  agent._placedAt = now;

  if (agent.updateRotation && Horizontal(agent._velocity) >= kFacingMinSpeed) {
    Transform& transform = agent.Transform();
    const glm::vec3 forward = transform.Forward();
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    const float wanted = glm::degrees(std::atan2(agent._velocity.x, agent._velocity.z));
    const float most = NonNegative(agent.angularSpeed) * dt;
    // Turns the short way, by no more than this step allows. From 170 to -170 degrees the
    // difference of -340 wraps to 20; at 360 degrees per second and a step of, say, 0.02 s the
    // turn is 7.2 degrees.
    const float turn = std::clamp(WrapDegrees(wanted - current), -most, most);
    // The rotation is built from yaw alone, so any pitch or roll of the object is lost while it
    // turns.
    transform.SetRotation(
        glm::angleAxis(glm::radians(current + turn), glm::vec3(0.0f, 1.0f, 0.0f)));
  }

  if (agent._motion != NavAgent::Motion::ToDestination) return;
  if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    LogWarning("navigation: no path found for " + agent.Object().Path());
    agent._motion = NavAgent::Motion::None;
    return;
  }
  // While the path is still being computed there are no corners to measure, so arrival and braking
  // wait.
  if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) return;

  const float stopWithin = std::max(NonNegative(agent.stoppingDistance), kArrivalTolerance);
  const float acceleration = NonNegative(agent.acceleration);
  const float speed = NonNegative(agent.speed);
  // The corners the crowd steers by: their length is the remaining distance when the last is the
  // path's end, and a lower bound otherwise, enough to tell that braking is still far off.
  float remaining = 0.0f;
  glm::vec3 from = now;
  for (int i = 0; i < crowdAgent->ncorners; ++i) {
    const glm::vec3 corner = ToVec(&crowdAgent->cornerVerts[3 * i]);
    remaining += glm::distance(from, corner);
    from = corner;
  }
  const bool endInSight = crowdAgent->ncorners > 0 &&
                          (crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END);
  // The distance needed to stop from full speed, v² / 2a: 3.5 m/s at 8 m/s² needs about 0.77 m.
  const float brakingDistance = acceleration > 0.0f ? speed * speed / (2.0f * acceleration) : 0.0f;
  if (!endInSight) {
    // If even the lower bound leaves more than the braking distance, no limit is needed and the
    // full path length need not be computed.
    if (remaining - stopWithin > brakingDistance) {
      agent._brakingSpeed = -1.0f;
      return;
    }
    remaining = PathLength(agent);
  }
  if (remaining <= stopWithin) {
    Arrive(agent);
    return;
  }
  // From v² = u² + 2as: with 0.5 m to go before the stopping point at 8 m/s², the limit is
  // sqrt(0.0625 + 8), about 2.84 m/s. Further away it exceeds the agent's speed and Configure
  // ignores it. It takes effect in the next step; with no acceleration there is no limit.
  agent._brakingSpeed = acceleration > 0.0f
                            ? std::sqrt(kArrivalSpeed * kArrivalSpeed +
                                        2.0f * acceleration * (remaining - stopWithin))
                            : -1.0f;
}

void Navigation::PhysicsStep() {
  ApplyObstacleChanges();
  if (!_crowd) return;
  // A radius may be changed at any time, and one beyond what the crowd was initialised for needs a
  // new set-up before the parameters are passed on.
  float neededRadius = 0.0f;
  for (const NavAgent* agent : _agents)
    neededRadius = std::max(neededRadius, NonNegative(agent->radius));
  if (neededRadius > _crowdMaxRadius) RecreateCrowd();
  // Tested again because RecreateCrowd drops the crowd when its set-up fails.
  if (!_crowd) return;

  for (NavAgent* agent : _agents) {
    const glm::vec3 at = agent->Transform().Position();
    // Only horizontal movement counts; a changed height is overwritten by WriteBack. An agent off
    // the mesh has _placedAt at its last tried position, so it is tried again, and warned about
    // again, only after it moves.
    if (Horizontal(at - agent->_placedAt) > kMovedFromOutside) {
      Unplace(*agent);
      Place(*agent, at);
      ResumeMotion(*agent);
    }
    UpdateParameters(*agent);
  }
  const float dt = static_cast<float>(Time::kPhysicsStep);
  // All agents advance together before any is written back, as they avoid each other within this
  // one update.
  _crowd->update(dt, nullptr);
  for (NavAgent* agent : _agents)
    if (agent->_crowdIndex >= 0) WriteBack(*agent, dt);
}

}  // namespace platform
