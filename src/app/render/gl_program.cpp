/*
 * Builds a GL program from two GLSL sources: each is put into the form this build's GL takes and
 * compiled, then the two are linked. The first step to fail ends the work, and its GL log becomes
 * the message. The shader objects are deleted on every path, so a caller is left owning just the
 * program.
 */
#include "app/render/gl_program.h"

#include <string_view>

#include "app/render/gl.h"

namespace {

platform::Status Compile(GLuint shader, const char* source, const std::string& what) {
  const std::string text = ShaderForThisGl(source);
  const char* lines = text.c_str();
  glShaderSource(shader, 1, &lines, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  // A longer log is cut to fit, still with its closing zero.
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return platform::Fail(what + " does not compile: " + log);
}

}  // namespace

std::string ShaderForThisGl(const char* source) {
  std::string text = source;
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kCoreVersion = "#version 330 core";
  // A source that begins with anything else, even a line break, passes through unchanged.
  if (text.starts_with(kCoreVersion))
    text.replace(0, kCoreVersion.size(),
                 "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                 "precision highp sampler2D;");
#endif
  return text;
}

platform::Result<unsigned> LinkProgram(const char* vertexSource, const char* fragmentSource,
                                       const std::string& what) {
  const GLuint vertex = glCreateShader(GL_VERTEX_SHADER),
               fragment = glCreateShader(GL_FRAGMENT_SHADER);
  platform::Status built = Compile(vertex, vertexSource, what);
  if (built) built = Compile(fragment, fragmentSource, what);
  GLuint program = 0;
  if (built) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      char log[1024] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      built = platform::Fail(what + " does not link: " + log);
      glDeleteProgram(program);
    }
  }
  // A linked program keeps its own code; shaders still attached to it are only flagged here and go
  // when the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  if (!built) return platform::Fail(built.Error());
  return static_cast<unsigned>(program);
}
