// Frame time of drawing the farm: the shapes through the camera and the interface over them,
// into an off-screen frame of 540 x 960, finished by the GL each time. Needs a display (under
// CI: xvfb-run with LIBGL_ALWAYS_SOFTWARE=1); without one every case reports an error.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#if AMPFIELD_WITH_WINDOW
#include "app/boot/game.h"
#include "app/window/draw_list.h"
#include "app/window/farm_view.h"
#include "app/render/gl.h"
#include "app/render/gl_window.h"
#include "app/window/interface_layout.h"
#include "app/render/offscreen_target.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/standard_systems.h"
#include "platform/store/preference_store.h"
#include "platform/view/renderer.h"
#include "platform/view/ui.h"
#include "support/boot_farm.h"
#endif

namespace {

#if AMPFIELD_WITH_WINDOW

constexpr glm::ivec2 kFrame{540, 960};

// A hidden window, the view and an off-screen frame, made once for every case.
struct Drawing {
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<FarmView> view;
  std::unique_ptr<OffscreenTarget> target;
  std::string error;

  static Drawing& Get() {
    static Drawing drawing = [] {
      Drawing d;
      GlWindow::Settings settings;
      settings.hidden = true;
      auto window = GlWindow::Open(settings);
      if (!window) return d.Failed(window.Error());
      d.window = std::move(window).Value();
      auto view = FarmView::Create(AMPFIELD_SOURCE_ASSETS);
      if (!view) return d.Failed(view.Error());
      d.view = std::move(view).Value();
      auto target = OffscreenTarget::Create(kFrame);
      if (!target) return d.Failed(target.Error());
      d.target = std::move(target).Value();
      return d;
    }();
    return drawing;
  }
  Drawing Failed(std::string why) {
    error = std::move(why);
    return std::move(*this);
  }
  bool Ready(benchmark::State& state) {
    if (target) return true;
    state.SkipWithError(("no GL to draw with: " + error).c_str());
    return false;
  }
  void Frame(platform::Engine& engine) {
    target->Bind();
    view->Render(engine, kFrame, glm::vec2(kFrame), 1.0 / 60.0);
    glFinish();
  }
};

// The game's own farm booted and played for three seconds; empty when it could not boot.
std::unique_ptr<Game> FarmInPlay(benchmark::State& state, platform::PreferenceStore& prefs) {
  std::unique_ptr<Game> game = bench_support::BootFarm(state, prefs);
  if (game)
    for (int i = 0; i < 180; ++i) game->Step(1.0 / 60.0);
  return game;
}

// The game's own farm, three seconds into play.
void BM_DrawFarm(benchmark::State& state) {
  Drawing& drawing = Drawing::Get();
  if (!drawing.Ready(state)) return;
  platform::MemoryPreferenceStore prefs;
  const std::unique_ptr<Game> game = FarmInPlay(state, prefs);
  if (!game) return;
  const auto shapes = game->Engine().FindAll<platform::Renderer>().size();
  for (auto _ : state) drawing.Frame(game->Engine());
  state.counters["shapes"] = static_cast<double>(shapes);
  game->Quit();
}
BENCHMARK(BM_DrawFarm)->Unit(benchmark::kMillisecond);

// The farm in play: a frame of game time stepped before each drawing, so that what moves (the
// player, cars, the sun's shadows of both) is drawn anew each time, as in the window.
void BM_PlayFarm(benchmark::State& state) {
  Drawing& drawing = Drawing::Get();
  if (!drawing.Ready(state)) return;
  platform::MemoryPreferenceStore prefs;
  const std::unique_ptr<Game> game = FarmInPlay(state, prefs);
  if (!game) return;
  for (auto _ : state) {
    game->Step(1.0 / 60.0);
    drawing.Frame(game->Engine());
  }
  game->Quit();
}
BENCHMARK(BM_PlayFarm)->Unit(benchmark::kMillisecond);

// A grid of shapes, every tenth with a label over it, for how drawing grows with a bigger farm.
platform::Status LoadGrid(platform::Engine& engine, int count) {
  engine.Scenes().SetBuildList(
      {{"Grid", [count](platform::Scene& scene) {
          for (int i = 0; i < count; ++i) {
            platform::SceneObject* o = scene.CreateObject("Shape");
            o->Transform().SetLocalPosition(
                {static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20)});
            o->Transform().SetLocalScale(glm::vec3(0.8f));
            auto* r = o->AddComponent<platform::Renderer>();
            r->shape = static_cast<platform::Renderer::Shape>(i % 4);
            r->color = {0.2f + 0.01f * (i % 60), 0.5f, 0.7f, 1.0f};
            if (i % 10 == 0)
              o->CreateChild("Label")->AddComponent<platform::UIText>()->text = "FULL";
          }
        }}});
  if (const auto grid = engine.Scenes().LoadSceneNow("Grid"); !grid)
    return platform::Fail(grid.Error());
  return {};
}

void BM_DrawGrid(benchmark::State& state) {
  Drawing& drawing = Drawing::Get();
  if (!drawing.Ready(state)) return;
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine(prefs, platform::AddStandardSystems);
  if (platform::Status loaded = LoadGrid(engine, static_cast<int>(state.range(0))); !loaded) {
    state.SkipWithError(("the grid scene did not load: " + loaded.Error()).c_str());
    return;
  }
  for (auto _ : state) drawing.Frame(engine);
}
BENCHMARK(BM_DrawGrid)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The part of a frame that reads the scenes (shapes and interface), without any GL.
void BM_ReadGrid(benchmark::State& state) {
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine(prefs, platform::AddStandardSystems);
  if (platform::Status loaded = LoadGrid(engine, static_cast<int>(state.range(0))); !loaded) {
    state.SkipWithError(("the grid scene did not load: " + loaded.Error()).c_str());
    return;
  }
  const platform::CameraPose view = FarmView::ViewOf(engine);
  const Canvas canvas = Canvas::ForScreen(glm::vec2(kFrame));
  for (auto _ : state) {
    benchmark::DoNotOptimize(CollectMeshes(engine));
    benchmark::DoNotOptimize(LayoutInterface(engine, canvas, view));
  }
}
BENCHMARK(BM_ReadGrid)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

#else

void BM_DrawFarm(benchmark::State& state) {
  state.SkipWithError("this build has no window (AMPFIELD_WINDOW is OFF)");
}
BENCHMARK(BM_DrawFarm);

#endif

}  // namespace
