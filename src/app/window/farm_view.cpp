#include "app/window/farm_view.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "app/boot/game_folders.h"
#include "app/window/draw_list.h"
#include "app/window/farm_renderer.h"
#include "app/window/foreign_allocations.h"
#include "app/window/interface_layout.h"
#include "app/window/interface_painter.h"
#include "app/window/particle_renderer.h"
#include "app/window/scene_look.h"
#include "platform/core/engine.h"
#include "platform/view/camera_impulse.h"
#include "platform/view/joystick.h"
#include "platform/view/log_console.h"

namespace {

// Rasterised large: interface text is mostly drawn smaller, and shrinking stays sharp.
constexpr float kFontPixels = 64.0f;

}  // namespace

platform::Result<std::unique_ptr<FarmView>> FarmView::Create(const std::filesystem::path& assets) {
  std::unique_ptr<FarmView> view(new FarmView());
  auto renderer = FarmRenderer::Create();
  if (!renderer) return platform::Fail(renderer.Error());
  view->_renderer = std::move(renderer).Value();
  auto particles = ParticleRenderer::Create();
  if (!particles) return platform::Fail(particles.Error());
  view->_particles = std::move(particles).Value();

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
  if (!ImGui_ImplOpenGL3_Init("#version 330 core"))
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

void FarmView::Render(platform::Engine& engine, glm::ivec2 pixels, glm::vec2 points,
                      double deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(points.x, points.y);
  io.DisplayFramebufferScale =
      ImVec2(points.x > 0 ? pixels.x / points.x : 1.0f, points.y > 0 ? pixels.y / points.y : 1.0f);
  io.DeltaTime = static_cast<float>(deltaSeconds > 1e-4 ? deltaSeconds : 1e-4);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  const platform::CameraPose view = ViewOf(engine);
  const std::vector<MeshDraw> meshes = CollectMeshes(engine);
  {
    ForeignAllocations driver;  // the driver compiles its shader variants on first use
    _renderer->SetLook(LookOf(engine));
    _renderer->Draw(meshes, view, pixels);
    _particles->Draw(CollectParticles(engine), view, pixels);
  }

  const Canvas canvas = Canvas::ForScreen(points);
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  PaintInterface(list, *_font, LayoutInterface(engine, canvas, view));
  if (const auto* joystick = engine.FindFirstActive<platform::Joystick>())
    PaintJoystick(list, *joystick, canvas);
  if (const auto* console = engine.FindFirstActive<platform::LogConsole>())
    PaintLogConsole(list, *_font, *console, canvas);

  ImGui::Render();
  ForeignAllocations driver;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
