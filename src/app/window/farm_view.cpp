#include "app/window/farm_view.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "app/boot/game_folders.h"
#include "app/window/camera_framing.h"
#include "app/window/draw_list.h"
#include "app/window/farm_renderer.h"
#include "app/render/foreign_allocations.h"
#include "app/render/gl_program.h"
#include "app/window/interface_layout.h"
#include "app/window/interface_painter.h"
#include "app/render/particle_renderer.h"
#include "app/window/scene_look.h"
#include "app/window/scenery.h"
#include "app/window/static_batch.h"
#include "charging/cash_register_controller.h"
#include "charging/refueling_controller.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/view/camera_impulse.h"
#include "platform/view/joystick.h"
#include "platform/view/log_console.h"
#include "production/base_power_plant.h"
#include "production/storage_controller.h"
#include "production/ui_hub_behaviour.h"

namespace {

// Rasterised large: interface text is mostly drawn smaller, and shrinking stays sharp.
constexpr float kFontPixels = 64.0f;

// The farm is seen from above at this angle and lens, steep enough that the portrait screen
// shows the farm around the player rather than a long way to the horizon.
constexpr float kViewPitch = 62.0f;
constexpr float kViewFieldOfView = 55.0f;
// The lower edge of the screen shows at least this much ground: the farm's loop (the storage, the
// first plant, the first station and the register) large enough to read.
constexpr float kShownLoopWidth = 19.0f;
// How far the view leans from the player towards the middle of what is built, so that the
// storage, the register and the built plants and stations stay in sight.
constexpr float kLeanToLoop = 0.6f;
// Ground farther than this from the eye is in the haze and may lie beyond the farm's edge.
constexpr float kHeldReach = 45.0f;

constexpr std::uint32_t kScenerySeed = 20261225;
// The scenery is baked in cells of this many metres a side, its round shapes with few sides.
constexpr float kSceneryCell = 12.0f;
constexpr int kSceneryRoundSegments = 6;

constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 kSpark{0.55f, 0.95f, 0.45f, 1.0f};
// A bounce: a quick swell and settle, over this long.
constexpr float kBounceSeconds = 0.32f;

float BounceScale(float age) {
  const float t = std::clamp(age / kBounceSeconds, 0.0f, 1.0f);
  return 1.0f + 0.22f * std::sin(t * 3.14159265f) * (1.0f - t * 0.5f);
}

// The walkable ground of the open scenes: the union of every navigation surface's rectangles.
std::optional<GroundBounds> WalkableBounds(platform::Engine& engine) {
  std::optional<GroundBounds> bounds;
  for (const auto* surface : engine.FindAll<platform::NavMeshSurface>()) {
    if (!surface->IsActiveAndEnabled()) continue;
    for (const auto& rectangle : surface->ground) {
      if (!bounds) bounds = GroundBounds{rectangle.min, rectangle.max};
      bounds->min = glm::min(bounds->min, rectangle.min);
      bounds->max = glm::max(bounds->max, rectangle.max);
    }
  }
  return bounds;
}

// The middle of the farm's loop: the storage, the register and every built plant and station.
std::optional<glm::vec2> LoopCentre(platform::Engine& engine) {
  glm::vec2 sum(0.0f);
  int count = 0;
  auto add = [&](const platform::Component& site) {
    const glm::vec3 p = site.Transform().Position();
    sum += glm::vec2(p.x, p.z);
    ++count;
  };
  for (const auto* storage : engine.FindAll<StorageController>()) add(*storage);
  for (const auto* cashRegister : engine.FindAll<CashRegisterController>()) add(*cashRegister);
  for (const auto* plant : engine.FindAll<BasePowerPlant>())
    if (plant->IsBuilded()) add(*plant);
  for (const auto* station : engine.FindAll<RefuelingController>())
    if (station->IsBuilded()) add(*station);
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}

}  // namespace

platform::Result<std::unique_ptr<FarmView>> FarmView::Create(const std::filesystem::path& assets) {
  std::unique_ptr<FarmView> view(new FarmView());
  auto renderer = FarmRenderer::Create();
  if (!renderer) return platform::Fail(renderer.Error());
  view->_renderer = std::move(renderer).Value();
  auto particles = ParticleRenderer::Create();
  if (!particles) return platform::Fail(particles.Error());
  view->_particles = std::move(particles).Value();
  auto models = ModelLibrary::Load(assets / "models" / "Models.json");
  if (!models) return platform::Fail(models.Error());
  view->_models = std::move(models).Value();

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  view->_imguiReady = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (const auto font = FindInterfaceFont(assets); !font.empty()) {
    ImFontConfig config;
    config.OversampleH = config.OversampleV = 1;
    view->_font = io.Fonts->AddFontFromFileTTF(font.c_str(), kFontPixels, &config);
  }
  if (!view->_font) view->_font = io.Fonts->AddFontDefault();  // small and pixelated, but text
  if (!ImGui_ImplOpenGL3_Init(kInterfaceGlslVersion))
    return platform::Fail("Dear ImGui cannot draw with this OpenGL context");
  return view;
}

FarmView::~FarmView() {
  if (!_imguiReady) return;
  if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

platform::CameraPose FarmView::ViewOf(platform::Engine& engine) {
  if (const auto& pose = engine.System<platform::CameraRig>().Pose()) {
    platform::CameraPose shaken = *pose;
    shaken.position += engine.System<platform::CameraImpulses>().Offset(pose->position);
    return shaken;
  }
  platform::CameraPose overview;
  overview.position = {0.0f, 22.0f, -18.0f};
  overview.rotation = platform::LookRotation(-overview.position);
  overview.fieldOfView = 45.0f;
  return overview;
}


void FarmView::ReactTo(const std::vector<HappeningAt>& happenings) {
  for (const HappeningAt& h : happenings) {
    FeedbackParticles::Burst burst;
    burst.at = h.where;
    switch (h.what) {
      case Happening::Pickup:
      case Happening::Unload:
        burst.count = 7;
        burst.color = kSpark;
        burst.size = 0.14f;
        _feedback.Emit(burst);
        break;
      case Happening::Coins:
        burst.count = 6;
        burst.size = 0.22f;
        burst.color = kGold;
        _feedback.Emit(burst);
        _feedback.Ring(h.where - glm::vec3(0.0f, h.where.y - 0.05f, 0.0f), 1.4f, kGold);
        _coinPunch = 0.0f;
        break;
      case Happening::Payment:
      case Happening::Purchase:
        _coinPunch = 0.0f;
        break;
      case Happening::Built:
        burst.count = 16;
        burst.size = 0.3f;
        burst.color = kGold;
        burst.speed = 5.0f;
        burst.lifetime = 1.0f;
        burst.at += glm::vec3(0.0f, 1.0f, 0.0f);
        _feedback.Emit(burst);
        _feedback.Ring(h.where + glm::vec3(0.0f, 0.05f, 0.0f), 3.5f, kGold, 0.8f);
        break;
      case Happening::CarArrived:
      case Happening::CarLeft:
      case Happening::ShopOpened:
        break;
    }
    const bool bounces = h.what == Happening::Pickup || h.what == Happening::Unload;
    if (bounces && h.object) _bounces.push_back({h.object, h.object->Lifetime(), 0.0f});
  }
}

void FarmView::PunchCoinCounter(std::vector<UiElement>& interface, platform::Engine& engine) {
  _coinPunch += static_cast<float>(ImGui::GetIO().DeltaTime);
  if (_coinPunch >= kBounceSeconds) return;
  const auto* hud = engine.FindFirstActive<UIHubBehaviour>();
  if (!hud || !hud->CoinsTextField()) return;
  // The counter is the coins text and what sits beside it (its panel and coin).
  const platform::SceneObject* panel = hud->CoinsTextField()->Object().Parent();
  const float scale = BounceScale(_coinPunch);
  for (UiElement& e : interface) {
    if (e.worldAnchored || !e.object) continue;
    if (e.object != panel && e.object->Parent() != panel) continue;
    const glm::vec2 centre = e.box.centre();
    e.box = {centre + (e.box.min - centre) * scale, centre + (e.box.max - centre) * scale};
    e.fontSize *= scale;
  }
}

platform::CameraPose FarmView::ShownView(platform::Engine& engine, float aspect) {
  // A level without the farm's loop (a showcase) frames itself with its own camera.
  const auto centre = LoopCentre(engine);
  if (!centre) return ViewOf(engine);
  platform::CameraPose view = PitchToGround(ViewOf(engine), kViewPitch, kViewFieldOfView);
  view = PullTowards(view, *centre, kLeanToLoop);
  view = WidenToGround(view, aspect, kShownLoopWidth);
  if (const auto bounds = WalkableBounds(engine))
    view = HoldToBounds(view, aspect, *bounds, kHeldReach);
  return view;
}

void FarmView::Render(platform::Engine& engine, glm::ivec2 pixels, glm::vec2 points,
                      double deltaSeconds) {
  RenderFarm(engine, pixels, deltaSeconds);
  RenderInterface(engine, pixels, points, deltaSeconds);
}

void FarmView::RenderFarm(platform::Engine& engine, glm::ivec2 pixels, double deltaSeconds) {
  const platform::CameraPose view =
      ShownView(engine, pixels.y > 0 ? static_cast<float>(pixels.x) / pixels.y : 1.0f);
  _shownView = view;
  // Kept from the first frame drawn on: what happened before it was never seen.
  engine.Happenings().Listen();
  _happenings = FeedbackOf(engine.Happenings().Take());
  ReactTo(_happenings);
  _feedback.Step(static_cast<float>(deltaSeconds));
  for (Bounce& b : _bounces) b.age += static_cast<float>(deltaSeconds);
  std::erase_if(_bounces, [](const Bounce& b) { return b.age >= kBounceSeconds || b.lifetime.expired(); });
  _punches.clear();
  for (const Bounce& b : _bounces) _punches.push_back({b.object, BounceScale(b.age)});

  std::vector<MeshDraw> meshes = CollectMeshes(engine, &_models, &_punches);
  AddGhosts(meshes, engine, &_models);
  AddPaths(meshes, engine);
  const auto bounds = WalkableBounds(engine);
  const bool moved = bounds.has_value() != _sceneryBounds.has_value() ||
                     (bounds && (bounds->min != _sceneryBounds->min ||
                                 bounds->max != _sceneryBounds->max));
  if (moved) {
    _sceneryBounds = bounds;
    std::vector<MeshDraw> scenery;
    if (bounds) {
      scenery = Scenery(*bounds, kScenerySeed, FarmLighting().toSun);
      const std::vector<MeshDraw> fences = Fences(*bounds);
      scenery.insert(scenery.end(), fences.begin(), fences.end());
      const std::vector<MeshDraw> dressing =
          Dressing(*bounds, TakenGround(engine), kScenerySeed + 1, FarmLighting().toSun);
      scenery.insert(scenery.end(), dressing.begin(), dressing.end());
    }
    ForeignAllocations driver;
    _renderer->SetStaticShapes(BakeStaticBatch(scenery, kSceneryCell, kSceneryRoundSegments));
  }
  {
    ForeignAllocations driver;  // the driver compiles its shader variants on first use
    Lighting light = LitBy(FarmLighting(), LookOf(engine));
    if (!_shadows) light.shadowStrength = 0.0f;
    _renderer->SetLighting(light);
    _renderer->Draw(meshes, view, pixels);
    std::vector<ParticleDraw> particles = CollectParticles(engine);
    _feedback.AddTo(particles);
    _particles->Draw(particles, view, pixels);
  }

}

void FarmView::RenderInterface(platform::Engine& engine, glm::ivec2 pixels, glm::vec2 points,
                               double deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(points.x, points.y);
  io.DisplayFramebufferScale =
      ImVec2(points.x > 0 ? pixels.x / points.x : 1.0f, points.y > 0 ? pixels.y / points.y : 1.0f);
  io.DeltaTime = static_cast<float>(deltaSeconds > 1e-4 ? deltaSeconds : 1e-4);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  const platform::CameraPose& view = _shownView;
  const Canvas canvas = Canvas::ForScreen(points);
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  std::vector<UiElement> interface = LayoutInterface(engine, canvas, view);
  PunchCoinCounter(interface, engine);
  PaintInterface(list, *_font, interface);
  if (const auto* joystick = engine.FindFirstActive<platform::Joystick>())
    PaintJoystick(list, *joystick, canvas);
  if (const auto* console = engine.FindFirstActive<platform::LogConsole>())
    PaintLogConsole(list, *_font, *console, canvas);

  ImGui::Render();
  ForeignAllocations driver;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
