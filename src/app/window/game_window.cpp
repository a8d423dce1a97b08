#include "app/window/game_window.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <SDL.h>

#include "app/audio/audio_output.h"
#include "app/window/farm_view.h"
#include "app/window/focus_pause.h"
#include "app/render/frame_times.h"
#include "app/render/gl.h"
#include "app/render/gl_window.h"
#include "app/window/haptics.h"
#include "app/render/offscreen_target.h"
#include "app/window/pointer_router.h"
#include "app/window/sound_cues.h"
#include "platform/view/screen.h"
#include "platform/core/log.h"
#include "platform/view/touch_input.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_page.h"
#endif

namespace {

constexpr double kFixedFrame = 1.0 / 60.0;
// A longer frame (a stall, a dragged window) counts as this long, so that play does not jump.
constexpr double kLongestFrame = 0.1;
// A picture draws the frames of this much game time before its own.
constexpr double kDrawnBeforePicture = 0.6;
// When a second of frames takes longer than this on average (a software GL, a slow device),
// the sun's shadows are switched off for the rest of the run, to keep play smooth.
constexpr double kSlowFrame = 1.0 / 45.0;
constexpr PointerRouter::PointerId kMousePointer =
    std::numeric_limits<PointerRouter::PointerId>::min();

// The status of a run the game stopped on bad data, which the engine logged as it stopped.
constexpr int kBadData = 1;

int Fail(const std::string& message) {
  std::fprintf(stderr, "ampfield: %s\n", message.c_str());
  return 1;
}

// What the game's haptic manager let through this frame, on the device.
void PlayHaptics(Game& game, HapticPlayer& player) {
  for (const HapticPulse& pulse : TakeHapticPulses(game.Engine())) player.Play(pulse);
}

class WindowRun {
 public:
  WindowRun(Game& game, GlWindow& window, FarmView& view, const WindowOptions& options)
      : _game(game), _window(window), _view(view), _options(options) {}

  int Play();
  int Picture();
  int Finish();

 private:
  enum class FrameEnd { kGoOn, kClosed, kOver, kFailed };
  // One frame of play: input, a step, drawing, sound, and the wait for the target rate.
  FrameEnd Frame();
  // The page (the browser build) or the app going to the background and coming back.
  void Away();
  void Back();
  bool Step(double seconds);
  void Handle(const SDL_Event& event);
  // The screen as the touch input measures it: points, and the display's density in points.
  void ReportScreen();
  Canvas CurrentCanvas() const { return Canvas::ForScreen(_window.WindowSize()); }

  Game& _game;
  GlWindow& _window;
  FarmView& _view;
  const WindowOptions& _options;
  // Drops the shadows once frames turn out slow.
  void WatchFrameRate(double frameSeconds);
  // The sounds of what the frame showed, muted by the settings' sound switch and while away.
  void PlaySounds();

  FrameTimes _frameTimes;
  PointerRouter _pointers;
  FocusPause _focus;
  HapticPlayer _haptics;
  std::unique_ptr<AudioOutput> _audio;
  double _watchedSeconds = 0.0;
  int _watchedFrames = 0;
  int _warmUpFrames = 120;
  bool _shadowsDropped = false;
  bool _closing = false;
  bool _picture = false;  // the frames of a picture, of its size
  double _frequency = 1.0;
  Uint64 _last = 0;
  double _frame = kFixedFrame;
};

bool WindowRun::Step(double seconds) {
  _game.Engine().System<platform::Screen>().SetSize(_picture ? glm::vec2(_options.size)
                                                              : _window.WindowSize());
  _game.Step(seconds);
  return !_game.FatalError();
}

void WindowRun::ReportScreen() {
  const glm::vec2 points = _window.WindowSize();
  const glm::vec2 pixels = glm::vec2(_window.DrawableSize());
  float dpi = 0.0f;  // unknown: the touch input falls back
  const int display = SDL_GetWindowDisplayIndex(_window.Window());
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
  if (pixels.x > 0.0f) dpi *= points.x / pixels.x;
  _game.Engine().System<platform::TouchInput>().SetScreen(points, dpi);
}

void WindowRun::Handle(const SDL_Event& event) {
  const Canvas canvas = CurrentCanvas();
  switch (event.type) {
    case SDL_QUIT:
      _closing = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        _closing = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          Away();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          Back();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Away();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Back();
      break;
    // Mouse events that SDL makes from touches carry the touch id: the finger events stand for
    // them.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        _pointers.Press(_game.Engine(), canvas, kMousePointer,
                        glm::vec2(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        _game.Engine().System<platform::TouchInput>().SetMousePosition(
            glm::vec2(event.motion.x, canvas.screenSize.y - static_cast<float>(event.motion.y)));
      if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
        _pointers.Move(_game.Engine(), canvas, kMousePointer,
                       glm::vec2(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        _pointers.Release(_game.Engine(), canvas, kMousePointer,
                          glm::vec2(event.button.x, event.button.y));
      break;
    // Finger positions are fractions of the window.
    case SDL_FINGERDOWN:
      _pointers.Press(_game.Engine(), canvas, event.tfinger.fingerId,
                      glm::vec2(event.tfinger.x, event.tfinger.y) * canvas.screenSize);
      break;
    case SDL_FINGERMOTION:
      _pointers.Move(_game.Engine(), canvas, event.tfinger.fingerId,
                     glm::vec2(event.tfinger.x, event.tfinger.y) * canvas.screenSize);
      break;
    case SDL_FINGERUP:
      _pointers.Release(_game.Engine(), canvas, event.tfinger.fingerId,
                        glm::vec2(event.tfinger.x, event.tfinger.y) * canvas.screenSize);
      break;
    default:
      break;
  }
}

void WindowRun::WatchFrameRate(double frameSeconds) {
  if (_shadowsDropped) return;
  // The first frames compile the GL's shaders and fill its caches: they say nothing of the rate.
  if (_warmUpFrames > 0) {
    --_warmUpFrames;
    return;
  }
  _watchedSeconds += frameSeconds;
  ++_watchedFrames;
  if (_watchedSeconds < 1.0) return;
  const double average = _watchedSeconds / _watchedFrames;
  _watchedSeconds = 0.0;
  _watchedFrames = 0;
  if (average <= kSlowFrame) return;
  _view.SetShadows(false);
  _shadowsDropped = true;
  platform::LogInfo("frames take " + std::to_string(static_cast<int>(average * 1000.0)) +
                    " ms: the shadows are off from now on");
}

void WindowRun::PlaySounds() {
  if (!_audio) return;
  const auto settings = _game.State().Write(_game.Engine(), "settings");
  const bool soundOff = settings && !settings->value("sound", true);
  // Silent while the player is away, as the game itself stops then.
  _audio->SetMuted(soundOff || _focus.Away());
  for (const HappeningAt& happening : _view.Happenings())
    if (const auto sound = SoundOf(happening.what)) _audio->Play(*sound);
}

void WindowRun::Away() {
  _pointers.Cancel(_game.Engine());
  _focus.Lost(_game.Engine());
}

void WindowRun::Back() { _focus.Returned(_game.Engine()); }

WindowRun::FrameEnd WindowRun::Frame() {
  const Uint64 frameStart = SDL_GetPerformanceCounter();
  SDL_Event event;
  ReportScreen();
  while (SDL_PollEvent(&event)) Handle(event);
  if (_closing) return FrameEnd::kClosed;

  Uint64 mark = SDL_GetPerformanceCounter();
  // The seconds since the last mark.
  auto lap = [&] {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - mark) / _frequency;
    mark = now;
    return seconds;
  };
  FrameTimes::Frame times;
  if (!Step(_frame)) return FrameEnd::kFailed;
  times.play = lap();
  PlayHaptics(_game, _haptics);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  lap();
  _view.RenderFarm(_game.Engine(), _window.DrawableSize(), _frame);
  times.farm = lap();
  _view.RenderInterface(_game.Engine(), _window.DrawableSize(), _window.WindowSize(), _frame);
  times.interface = lap();
  PlaySounds();
  lap();
  _window.Swap();
  times.swap = lap();
  // The frame's own work and its wait for the display, not the wait for a target rate.
  times.whole = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / _frequency;
  WatchFrameRate(times.whole);
  if (_options.logFrameTimes)
    if (const auto line = _frameTimes.Add(times)) platform::LogInfo(*line);
  if (_options.seconds >= 0.0 && _game.Engine().Time().gameTime >= _options.seconds)
    return FrameEnd::kOver;

#ifndef __EMSCRIPTEN__
  // A target frame rate holds frames back beyond what vsync does. (The browser asks for each
  // frame when it can show it, and a wait would only hold the page up.)
  const int target = _game.Engine().Time().targetFrameRate;
  if (target > 0) {
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / _frequency;
    const double wait = 1.0 / target - spent;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
#endif
  const Uint64 now = SDL_GetPerformanceCounter();
  _frame = std::min(static_cast<double>(now - _last) / _frequency, kLongestFrame);
  _last = now;
  return FrameEnd::kGoOn;
}

int WindowRun::Play() {
  _audio = AudioOutput::Open();
  _frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  _last = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The browser asks for the frames; the page never ends the run, and leaving it is going away.
  BrowserPage page;
  page.game = &_game;
  page.frame = [this] {
    const FrameEnd end = Frame();
    if (end == FrameEnd::kFailed) ShowPageError(*_game.FatalError());
    if (end == FrameEnd::kClosed) {
      // Esc, or the page unloading: a page cannot close itself, so play goes on, saved.
      _closing = false;
      _game.Prefs().Commit();
    }
    return end == FrameEnd::kGoOn || end == FrameEnd::kClosed;
  };
  page.away = [this] { Away(); };
  page.back = [this] { Back(); };
  PlayPage(std::move(page));
  return 0;
#else
  FrameEnd end = FrameEnd::kGoOn;
  while (end == FrameEnd::kGoOn) end = Frame();
  if (end == FrameEnd::kFailed) return kBadData;
  return Finish();
#endif
}

int WindowRun::Finish() {
  if (!_options.finish) {
    _game.Quit();
    return 0;
  }
  return _options.finish(_game) ? 0 : 1;
}

int WindowRun::Picture() {
  _picture = true;
  // Fixed frames, as a headless run steps, up to the picture's time. The last ones are drawn
  // as well, so that the view's feedback of what just happened is in the picture.
  auto target = OffscreenTarget::Create(_options.size);
  if (!target) return Fail(target.Error());
  while (_game.Engine().Time().gameTime + kFixedFrame / 2 < _options.screenshotAt) {
    if (!Step(kFixedFrame)) return kBadData;
    if (_game.Engine().Time().gameTime + kDrawnBeforePicture >= _options.screenshotAt) {
      target.Value()->Bind();
      _view.Render(_game.Engine(), _options.size, glm::vec2(_options.size), kFixedFrame);
    }
  }
  target.Value()->Bind();
  _view.Render(_game.Engine(), _options.size, glm::vec2(_options.size), kFixedFrame);
  const RgbaImage image = target.Value()->Read();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (platform::Status written = WritePng(_options.screenshot, image); !written)
    return Fail(written.Error());
  return Finish();
}

}  // namespace

int RunWindow(const Game::Options& gameOptions, const WindowOptions& options) {
  const bool picture = !options.screenshot.empty();
  if (options.size.x <= 0 || options.size.y <= 0)
    return Fail("the window size must be positive, not " + std::to_string(options.size.x) + " x " +
                std::to_string(options.size.y));
  if (picture && !(options.screenshotAt >= 0.0))
    return Fail("--at must be a game time of 0 seconds or more");

  GlWindow::Settings settings;
  settings.size = options.size;
  settings.hidden = picture;
  auto window = GlWindow::Open(settings);
  if (!window)
    return Fail(window.Error() + (picture ? "; a picture needs an OpenGL context"
                                          : "; to play without a window, run with --headless"));
  auto view = FarmView::Create(gameOptions.assets);
  if (!view) return Fail(view.Error());

  auto created = Game::Create(gameOptions);
  if (!created) return Fail(created.Error());
  Game& game = *created.Value();
  game.Start();
  if (options.prepare) {
    if (platform::Status prepared = options.prepare(game); !prepared) {
      if (game.FatalError()) return kBadData;
      game.Quit();
      std::fprintf(stderr, "ampfield: %s\n", prepared.Error().c_str());
      return 3;
    }
  }
  if (game.FatalError()) return kBadData;
  WindowRun run(game, *window.Value(), *view.Value(), options);
  return picture ? run.Picture() : run.Play();
}
