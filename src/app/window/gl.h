#pragma once

// OpenGL 3.3 core. The system's GL library exports every core function, so they are called
// directly rather than through a loader.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
