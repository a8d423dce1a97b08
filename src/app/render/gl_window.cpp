#include "app/render/gl_window.h"

#include <cstdlib>
#include <string>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/render/foreign_allocations.h"
#include "app/render/gl.h"

namespace {

// SDL's own message, or a plainer one when the video system could not start at all.
std::string VideoProblem(const char* what) {
  std::string message = std::string(what) + ": " + SDL_GetError();
  const char* display = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland))
    message += " (there is no display: set DISPLAY, or run under xvfb-run)";
  return message;
}

SDL_Window* CreateWindow(const GlWindow::Settings& settings, bool multisample) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
#ifdef __EMSCRIPTEN__
  // The page's stylesheet sizes the canvas (the whole screen), and SDL follows that size when
  // the window asks for another; asking for the page's own size would pin the canvas to it.
  const glm::ivec2 size(1, 1);
#else
  const glm::ivec2 size = settings.size;
#endif
  return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          size.x, size.y, flags);
}

#ifdef __EMSCRIPTEN__
// The browser names its real renderer only through an extension of WebGL, read on a canvas of
// its own.
EM_JS(char*, BrowserRenderer, (), {
  const gl = document.createElement("canvas").getContext("webgl2");
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  const size = lengthBytesUTF8(name) + 1;
  const text = _malloc(size);
  stringToUTF8(name, text, size);
  return text;
});
#endif

// Whether a GL of this name draws on the processor: one of Mesa's renderers, or the browser's
// SwiftShader.
bool IsSoftwareRenderer(const std::string& renderer) {
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}

#ifdef __EMSCRIPTEN__
// A canvas keeps the first context made on it, smoothing and all: whether to smooth is settled
// before the window's context is made, from the renderer that the browser names.
bool BrowserRendersInSoftware() {
  char* name = BrowserRenderer();
  const std::string renderer(name);
  std::free(name);
  return IsSoftwareRenderer(renderer);
}
#else
bool RendersInSoftware(SDL_GLContext context, SDL_Window* window) {
  SDL_GL_MakeCurrent(window, context);
  const GLubyte* name = glGetString(GL_RENDERER);
  return name && IsSoftwareRenderer(reinterpret_cast<const char*>(name));
}
#endif

}  // namespace

platform::Result<std::unique_ptr<GlWindow>> GlWindow::Open(const Settings& settings) {
  using platform::Fail;
  // A mouse press must not come a second time as a finger. (The mouse events SDL makes from
  // touches carry the touch id, and the window ignores them.)
  ForeignAllocations foreign;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return Fail(VideoProblem("cannot start the video system"));
  // Without a display SDL falls back to drivers that show nothing; only take one when asked to
  // (SDL_VIDEODRIVER=offscreen draws pictures with EGL and no display at all).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    SDL_Quit();
    return Fail(
        "cannot open the game window: there is no display (set DISPLAY, or run under xvfb-run)");
  }

  std::unique_ptr<GlWindow> window(new GlWindow());
#ifdef __EMSCRIPTEN__
  // The browser's WebGL 2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Smoothed edges where the display offers them; pictures drawn off screen do without, and so
  // does a GL that draws on the processor, which pays for every smoothing sample as for a pixel:
  // four times the work would cost the frame rate.
#ifdef __EMSCRIPTEN__
  window->_window = CreateWindow(settings, !settings.hidden && !BrowserRendersInSoftware());
  if (!window->_window) return Fail(VideoProblem("cannot open the game window"));
  window->_context = SDL_GL_CreateContext(window->_window);
#else
  window->_window = settings.hidden ? nullptr : CreateWindow(settings, true);
  if (!window->_window) window->_window = CreateWindow(settings, false);
  if (!window->_window) return Fail(VideoProblem("cannot open the game window"));
  window->_context = SDL_GL_CreateContext(window->_window);
  if (window->_context && !settings.hidden && RendersInSoftware(window->_context, window->_window)) {
    SDL_GL_DeleteContext(window->_context);
    SDL_DestroyWindow(window->_window);
    window->_window = CreateWindow(settings, false);
    if (!window->_window) return Fail(VideoProblem("cannot open the game window"));
    window->_context = SDL_GL_CreateContext(window->_window);
  }
#endif
  if (!window->_context)
    return Fail(std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window->_window, window->_context);
  // Vsync, adaptive where offered.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return window;
}

GlWindow::~GlWindow() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
}

glm::ivec2 GlWindow::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

glm::vec2 GlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::Swap() { SDL_GL_SwapWindow(_window); }
