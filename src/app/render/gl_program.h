#pragma once

#include <string>

#include "platform/core/result.h"

// Every shader of the window is written for GLSL 3.30 core ("#version 330 core" first); the
// browser build's WebGL 2 takes GLSL ES 3.00, into which LinkProgram turns it. Dear ImGui's own
// shaders take this version line.
#ifdef __EMSCRIPTEN__
constexpr const char* kInterfaceGlslVersion = "#version 300 es";
#else
constexpr const char* kInterfaceGlslVersion = "#version 330 core";
#endif

// The source as this build's GL compiles it: GLSL 3.30 core as it is, or its GLSL ES 3.00 form
// (the ES version line and high precision for numbers and samplers).
std::string ShaderForThisGl(const char* source);

// Compiles and links a GL program of a vertex and a fragment shader; fails with the GL's
// message, naming the program as `what` ("the farm shader"). Needs a current GL context.
platform::Result<unsigned> LinkProgram(const char* vertexSource, const char* fragmentSource,
                                       const std::string& what);
