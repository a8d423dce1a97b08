#pragma once

// OpenGL 3.3 core. The system's GL library exports every core function, so they are called
// directly rather than through a loader. The browser build has WebGL 2, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// A framebuffer's draw buffer is the one entry of a list there.
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

// Whether a vertex shader's gl_PointSize sizes points: to be switched on in the core profile,
// always so in OpenGL ES (which has no switch for it).
inline void UseProgramPointSize(bool on) {
#ifdef __EMSCRIPTEN__
  (void)on;
#else
  if (on)
    glEnable(GL_PROGRAM_POINT_SIZE);
  else
    glDisable(GL_PROGRAM_POINT_SIZE);
#endif
}
